# Build helpers shared by every folder: plug-in modules, globbed libraries and tests.

set(KORVATH_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(KORVATH_TEST_PLUGIN_DIR ${CMAKE_BINARY_DIR}/test-plugins)
set(KORVATH_EXPORT_MAP ${CMAKE_SOURCE_DIR}/cmake/plugin-exports.map)

# Every module depends on korvath-plugins and every test module on korvath-test-plugins;
# every test depends on both, so an integration test always loads freshly built modules,
# while the korvath program needs only the shipped ones.
add_custom_target(korvath-plugins)
add_custom_target(korvath-test-plugins)

# Adds every immediate subfolder that has a CMakeLists.txt.
function(korvath_add_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# korvath_glob_library(NAME [SHARED] [DIRS d...] [EXCLUDE regex] LIBS l...)
# A library of every .cpp below the current folder (or below DIRS).
function(korvath_glob_library NAME)
  cmake_parse_arguments(L "SHARED" "EXCLUDE" "DIRS;LIBS" ${ARGN})
  if(NOT L_DIRS)
    set(L_DIRS .)
  endif()
  set(sources)
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
    list(APPEND sources ${s})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  if(NOT sources)
    # A library whose folder has no code yet still links.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${NAME}-empty.cpp)
    file(WRITE ${sources} "")
  endif()
  if(L_SHARED)
    add_library(${NAME} SHARED ${sources})
  else()
    add_library(${NAME} STATIC ${sources})
  endif()
  target_link_libraries(${NAME} PUBLIC ${L_LIBS})
endfunction()

# korvath_add_plugin(NAME [TEST] SOURCES ... LIBS ...)
# One loadable module <NAME>.aex exporting only PluginEntry and its descriptor.
# TEST modules land in test-plugins/ so that `korvath demo` never shows them.
# korvath_use_highway_headers(TARGET): Highway's header-only vector operations for a
# library's kernels. The kernels pick their target at run time themselves
# ("fxbase/simd_targets.h"), so libhwy (and its start-up work) is not linked.
function(korvath_use_highway_headers TARGET)
  target_include_directories(${TARGET} SYSTEM PRIVATE $<TARGET_PROPERTY:hwy::hwy,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

function(korvath_add_plugin NAME)
  cmake_parse_arguments(P "TEST" "" "SOURCES;LIBS" ${ARGN})
  if(NOT P_SOURCES)
    file(GLOB_RECURSE P_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${NAME} MODULE ${P_SOURCES})
  if(P_TEST)
    set(dir ${KORVATH_TEST_PLUGIN_DIR})
  else()
    set(dir ${KORVATH_PLUGIN_DIR})
  endif()
  set_target_properties(${NAME} PROPERTIES
    PREFIX "" SUFFIX ".aex" OUTPUT_NAME ${NAME}
    LIBRARY_OUTPUT_DIRECTORY ${dir}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${NAME} PRIVATE korvath-hostapi ${P_LIBS})
  target_link_options(${NAME} PRIVATE
    -Wl,--version-script=${KORVATH_EXPORT_MAP} -Wl,-Bsymbolic ${KORVATH_NO_UNDEFINED})
  set_property(TARGET ${NAME} APPEND PROPERTY LINK_DEPENDS ${KORVATH_EXPORT_MAP})
  if(P_TEST)
    add_dependencies(korvath-test-plugins ${NAME})
  else()
    add_dependencies(korvath-plugins ${NAME})
  endif()
endfunction()

# korvath_glob_tests(LIBS ...): one GoogleTest program per *_test.cpp in the
# current folder, named after the folder and the file.
function(korvath_glob_tests)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "-" prefix "${rel}")
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_helper.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(stem ${t} NAME_WE)
    set(exe test-${prefix}-${stem})
    add_executable(${exe} ${t} ${helpers} ${KORVATH_TEST_ENVIRONMENT_SOURCE})
    target_link_libraries(${exe} PRIVATE ${T_LIBS} korvath-test-support GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    add_dependencies(${exe} korvath-plugins korvath-test-plugins)
    # Listed when ctest runs, not right after linking: a freshly linked binary can still
    # be busy for another job of a parallel build.
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
  endforeach()
endfunction()

if(GTest_FOUND)
  include(GoogleTest)
endif()

# Every test program starts with the folders it may need in its environment (unless the
# caller set them): KORVATH_PLUGINS, KORVATH_TEST_PLUGINS, KORVATH_FIXTURES, KORVATH_BUILD, KORVATH_SOURCE.
set(KORVATH_TEST_ENVIRONMENT_SOURCE ${CMAKE_BINARY_DIR}/test_environment.cpp)
file(CONFIGURE OUTPUT ${KORVATH_TEST_ENVIRONMENT_SOURCE} CONTENT "// Generated: the test programs' default environment.
#include <cstdlib>
namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv(\"KORVATH_PLUGINS\", \"${KORVATH_PLUGIN_DIR}\", 0);
    setenv(\"KORVATH_TEST_PLUGINS\", \"${KORVATH_TEST_PLUGIN_DIR}\", 0);
    setenv(\"KORVATH_FIXTURES\", \"${CMAKE_SOURCE_DIR}/tests/fixtures\", 0);
    setenv(\"KORVATH_BUILD\", \"${CMAKE_BINARY_DIR}\", 0);
    setenv(\"KORVATH_SOURCE\", \"${CMAKE_SOURCE_DIR}\", 0);
  }
} const test_environment;
}  // namespace
")
