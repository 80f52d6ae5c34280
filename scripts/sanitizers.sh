#!/usr/bin/env bash
# Builds and runs the tests under the sanitizers, each kind in a build folder of its own:
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer (and the leak check), the whole suite;
#   build-tsan/  ThreadSanitizer, only the tests of threaded code (labels "ads" and "threads": the
#                promotion server's answers and the ad networks' callbacks arrive on threads of their own)
#                and what they need.
# Any finding fails the test that met it, and so the run. Usage: scripts/sanitizers.sh [asan] [tsan]
# (both by default). KEL_JOBS sets the build's and CTest's parallelism (all cores by default);
# KEL_ASAN_DIR and KEL_TSAN_DIR move the build folders.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KEL_JOBS:-$(nproc)}
asan_dir=${KEL_ASAN_DIR:-$here/build-asan}
tsan_dir=${KEL_TSAN_DIR:-$here/build-tsan}
supp=$here/tests/sanitizers
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(asan tsan)

# The options hold for the build too: test discovery and the sound renderer run while building.
# Leaks are checked; only the system libraries named in leaks.supp are let off.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$supp/leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/threads.supp

# -O1 with line tables only: the reports still name file and line, and the two extra builds cost
# about half of what -O2 -g would (they are most of CI's time on a small machine). The libraries
# of src/ are unity builds here (KEL_UNITY) for the same reason; the normal build keeps one object
# per source, so a file that only compiles merged with others still fails there.
flags="-O1 -g1 -DNDEBUG"
configure() {
  cmake -S "$here" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_BENCH=OFF -DKEL_UNITY=ON \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" "${@:2}" >/dev/null
}

stamp() { date +%s; }
say() { printf 'sanitizers: %s\n' "$*"; }

for kind in "${kinds[@]}"; do
  case $kind in
    asan)
      t0=$(stamp)
      configure "$asan_dir" -DKEL_SANITIZE=address,undefined
      cmake --build "$asan_dir" --parallel "$jobs"
      t1=$(stamp)
      ctest --test-dir "$asan_dir" --output-on-failure --parallel "$jobs" --timeout 1200
      t2=$(stamp)
      say "address+undefined: build $((t1 - t0)) s, tests $((t2 - t1)) s"
      ;;
    tsan)
      t0=$(stamp)
      configure "$tsan_dir" -DKEL_SANITIZE=thread -DKEL_DESKTOP=OFF
      cmake --build "$tsan_dir" --parallel "$jobs" --target ads_test ads_threads_test kel_sounds kel_navmeshes kel_cooked_scenes
      t1=$(stamp)
      ctest --test-dir "$tsan_dir" --output-on-failure --parallel "$jobs" --timeout 1200 -L '^(ads|threads)$'
      t2=$(stamp)
      say "thread: build $((t1 - t0)) s, tests $((t2 - t1)) s"
      ;;
    *) echo "sanitizers.sh: unknown kind '$kind' (asan or tsan)" >&2; exit 2 ;;
  esac
done
