# Each library of src/ belongs to one layer. A library may link only libraries of
# its own layer or a lower one; velmora_library() refuses anything else, so the
# rule that includes run downward is checked every time CMake configures.
#
#   0 platform     1 core_state, relay     2 model     3 reactive
#   4 features     5 app
set(VELMORA_LAYER_platform 0)
set(VELMORA_LAYER_relay 1)
set(VELMORA_LAYER_core_state 1)
set(VELMORA_LAYER_model 2)
set(VELMORA_LAYER_reactive 3)
set(VELMORA_LAYER_feature 4)
set(VELMORA_LAYER_app 5)

function(velmora_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    -Werror)
endfunction()

# velmora_library(NAME LAYER layer SOURCES ... [DEPS ...] [EXTERNAL ...])
function(velmora_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS;EXTERNAL" ${ARGN})
  if(NOT DEFINED VELMORA_LAYER_${ARG_LAYER})
    message(FATAL_ERROR "${name}: unknown layer '${ARG_LAYER}'")
  endif()
  set(level ${VELMORA_LAYER_${ARG_LAYER}})
  foreach(dep IN LISTS ARG_DEPS)
    get_property(dep_level GLOBAL PROPERTY VELMORA_LEVEL_${dep})
    if(dep_level STREQUAL "")
      message(FATAL_ERROR "${name}: '${dep}' must be declared before it is used")
    endif()
    if(dep_level GREATER level)
      message(FATAL_ERROR "${name} (layer ${ARG_LAYER}) may not depend on ${dep}, which lies above it")
    endif()
  endforeach()
  if(ARG_LAYER STREQUAL "relay")
    foreach(dep IN LISTS ARG_DEPS)
      get_property(dep_layer GLOBAL PROPERTY VELMORA_LAYERNAME_${dep})
      if(NOT dep_layer MATCHES "^(platform|relay)$")
        message(FATAL_ERROR "${name}: the relay links no game code (${dep})")
      endif()
    endforeach()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_EXTERNAL})
  velmora_warnings(${name})
  set_property(GLOBAL PROPERTY VELMORA_LEVEL_${name} ${level})
  set_property(GLOBAL PROPERTY VELMORA_LAYERNAME_${name} ${ARG_LAYER})
endfunction()

# velmora_program(NAME SOURCES ... DEPS ...)
function(velmora_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  velmora_warnings(${name})
endfunction()

# velmora_test(NAME SOURCES ... DEPS ...): one GoogleTest binary, registered with CTest.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  velmora_warnings(${name})
  # GCC 12 at -O3 reports overlapping copies inside std::string concatenation
  # (a known false alarm), which tests do a lot of.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()
