# kel_scene_build_step(TARGET NAME TOOL EXE STAMP FILE COMMENT TEXT [DEPENDS ...])
# A build step that runs one of the build's tools over the scene and template files (into the
# resource root) whenever the files or the tool change; `NAME` is the target the game depends on.
function(kel_scene_build_step)
  cmake_parse_arguments(S "" "TARGET;TOOL;STAMP;COMMENT" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
    "${KEL_ASSET_SOURCE_DIR}/scenes/*.json" "${KEL_ASSET_SOURCE_DIR}/templates/*.json")
  add_custom_command(
    OUTPUT "${S_STAMP}"
    COMMAND ${CMAKE_COMMAND} -E env "KEL_ASSETS=${KEL_ASSET_SOURCE_DIR}" "KEL_RESOURCES=${KEL_RESOURCE_DIR}"
            $<TARGET_FILE:${S_TOOL}>
    COMMAND ${CMAKE_COMMAND} -E touch "${S_STAMP}"
    DEPENDS ${S_TOOL} ${S_DEPENDS} ${inputs}
    COMMENT "${S_COMMENT}"
    VERBATIM)
  add_custom_target(${S_TARGET} ALL DEPENDS "${S_STAMP}")
endfunction()
