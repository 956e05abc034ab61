# Each folder's sources are collected by pattern so that adding a concept means
# adding its two files, not editing a list; CONFIGURE_DEPENDS re-runs the glob
# when files appear or go.
function(quorvane_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
