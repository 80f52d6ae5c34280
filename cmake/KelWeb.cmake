# The web edition's build (KEL_WEB=ON, configured with Emscripten's toolchain file; see
# scripts/web-build.sh). It builds the game's libraries for WebAssembly against:
#  - Bullet and Recast/Detour built from Debian's source packages by scripts/web-deps.sh;
#  - the host's header-only libraries (nlohmann-json, glm, stb, CLI11), seen through a folder of
#    their own so the host's C library headers never mix with Emscripten's.
# Left out for now: the curl HTTP back end and the SQLite save store (the browser's fetch and its
# storage take their place in the web front, not yet written), the desktop edition, the tests, the
# benchmarks and the build's tools (those run on the host build, whose cooked resources the web
# programs embed).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "KEL_WEB needs Emscripten's toolchain: emcmake cmake -S . -B build-web -DKEL_WEB=ON")
endif()
set(KEL_DESKTOP OFF CACHE BOOL "" FORCE)
set(KEL_TESTS OFF CACHE BOOL "" FORCE)
set(KEL_BENCH OFF CACHE BOOL "" FORCE)
set(KEL_WEB_DEPS_DIR "${CMAKE_BINARY_DIR}/third_party/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed Bullet and Recast/Detour built for the web")
set(KEL_WEB_HOST_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "A host build whose resources folder (cooked scenes, navigation meshes, sounds) the web programs embed")
if(NOT EXISTS "${KEL_WEB_DEPS_DIR}/lib/libBulletDynamics.a" OR NOT EXISTS "${KEL_WEB_DEPS_DIR}/lib/libDetour.a")
  message(FATAL_ERROR "KEL_WEB: no web-built Bullet/Detour in ${KEL_WEB_DEPS_DIR}; run scripts/web-deps.sh first")
endif()

# Release at -O2 (compiling and, through the same flags, linking): as fast as -O3 in the browser,
# as measured, and a little smaller; -Os saves a tenth of the program's download and costs about
# half again of the time a frame takes (docs/web.md).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# Emscripten ignores exceptions unless asked; the game throws and catches them (bad files, bad input).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Clang 14 warns that its <experimental/coroutine> is going away; it is what this toolchain has.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Header-only host libraries: one link per library folder under <build>/host_headers.
set(_kel_host_headers "${CMAKE_BINARY_DIR}/host_headers")
file(MAKE_DIRECTORY "${_kel_host_headers}")
function(kel_web_host_headers target probe)
  get_filename_component(folder "${probe}" DIRECTORY)
  find_path(_kel_found_${target} "${probe}" PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _kel_found_${target})
    message(FATAL_ERROR "KEL_WEB: header ${probe} not found on the host (scripts/install-deps.sh)")
  endif()
  if(NOT EXISTS "${_kel_host_headers}/${folder}")
    file(CREATE_LINK "${_kel_found_${target}}/${folder}" "${_kel_host_headers}/${folder}" SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${_kel_host_headers}")
endfunction()
kel_web_host_headers(nlohmann_json::nlohmann_json nlohmann/json.hpp)
kel_web_host_headers(glm::glm glm/glm.hpp)
kel_web_host_headers(CLI11::CLI11 CLI/CLI.hpp)
kel_web_host_headers(kel_web_stb stb/stb_image.h)

# No threads in the browser: the few mutexes compile to no-ops without -pthread, and the code that
# starts a thread of its own runs that work on the main thread instead (KEL_NO_THREADS).
add_compile_definitions(KEL_NO_THREADS=1)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${KEL_WEB_DEPS_DIR}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${KEL_WEB_DEPS_DIR}/lib/libBulletDynamics.a" "${KEL_WEB_DEPS_DIR}/lib/libBulletCollision.a"
  "${KEL_WEB_DEPS_DIR}/lib/libLinearMath.a")
add_library(kel_recast INTERFACE)
target_include_directories(kel_recast SYSTEM INTERFACE "${KEL_WEB_DEPS_DIR}/include/recastnavigation")
target_link_libraries(kel_recast INTERFACE "${KEL_WEB_DEPS_DIR}/lib/libDetour.a" "${KEL_WEB_DEPS_DIR}/lib/libRecast.a")

# Emscripten's JavaScript optimiser needs the acorn module, which Debian installs (node-acorn)
# where only Debian's own node looks; the linker is given the folder whichever node runs it.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs")
endif()
