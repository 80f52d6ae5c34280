#!/usr/bin/env bash
# Builds the third-party libraries the web edition links (Bullet, Recast/Detour) for WebAssembly,
# from Debian's own source packages, so the browser runs the same library versions as the desktop.
# Everything lands under the web build folder; nothing is unpacked into the repository, and the
# system's apt lists are left alone (the source index lives in an apt folder of the build's own).
#
#   scripts/web-deps.sh [build-folder]      (default: build-web)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-web}")
apt_dir=$build/apt
third=$build/third_party
prefix=$third/prefix
jobs=${KEL_WEB_JOBS:-6}

for tool in emcc emcmake emmake apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "web-deps: '$tool' is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$third" "$prefix"

# deb-src lines for the same archives and suites the system's binary lines use.
write_sources() {
  local out=$apt_dir/sources.list
  : > "$out"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' /etc/apt/sources.list >> "$out"
  fi
  # deb822 files: one stanza per blank-line-separated block.
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk '
      function flush() {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && uris != "") {
          n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) if (u[i] != "" && s[j] != "")
            printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), u[i], s[j], comps
        }
        types = uris = suites = comps = signed = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/      { sub(/^Types:[ \t]*/, "");      types = $0 }
      /^URIs:/       { sub(/^URIs:[ \t]*/, "");       uris = $0 }
      /^Suites:/     { sub(/^Suites:[ \t]*/, "");     suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/  { sub(/^Signed-By:[ \t]*/, "");  signed = $0 }
      END { flush() }' "$f" >> "$out"
  done
  [[ -s $out ]] || { echo "web-deps: found no deb lines under /etc/apt to derive deb-src lines from" >&2; exit 1; }
}

apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")

fetch() {  # fetch <source package> -> prints the unpacked folder
  local pkg=$1
  local dir
  dir=$(find "$third" -maxdepth 1 -type d -name "$pkg-*" | head -1)
  if [[ -z $dir ]]; then
    (cd "$third" && apt-get "${apt_opts[@]}" source "$pkg" >&2)
    dir=$(find "$third" -maxdepth 1 -type d -name "$pkg-*" | head -1)
  fi
  [[ -n $dir ]] || { echo "web-deps: apt-get source $pkg left no folder in $third" >&2; exit 1; }
  echo "$dir"
}

if [[ ! -f $prefix/lib/libBulletDynamics.a || ! -f $prefix/lib/libDetour.a ]]; then
  write_sources
  mkdir -p "$apt_dir/cache/archives/partial"
  apt-get "${apt_opts[@]}" update >&2
fi

# Bullet: only the three libraries the physics back end links; no demos, extras or Python.
if [[ ! -f $prefix/lib/libBulletDynamics.a ]]; then
  bullet=$(fetch bullet)
  emcmake cmake -S "$bullet" -B "$third/build-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >&2
  cmake --build "$third/build-bullet" --parallel "$jobs" --target BulletDynamics BulletCollision LinearMath >&2
  for lib in LinearMath BulletCollision BulletDynamics; do
    install -D -m 644 "$(find "$third/build-bullet" -name "lib$lib.a" | head -1)" "$prefix/lib/lib$lib.a"
  done
  # The headers keep Bullet's own layout (include/bullet/...), as the system's pkg-config gives it.
  (cd "$bullet/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
fi

# Recast/Detour: mesh building and path queries (no crowd, debug drawing or demo).
if [[ ! -f $prefix/lib/libDetour.a ]]; then
  recast=$(fetch recastnavigation)
  emcmake cmake -S "$recast" -B "$third/build-recast" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF >&2
  cmake --build "$third/build-recast" --parallel "$jobs" --target Recast Detour >&2
  for lib in Recast Detour; do
    install -D -m 644 "$(find "$third/build-recast" -name "lib$lib*.a" | head -1)" "$prefix/lib/lib$lib.a"
  done
  for part in Recast Detour; do
    (cd "$recast/$part/Include" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/recastnavigation/{}" \;)
  done
fi

echo "web-deps: libraries in $prefix/lib:"
ls -l "$prefix/lib"
