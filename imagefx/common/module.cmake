# How an image-tool module is linked. Every allocation inside the module goes through its
# own operator new and delete on the host-handle heap, and none of the host's or another
# module's does:
# - module_operator_new.cpp is compiled into the module itself (an object library, so the
#   replacement is always linked, never left behind in an archive);
# - the export map and hidden visibility of korvath_add_plugin keep it local, and
#   -Bsymbolic binds the module's own references to it;
# - the C++ runtime is linked statically, so that the runtime's own allocations made on the
#   module's behalf (string growth, containers instantiated inside libstdc++) use the same
#   heap as the module's frees. Exceptions never leave a module (PluginEntry catches all).
#   module_runtime_exit.cpp gives that runtime's exception reserve back at unload.
add_library(korvath-imagefx-module OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/memory/module_operator_new.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory/module_runtime_exit.cpp)
set_target_properties(korvath-imagefx-module PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(korvath-imagefx-module PRIVATE korvath-hostapi)

# korvath_add_imagefx_plugin(NAME [TEST] [SOURCES ...] [LIBS ...]): korvath_add_plugin with
# the image-tool framework and the link form above.
function(korvath_add_imagefx_plugin NAME)
  cmake_parse_arguments(P "TEST" "" "SOURCES;LIBS" ${ARGN})
  if(NOT P_SOURCES)
    file(GLOB_RECURSE P_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(test_flag)
  if(P_TEST)
    set(test_flag TEST)
  endif()
  korvath_add_plugin(${NAME} ${test_flag} SOURCES ${P_SOURCES} $<TARGET_OBJECTS:korvath-imagefx-module>
    LIBS korvath-imagefx ${P_LIBS})
  target_link_options(${NAME} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()
