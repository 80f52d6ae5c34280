#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test (unit, scene, end-to-end, desktop smoke);
# then the same suite under AddressSanitizer + UndefinedBehaviorSanitizer and the ad tests under
# ThreadSanitizer, each in a build folder of its own beside the normal one. The normal tests come
# first, so a plain failure shows before the slow builds start. KEL_SANITIZERS=0 leaves the
# sanitizer runs out (a quick local check; CI runs them). Last, each fuzzing harness runs for a few
# seconds (scripts/fuzz.sh); KEL_FUZZ=0 leaves that out. After the normal tests, clang-tidy checks
# src/ and tools/ (scripts/tidy.sh; KEL_TIDY=0 leaves it out), then the web edition is built and
# tested in headless Chromium (scripts/web-test.sh; KEL_WEB=0 leaves it out). Before them, the C++
# is checked to be formatted (scripts/format.sh --check; KEL_FORMAT=0 leaves it out).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${KEL_BUILD_DIR:-$here/build}
"$here/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
if [ "${KEL_FORMAT:-1}" != 0 ]; then
  "$here/scripts/format.sh" --check
fi
if [ "${KEL_TIDY:-1}" != 0 ]; then
  KEL_BUILD_DIR=$build "$here/scripts/tidy.sh"
fi
if [ "${KEL_WEB:-1}" != 0 ]; then
  KEL_WEB_HOST_BUILD=$build "$here/scripts/web-test.sh"
fi
if [ "${KEL_SANITIZERS:-1}" != 0 ]; then
  KEL_ASAN_DIR=${KEL_ASAN_DIR:-$build-asan} KEL_TSAN_DIR=${KEL_TSAN_DIR:-$build-tsan} "$here/scripts/sanitizers.sh"
fi
if [ "${KEL_FUZZ:-1}" != 0 ]; then
  KEL_BUILD_DIR=$build KEL_FUZZ_DIR=${KEL_FUZZ_DIR:-$build-fuzz} "$here/scripts/fuzz.sh"
fi
