#!/usr/bin/env bash
# scripts/tidy.sh [FOLDER...]
# Runs clang-tidy (checks in .clang-tidy) on every source of src/ and tools/ (or of the folders
# named) that the build compiles, with the build's own flags (compile_commands.json), all cores at
# once; findings in our own headers count, third-party ones do not. Prints each finding once and
# fails if there is any. KEL_BUILD_DIR picks the build folder (default build/), KEL_TIDY_JOBS the
# parallel runs (nproc). The web edition's own sources are not in that build, so not checked.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${KEL_BUILD_DIR:-$here/build}" && pwd)
tidy=${CLANG_TIDY:-clang-tidy-14}
jobs=${KEL_TIDY_JOBS:-$(nproc)}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; build first (scripts/build.sh)" >&2
  exit 2
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Our headers are reached through the build's include links (cmake/KelHeaders.cmake) or beside
# their sources.
filter="^($here/(src|tools|tests|bench)|$build/include)/"
start=$SECONDS
[ $# -gt 0 ] || set -- src tools
python3 "$here/scripts/tidy_findings.py" sources "$build" "$here" "$@" >"$logs/files"
# One log per source. Findings are warnings, so clang-tidy fails only where it could not read a
# source (its errors are findings too) or crashed: those sources are named as well.
xargs -a "$logs/files" -P "$jobs" -I{} sh -c \
  'out="$1/$(printf %s "$2" | tr / _).log"
   "$3" -p "$4" --quiet --header-filter="$5" "$2" >"$out" 2>&1 || echo "$2" >>"$1/failed"' \
  _ "$logs" {} "$tidy" "$build" "$filter"
status=0
python3 "$here/scripts/tidy_findings.py" report "$here" "$logs"/*.log || status=$?
if [ -s "$logs/failed" ]; then
  sed 's/^/tidy: clang-tidy failed on /' "$logs/failed" >&2
  status=1
fi
echo "tidy: $(wc -l <"$logs/files") sources in $((SECONDS - start)) s" >&2
exit $status
