# Each library of src/ belongs to one layer. A library may link only libraries of
# its own layer or a lower one; velmora_library() refuses anything else, so the
# rule that includes run downward is checked every time CMake configures.
#
#   0 platform     1 core_state, relay     2 model     3 reactive
#   4 shell        5 features     6 app
set(VELMORA_LAYER_platform 0)
set(VELMORA_LAYER_relay 1)
set(VELMORA_LAYER_core_state 1)
set(VELMORA_LAYER_model 2)
set(VELMORA_LAYER_reactive 3)
set(VELMORA_LAYER_shell 4)
set(VELMORA_LAYER_feature 5)
set(VELMORA_LAYER_app 6)

# Strict warnings, as errors, for the sources we write. They are set per source
# file so that code Qt generates into the same targets is left alone.
set(VELMORA_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough -Werror
  # GCC 12 at -O3 reports overlapping or overflowing copies inside the standard
  # library's string code and inlined Asio (known false alarms). Clang, which
  # builds the fuzz target, knows neither option.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>)

function(velmora_warnings)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${VELMORA_WARNINGS}")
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
  velmora_warnings(${ARG_SOURCES})
  set_property(GLOBAL PROPERTY VELMORA_LEVEL_${name} ${level})
  set_property(GLOBAL PROPERTY VELMORA_LAYERNAME_${name} ${ARG_LAYER})
endfunction()

# velmora_program(NAME SOURCES ... DEPS ...)
function(velmora_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  velmora_warnings(${ARG_SOURCES})
endfunction()

# velmora_test(NAME [SCENE] SOURCES ... DEPS ...): one GoogleTest binary, registered
# with CTest. SCENE gives it an application object and the phone harness.
function(velmora_test name)
  cmake_parse_arguments(ARG "SCENE" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_SCENE)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora_qt_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  velmora_warnings(${ARG_SOURCES})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()

# velmora_qml_module(TARGET URI uri QML_FILES ... [SOURCES ...] [SINGLETONS ...]
#                    [RESOURCES ...] [DEPENDENCIES other.module ...])
# Makes TARGET a static QML module under qrc:/qt/qml.
function(velmora_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "QML_FILES;SOURCES;SINGLETONS;RESOURCES;DEPENDENCIES" ${ARGN})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  foreach(singleton IN LISTS ARG_SINGLETONS)
    set_source_files_properties(${singleton} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endforeach()
  # Files keep their own names in the module, whatever folder they sit in.
  foreach(file IN LISTS ARG_QML_FILES ARG_RESOURCES)
    get_filename_component(alias ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()
  string(REPLACE "." "/" uri_path ${ARG_URI})
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${uri_path}
    SOURCES ${ARG_SOURCES}
    QML_FILES ${ARG_QML_FILES}
    RESOURCES ${ARG_RESOURCES}
    DEPENDENCIES QtQuick ${ARG_DEPENDENCIES})
endfunction()
