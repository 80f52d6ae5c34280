# Adds every immediate sub-folder that has a CMakeLists.txt, in name order, so a new module
# needs no edit of its parent's list. Folders named in KEL_SKIP_DIRS are left out.
macro(kel_add_subdirectories)
  file(GLOB _kel_children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _kel_children)
  foreach(_kel_child ${_kel_children})
    get_filename_component(_kel_name ${_kel_child} NAME)
    if(IS_DIRECTORY ${_kel_child} AND EXISTS ${_kel_child}/CMakeLists.txt AND NOT _kel_name IN_LIST KEL_SKIP_DIRS)
      add_subdirectory(${_kel_child})
    endif()
  endforeach()
endmacro()
