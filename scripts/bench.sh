#!/usr/bin/env bash
# Runs every benchmark of a build and writes the table of figures (figure, goal, median, min-max)
# to <build>/bench-results/latest.md, printing it too. Exits with 1 when a benchmark failed.
#   scripts/bench.sh [build folder] [repetitions]      (defaults: build/, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${KEL_BUILD_DIR:-$here/build}}
repetitions=${2:-5}
results=$build/bench-results
mkdir -p "$results"
rm -f "$results"/*.json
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
python3 "$here/scripts/bench_table.py" "$results"/*.json | tee "$results/latest.md" || status=1
exit $status
