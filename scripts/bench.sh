#!/usr/bin/env bash
# Runs every benchmark of a build and writes the table of figures (figure, goal, median, min-max)
# to <build>/bench-results/latest.md, printing it too. Exits with 1 when a benchmark failed.
#   scripts/bench.sh [--publish] [build folder] [repetitions]      (defaults: build/, 5)
# The web edition's page is measured too when build-web/page exists (bench/web/web_bench.js).
# --publish (or KEL_BENCH_PUBLISH=1) also rewrites the table's part of docs/benchmarks.md, with the
# date, the build type and the machine's load; the notes below its marker line stay as they are.
# Without it the source tree is left alone, so a casual run dirties nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
publish=${KEL_BENCH_PUBLISH:-0}
args=()
for arg in "$@"; do
  case $arg in
    --publish) publish=1 ;;
    *) args+=("$arg") ;;
  esac
done
build=${args[0]:-${KEL_BUILD_DIR:-$here/build}}
repetitions=${args[1]:-5}
results=$build/bench-results
page=$here/docs/benchmarks.md
marker='<!-- bench.sh --publish rewrites everything above this line; the notes below stay. -->'
mkdir -p "$results"
rm -f "$results"/*.json
load_before=$(cut -d' ' -f1 /proc/loadavg)
status=0
while IFS= read -r exe; do
  name=$(basename "$exe")
  echo "running $name" >&2
  if ! "$exe" --benchmark_repetitions="$repetitions" --benchmark_out="$results/$name.json" \
      --benchmark_out_format=json >"$results/$name.txt" 2>&1; then
    echo "$name failed; see $results/$name.txt" >&2
    status=1
  fi
done < <(find "$build/bench" -type f -name '*_bench' -perm -u+x | sort)
# The web edition's figures, when its page is built (scripts/web-build.sh) and the browser tests'
# driver installed (tests/web, scripts/web-test.sh does).
web_page=$(realpath -m "${KEL_WEB_BUILD:-$here/build-web}")/page
if [[ -f $web_page/index.html && -d $here/tests/web/node_modules ]]; then
  echo "running web_bench (headless Chromium)" >&2
  if ! node "$here/bench/web/web_bench.js" "$web_page" "$repetitions" "$results/web_bench.json" >"$results/web_bench.txt" 2>&1; then
    echo "web_bench failed; see $results/web_bench.txt" >&2
    status=1
  fi
fi
python3 "$here/scripts/bench_table.py" "$results"/*.json | tee "$results/latest.md" || status=1
load_after=$(cut -d' ' -f1 /proc/loadavg)

# A table that could not be made must not replace the published one.
if [[ $publish == 1 ]] && ! grep -q '^| figure' "$results/latest.md"; then
  echo "bench.sh: no table was made; $page is left as it was" >&2
  publish=0
fi
if [[ $publish == 1 ]]; then
  build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  notes=""
  # The hand-written notes under the marker survive a new table.
  if [[ -f $page ]]; then notes=$(awk -v m="$marker" 'kept { print } $0 == m { kept = 1 }' "$page"); fi
  {
    cat <<'HEADER'
# Benchmarks

```sh
scripts/bench.sh [--publish] [build folder] [repetitions]
```

runs every benchmark of a build (`build/` and 5 repetitions by default) and writes the table below
to `build/bench-results/latest.md` (figure, goal, median and range of the repetitions, in CPU time:
the machine is shared, and CPU time leaves out the waits for a core; the scene loads, which read
files, in wall-clock time). It exits with 1 when a
benchmark failed or missed its goal. A benchmark of a level in play holds the level in play for the
whole run and fails when the scene is no longer the main game at its end. Each benchmark program
also runs on its own: `build/bench/*/*_bench`. With `--publish` (or `KEL_BENCH_PUBLISH=1`) it also
writes this page's table, date and load; the notes at the end are written by hand and stay.

Frame benchmarks also count the heap allocations of each timed frame (every `operator new` and the
physics and navigation libraries' own allocations, through `bench/support/allocation_count.cpp`);
the table gives the median of their per-frame average, and the most any one frame made in any
repetition, as rows of their own, with the goal (at most 2 in every frame).
`BM_MainGameScaled` grows the main game (level 9 in play) to 1–10 times its objects, either idle
copies or static box colliders, to show that a frame costs what works rather than what the scene holds.
`load_bench` times the main game's loads beside a simdjson parse of the same text (libsimdjson-dev,
for the benchmarks only; without it the program says so and leaves the parse out), and loads of the
main game grown to 1, 2, 5 and 10 times its objects; rows "figure ÷ reference" give each goal as
times its reference from the same run.

HEADER
    echo "Latest table ($(date -u +%Y-%m-%d), ${build_type:-unknown} build, $repetitions repetitions, load average" \
         "$load_before at the start and $load_after at the end on the shared $(nproc)-core machine):"
    echo
    cat "$results/latest.md"
    echo
    echo "$marker"
    if [[ -n $notes ]]; then printf '%s\n' "$notes"; fi
  } >"$page.new"
  mv "$page.new" "$page"
  echo "wrote $page" >&2
fi
exit $status
