#!/usr/bin/env bash
# Sets up a fresh machine, builds, and plays the game.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${KEL_BUILD_DIR:-$here/build}
"$here/scripts/build.sh"
if [ -x "$build/src/app/kelvora" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/src/app/kelvora" "$@"
fi
if [ -x "$build/src/app/kelvora" ]; then
  echo "No display found: the desktop game needs one. Playing the headless game instead (type commands, e.g. 'seconds 4' and 'print scene')."
fi
exec "$build/src/app/kelvora-headless" --scene "main game" "$@"
