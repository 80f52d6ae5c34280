#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz/) with clang into build-fuzz/ and runs each for a fixed
# time. Usage: scripts/fuzz.sh [seconds-per-harness] [harness...]   (5 s each and every harness by
# default; `scripts/fuzz.sh 600` is a longer run).
#
# Seeds come from the repo's own files at every run (scenes, templates, scripts, the harnesses'
# small corpora in tests/fuzz/corpus/), from the normal build (its cooked scene files) and from a
# short headless run of it (a real save file and reminder file). What a run learns stays in
# build-fuzz/corpus/<harness>/, so the next run starts from there.
#
# Every input that made a harness fail is kept in build-fuzz/crashes/<harness>/ and printed; any one
# fails the script, except a failure tests/fuzz/known_crashes.txt names (a crash whose fix is on
# its way: it is reported, not counted). Copy a crash's input into tests/fuzz/regressions/<harness>/
# and the normal test run replays it from then on.
#
# KEL_FUZZ_DIR moves the fuzz build folder; KEL_BUILD_DIR names the normal build (default build/);
# KEL_JOBS sets the build's parallelism; KEL_FUZZ_PARALLEL runs that many harnesses at once (1).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
shift $(( $# > 0 ? 1 : 0 ))
fuzz_dir=${KEL_FUZZ_DIR:-$here/build-fuzz}
build=${KEL_BUILD_DIR:-$here/build}
jobs=${KEL_JOBS:-$(nproc)}
parallel=${KEL_FUZZ_PARALLEL:-1}
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(scene scene_play template cooked store_rows store_file reminders pictures promotion script config)
say() { printf 'fuzz: %s\n' "$*"; }

# The sanitizers stop at the first finding, so that it becomes a crash with its input kept; leaks
# are checked, with the system libraries' own let off as in the sanitizer builds.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$here/tests/sanitizers/leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The harnesses that read files write them to a folder of the run's own: in memory where there is
# some, so that a file's sync costs nothing. A crashed harness leaves its files there until the end.
scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
TMPDIR=$(mktemp -d "$scratch_root/kel-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# The game's files: the repo's scenes and templates, and what the normal build made from them.
export KEL_ASSETS=$here/assets
[ -d "$build/resources" ] && export KEL_RESOURCES=$build/resources

t0=$(date +%s)
CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_UNITY=ON \
  -DKEL_FUZZ=ON -DKEL_TESTS=OFF -DKEL_BENCH=OFF -DKEL_DESKTOP=OFF -DKEL_SANITIZE=address,undefined \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" >/dev/null
cmake --build "$fuzz_dir" --parallel "$jobs" --target kel_fuzzers
t1=$(date +%s)
say "build $((t1 - t0)) s"

# --- seeds -------------------------------------------------------------------------------------
seeds=$fuzz_dir/seeds
rm -rf "$seeds"
for h in "${harnesses[@]}"; do
  # The last run's findings move aside, so that what this run reports is its own.
  if [ -d "$fuzz_dir/crashes/$h" ]; then
    rm -rf "$fuzz_dir/crashes-previous/$h"
    mkdir -p "$fuzz_dir/crashes-previous"
    mv "$fuzz_dir/crashes/$h" "$fuzz_dir/crashes-previous/$h"
  fi
  mkdir -p "$seeds/$h" "$fuzz_dir/corpus/$h" "$fuzz_dir/crashes/$h"
  [ -d "$here/tests/fuzz/corpus/$h" ] && cp "$here/tests/fuzz/corpus/$h"/* "$seeds/$h/" 2>/dev/null || true
done
copy_seeds() {  # harness, files...
  local h=$1 f
  shift
  [ -d "$seeds/$h" ] || return 0
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$seeds/$h/$(basename "$(dirname "$f")")-$(basename "$f")"; done
  return 0
}
copy_seeds scene "$here"/assets/scenes/*.json
copy_seeds scene_play "$here"/assets/scenes/*.json "$here"/tests/fuzz/corpus/scene/*
copy_seeds template "$here"/assets/templates/*.json
copy_seeds script "$here"/tests/desktop/moments/*.txt
[ -d "$build/resources/cooked" ] && copy_seeds cooked $(find "$build/resources/cooked" -name '*.cooked')
headless=$build/src/app/kelvora-headless
if [ -x "$headless" ]; then
  # A save file and a reminder file as a launch and a bit of play leave them.
  data=$(mktemp -d)
  printf 'pref set star1 int 3\npref set level2 int 1\npref set name text a house\npref set volume float 0.5\nframes 30\n' |
    HOME=$data XDG_DATA_HOME=$data "$headless" --data-dir "$data" --seed 1 --script - >/dev/null 2>&1 || true
  copy_seeds store_file "$data/prefs.sqlite"
  copy_seeds reminders "$data/notifications.json"
  rm -rf "$data"
fi

# --- runs --------------------------------------------------------------------------------------
# One harness for `seconds`: libFuzzer's fork mode goes on past a crash (each is kept), so that a
# known one cannot hide a new one behind it.
run_one() {
  local h=$1 log=$fuzz_dir/logs/$1.log
  "$fuzz_dir/tests/fuzz/fuzz_$h" "$fuzz_dir/corpus/$h" "$seeds/$h" -fork=1 -ignore_crashes=1 \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -artifact_prefix="$fuzz_dir/crashes/$h/" -print_final_stats=1 >"$log" 2>&1 || true
  local execs
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  echo "${execs:-0}" >"$fuzz_dir/logs/$h.inputs"
  say "$h: ${execs:-0} inputs tried in ${seconds} s"
}
mkdir -p "$fuzz_dir/logs"
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
t2=$(date +%s)

# --- findings ----------------------------------------------------------------------------------
# Each kept input is run once more, alone, and its report matched against the known failures.
known=$here/tests/fuzz/known_crashes.txt
new=0
for h in "${harnesses[@]}"; do
  known_seen=0
  if [ "$(cat "$fuzz_dir/logs/$h.inputs")" = 0 ]; then
    new=$((new + 1))
    say "$h: DID NOT RUN; its log: $fuzz_dir/logs/$h.log"
    tail -5 "$fuzz_dir/logs/$h.log" | sed 's/^/    /'
  fi
  # The inputs that once failed are run here too: Clang's sanitizers see a little more than the
  # normal test run's replay under GCC's (a float converted to an integer it does not fit).
  for input in "$fuzz_dir/crashes/$h"/* "$here/tests/fuzz/regressions/$h"/*; do
    [ -f "$input" ] || continue
    rc=0
    report=$("$fuzz_dir/tests/fuzz/fuzz_$h" -timeout=30 -rss_limit_mb=2560 "$input" 2>&1) || rc=$?
    if [ "$rc" = 0 ] && [[ $input == "$here/tests/fuzz/regressions/"* ]]; then
      continue  # fixed, and staying so
    elif [ "$rc" = 0 ]; then
      # A harness keeps some state between inputs (the headless game), so a crash may need what
      # came before it; a slow or large run may have met a busy machine.
      case $(basename "$input") in
        crash-* | leak-*) new=$((new + 1)); say "$h: NEW FAILURE (does not fail again alone): $input" ;;
        *) say "$h: $(basename "$input" | cut -d- -f1) did not happen again alone: $input" ;;
      esac
      continue
    fi
    why=
    while IFS=' ' read -r kh pattern; do
      [ -n "$kh" ] && [ "${kh:0:1}" != "#" ] && [ "$kh" = "$h" ] || continue
      if grep -qE -- "$pattern" <<<"$report"; then why=$pattern; break; fi
    done <"$known"
    if [ -n "$why" ]; then
      # A long run meets a known failure many times: the first one is enough to look at.
      if [ "$known_seen" = 0 ]; then say "$h: known failure (/$why/): $input"; fi
      known_seen=$((known_seen + 1))
    else
      new=$((new + 1))
      say "$h: NEW FAILURE: $input"
      # The finding and the first frames in the project's own code.
      { grep -E 'ERROR|SUMMARY|runtime error|what\(\)' <<<"$report" | head -6
        grep -E '^ *#[0-9]+ .* /[^ ]*/(src|tests)/[^ ]+$' <<<"$report" | head -8 |
          sed -E 's/^ *(#[0-9]+) 0x[0-9a-f]+ in ([^(<]{0,60}).* ([^ ]+)$/\1 \2 \3/'; } | cut -c1-240 | sed 's/^/    /'
    fi
  done
  if [ "$known_seen" -gt 1 ]; then say "$h: $known_seen inputs met known failures"; fi
done
say "runs $((t2 - t1)) s, findings checked $(( $(date +%s) - t2 )) s"
if [ "$new" -gt 0 ]; then
  say "$new new failure(s); each input is kept above (copy it into tests/fuzz/regressions/<harness>/ once fixed)"
  exit 1
fi
