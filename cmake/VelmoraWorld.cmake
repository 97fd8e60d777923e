# The world's generated code. tools/worldgen reads the component tables and
# writes the records, accessors, matchers, listeners, event systems and cleanup
# systems into ${PROJECT_BINARY_DIR}/generated; nothing of it is committed. A bad
# table entry stops the configure step, or the build, with a message naming it.
set(VELMORA_WORLD_GENERATOR ${PROJECT_SOURCE_DIR}/tools/worldgen/worldgen.py)
set(VELMORA_WORLD_OUT ${PROJECT_BINARY_DIR}/generated)
set(VELMORA_WORLD_ORDER ${PROJECT_SOURCE_DIR}/src/reactive/order.toml)
set(VELMORA_WORLD_TABLE_DIRS
  ${PROJECT_SOURCE_DIR}/src/core_state/components
  ${PROJECT_SOURCE_DIR}/src/model/components)
file(GLOB VELMORA_WORLD_TABLES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/core_state/components/*.toml
  ${PROJECT_SOURCE_DIR}/src/model/components/*.toml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VELMORA_WORLD_TABLES} ${VELMORA_WORLD_ORDER}
  ${PROJECT_SOURCE_DIR}/tools/worldgen/tables.py ${VELMORA_WORLD_GENERATOR})

set(worldgen_args --tables ${VELMORA_WORLD_TABLE_DIRS} --order ${VELMORA_WORLD_ORDER}
  --out ${VELMORA_WORLD_OUT})
execute_process(
  COMMAND ${VELMORA_PYTHON} ${VELMORA_WORLD_GENERATOR} ${worldgen_args} --list
  OUTPUT_VARIABLE worldgen_list ERROR_VARIABLE worldgen_error RESULT_VARIABLE worldgen_result)
if(NOT worldgen_result EQUAL 0)
  message(FATAL_ERROR "${worldgen_error}")
endif()
string(REPLACE "\n" ";" worldgen_lines "${worldgen_list}")
foreach(line IN LISTS worldgen_lines)
  if(line MATCHES "^([a-z_]+):(.*)$")
    string(REPLACE "|" ";" files "${CMAKE_MATCH_2}")
    set(VELMORA_WORLD_${CMAKE_MATCH_1} ${files})
  endif()
endforeach()
set(all_generated ${VELMORA_WORLD_core_state} ${VELMORA_WORLD_model} ${VELMORA_WORLD_reactive}
  ${VELMORA_WORLD_headers})

add_custom_command(
  OUTPUT ${VELMORA_WORLD_OUT}/world.stamp
  BYPRODUCTS ${all_generated}
  COMMAND ${VELMORA_PYTHON} ${VELMORA_WORLD_GENERATOR} ${worldgen_args}
    --stamp ${VELMORA_WORLD_OUT}/world.stamp
  DEPENDS ${VELMORA_WORLD_TABLES} ${VELMORA_WORLD_ORDER} ${VELMORA_WORLD_GENERATOR}
    ${PROJECT_SOURCE_DIR}/tools/worldgen/tables.py
  COMMENT "Writing the world from the component tables"
  VERBATIM)
add_custom_target(velmora_world DEPENDS ${VELMORA_WORLD_OUT}/world.stamp)
