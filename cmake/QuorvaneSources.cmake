# Each folder's sources are collected by pattern, sub-folders included, so
# that adding a concept means adding its two files, not editing a list;
# CONFIGURE_DEPENDS re-runs the glob when files appear or go.
function(quorvane_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The layers of src/, lowest first. A layer may include only itself and the
# layers before it; cmake/CheckLayers.cmake holds the tree to that.
set(QUORVANE_LAYERS base stat settings series project ui print)

# One static library per core layer, linking the layer below it, so that the
# link order follows the include order.
function(quorvane_layer name)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  quorvane_glob(sources ${PROJECT_SOURCE_DIR}/src/${name})
  add_library(quorvane_${name} STATIC ${sources})
  target_include_directories(quorvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quorvane_${name} PUBLIC ${L_LINKS})
  add_dependencies(quorvane_${name} quorvane_layer_check)
endfunction()
