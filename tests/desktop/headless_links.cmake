# Fails when the headless game links SDL, OpenGL or epoxy: it must start on a machine with no
# window system at all. Run as: cmake -DEXE=path/to/kelvora-headless -P headless_links.cmake
if(NOT EXISTS "${EXE}")
  message(FATAL_ERROR "no executable at ${EXE}")
endif()
execute_process(COMMAND ldd "${EXE}" OUTPUT_VARIABLE libs RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${EXE}")
endif()
string(REGEX MATCHALL "lib(SDL2[^ ]*|GL[^ ]*|EGL[^ ]*|epoxy[^ ]*|X11[^ ]*)\\.so[^ ]*" found "${libs}")
if(found)
  message(FATAL_ERROR "kelvora-headless links a window system: ${found}")
endif()
message(STATUS "kelvora-headless links no window system")
