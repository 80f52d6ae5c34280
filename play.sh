#!/usr/bin/env bash
# Sets up a fresh machine, builds the game alone (the "play" preset: optimised, no tests or
# benchmarks, into build-play/ or $KEL_PLAY_DIR), and plays it.
#   ./play.sh --web [--port N]   builds the web edition (scripts/web-build.sh) and serves its page
#                                on this machine, printing the address to open in a browser.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --web ]; then
  shift
  KEL_WEB_SKIP_CHECKS=1 "$here/scripts/web-build.sh"
  exec "$here/scripts/web-serve.py" --quiet "$@" "${KEL_WEB_BUILD:-$here/build-web}/page"
fi
build=${KEL_PLAY_DIR:-$here/build-play}
"$here/scripts/install-deps.sh"
(cd "$here" && cmake --preset play -B "$build" >/dev/null)
cmake --build "$build" --parallel "$(nproc)" --target kelvora kelvora-headless
if [ -x "$build/src/app/kelvora" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/src/app/kelvora" "$@"
fi
if [ -x "$build/src/app/kelvora" ]; then
  echo "No display found: the desktop game needs one. Playing the headless game instead (type commands, e.g. 'seconds 4' and 'print scene')."
fi
exec "$build/src/app/kelvora-headless" --scene "main game" "$@"
