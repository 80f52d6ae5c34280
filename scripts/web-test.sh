#!/usr/bin/env bash
# The web edition's browser tests: builds it (scripts/web-build.sh, whose own smoke test runs the
# ten levels under Node), installs the test driver (tests/web: npm ci, from npm's cache when it
# has the package), and runs tests/web/run.js in the system's headless Chromium against the
# services' own page (build-web/services-page/) and the game's page (build-web/page/), each served
# on a free port of 127.0.0.1.
#   scripts/web-test.sh [--shots] [--only TEXT]
# --shots keeps the page tests' screenshots in docs/shots/web/ (otherwise in build-web/shots/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath -m "${KEL_WEB_BUILD:-$here/build-web}")
args=()
shots=$web/shots
while [[ $# -gt 0 ]]; do
  case $1 in
    --shots) shots=$here/docs/shots/web ;;
    --only) args+=(--only "$2"); shift ;;
    *) echo "usage: scripts/web-test.sh [--shots] [--only TEXT]" >&2; exit 2 ;;
  esac
  shift
done
started=$SECONDS
# The build's own smoke test (the ten levels under Node) is left out: the page tests below play
# the same ten levels in the browser.
KEL_WEB_SKIP_CHECKS=1 "$here/scripts/web-build.sh"
echo "== browser test driver"
if ! command -v npm >/dev/null; then
  echo "web-test: npm is missing (it comes with nodejs from the Node.js packages; Debian's own is the npm package)" >&2
  exit 1
fi
(cd "$here/tests/web" && npm ci --no-audit --no-fund --prefer-offline --loglevel=error)
echo "== browser tests (headless $(/usr/bin/chromium --version 2>/dev/null | head -1))"
KEL_WEB_SHOTS_DIR=$shots node "$here/tests/web/run.js" "$web/services-page" "$web/page" ${args[@]+"${args[@]}"}
echo "web tests: $((SECONDS - started)) s"
