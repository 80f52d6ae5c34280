#!/usr/bin/env bash
# Builds the web edition and runs its smoke test:
#   1. the host build's generated resources (cooked scenes, navigation meshes, sounds), which the
#      web programs embed, and its icon painter;
#   2. Bullet and Recast/Detour for WebAssembly (scripts/web-deps.sh);
#   3. the game's libraries, the page (build-web/page/: kelvora-web and what it loads) and
#      kelvora-web-headless with Emscripten (KEL_WEB=ON);
#   4. the smoke test: Node runs kelvora-web-headless, which must reach the menu and play each of
#      the ten levels from the menu to "complete" with the headless runner's autopilot
#      (KEL_WEB_SKIP_CHECKS=1 leaves it out, as ./play.sh --web does);
#   5. the page's download, per part, compressed as a server would send it, against its budget.
#
#   scripts/web-build.sh            (web build in build-web/, host build in build/)
#   KEL_WEB_HOST_BUILD=DIR KEL_WEB_BUILD=DIR scripts/web-build.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
host=$(realpath -m "${KEL_WEB_HOST_BUILD:-$here/build}")
web=$(realpath -m "${KEL_WEB_BUILD:-$here/build-web}")
jobs=${KEL_WEB_JOBS:-6}
"$here/scripts/install-deps.sh" --web

echo "== host resources ($host)"
if [[ ! -f $host/CMakeCache.txt ]]; then
  cmake -S "$here" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host" --parallel "$jobs" --target kel_sounds kel_navmeshes kel_cooked_scenes iconraster

echo "== third-party libraries for the web"
"$here/scripts/web-deps.sh" "$web" | tail -n +2

echo "== game libraries and programs for the web ($web)"
emcmake cmake -S "$here" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_WEB=ON \
  -DKEL_WEB_HOST_BUILD="$host" >/dev/null
cmake --build "$web" --parallel "$jobs"

program=$web/src/app/web/kelvora-web-headless.js
if [[ -z ${KEL_WEB_SKIP_CHECKS:-} ]]; then
  echo "== smoke test: the engine in WebAssembly under Node"
  out=$(node "$program" 12 2>/dev/null)
  echo "$out"
  if [[ $(tail -1 <<<"$out") != *": menu" ]]; then
    echo "web-build: kelvora-web-headless did not reach the menu" >&2
    exit 1
  fi

  for level in 1 2 3 4 5 6 7 8 9 10; do
    result=$(printf 'autoplay %d --from-menu\n' "$level" | node "$program" - 2>/dev/null | grep '"outcome"' || true)
    echo "level $level: ${result:-no outcome}"
    if [[ $result != *'"outcome":"complete"'* ]]; then
      echo "web-build: level $level did not end \"complete\" in WebAssembly" >&2
      exit 1
    fi
  done
fi

echo "== sizes"
ls -l "$program" | awk '{printf "%-28s %9d bytes\n", "kelvora-web-headless.js", $5}'
printf '%-28s %9d bytes\n' "  gzip -9" "$(gzip -9c "$program" | wc -c)"
for lib in "$web"/src/*/lib*.a "$web"/src/*/*/lib*.a "$web"/third_party/prefix/lib/lib*.a; do
  printf '%-28s %9d bytes\n' "$(basename "$lib")" "$(stat -c %s "$lib")"
done

echo "== the page's download (build-web/page), gzip -9 as a server would send it"
"$here/scripts/web_sizes.py" "$web/page" --assets "$here/assets" --resources "$host/resources" \
  --fonts /usr/share/fonts/truetype/dejavu --budget-mb 15
