#!/usr/bin/env bash
# Configures and builds everything into build/ (or $KEL_BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KEL_BUILD_DIR:-$here/build}
"$here/scripts/install-deps.sh"
# Tests and benchmarks named on purpose: a folder configured once without them still gets them.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_TESTS=ON -DKEL_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
