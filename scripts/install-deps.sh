#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop edition need. Does nothing
# when they are all present, so it is cheap to run before every build. `--web` adds what the web
# edition's build needs (scripts/web-build.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3 openssl
  libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libstb-dev
  libbullet-dev librecast-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  desktop-file-utils appstream lintian fakeroot dpkg-dev file
  clang-14 libclang-rt-14-dev llvm-14 clang-tidy-14 clang-format-14
)
if [ "${1:-}" = --web ]; then
  # Emscripten's JS optimiser needs acorn; nodejs runs the web edition's smoke test; the browser
  # tests drive Chromium with an npm package (tests/web; npm comes with this machine's nodejs).
  packages+=(emscripten node-acorn nodejs dpkg-dev chromium)
  # Node.js's own packages carry npm; Debian's nodejs leaves it to a package of its own.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
