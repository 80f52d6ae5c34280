#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test (unit, scene, end-to-end, desktop smoke).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${KEL_BUILD_DIR:-$here/build}
"$here/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
