# kel_public_headers(<target> <path under src/>...)
# The target's own sources and its dependants include its headers as "<path>/name.h", and reach
# nothing else of src/: each path is linked into an include root of the target's own
# (<build>/include/<target>), so a header of a library the includer does not link is not found.
function(kel_public_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${path})
      message(FATAL_ERROR "kel_public_headers(${target}): no src/${path}")
    endif()
    # A build folder made when the target published a folder above this path holds a link to that
    # source folder here; a link made through it would land in the source tree and replace the
    # header by a link to itself. Remove such older links first.
    set(prefix ${root})
    string(REPLACE "/" ";" parts "${path}")
    foreach(part IN LISTS parts)
      set(prefix ${prefix}/${part})
      if(IS_SYMLINK ${prefix} AND NOT prefix STREQUAL "${root}/${path}")
        file(REMOVE ${prefix})
      endif()
    endforeach()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
