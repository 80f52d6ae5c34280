#!/usr/bin/env bash
# The game as a player gets it: builds the .deb from the build folder, unpacks it into a throwaway
# root, puts the source tree's assets and the build's resources out of reach, and plays level 1
# from the main menu with the installed headless game, started from another folder (and again
# from a copy of the install tree moved elsewhere). Checks the menu entry, the metainfo, the icons,
# the man pages and lintian's verdict on the way.
#
#   package_test.sh BUILD_DIR SOURCE_DIR
# Exits with 77 (skipped) when dpkg-deb is missing: there is then no .deb to make.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: dpkg-deb is not installed, so no .deb can be built or unpacked (install dpkg-dev)"
  exit 77
fi
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in cpack dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the .deb"; }
debs=("$work"/out/kelvora_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no kelvora_*.deb"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# The dependencies come from the libraries the programs link, not from a hand-kept list.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsqlite3 libcurl; do
  [[ $depends == *"$lib"* ]] || fail "Depends has no $lib: $depends"
done

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
grep -E '^[EW]: ' "$work/lintian.log" || true

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
id=org.kelvora.Kelvora
expected=(bin/kelvora-headless share/kelvora/assets/scenes/build.json share/kelvora/resources/cooked
          share/doc/kelvora/copyright share/doc/kelvora/changelog.gz share/man/man6/kelvora-headless.6.gz)
if [ -x "$build/src/app/kelvora" ]; then
  expected+=(bin/kelvora share/applications/$id.desktop share/metainfo/$id.metainfo.xml
             share/icons/hicolor/scalable/apps/$id.svg share/man/man6/kelvora.6.gz)
  for size in 16 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png); done
fi
for path in "${expected[@]}"; do [ -e "$usr/$path" ] || fail "the package has no /usr/$path"; done
if [ -x "$build/src/app/kelvora" ]; then
  desktop-file-validate "$usr/share/applications/$id.desktop" || fail "the desktop entry is not valid"
  appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo is not valid"
fi
# Nothing of the build's own comes along: no tests, benchmarks or tools, no build stamps.
extra=$(find "$usr/bin" -type f ! -name kelvora ! -name kelvora-headless; find "$usr" -name '*.stamp')
[ -z "$extra" ] || fail "the package carries build files: $extra"

version=$("$usr/bin/kelvora-headless" --version)
[[ $version =~ ^kelvora-headless\ [0-9]+(\.[0-9]+)*$ ]] || fail "--version printed \"$version\""

# Played from folders the build does not know, with the build's data hidden: the game must find
# everything beside its own program. A private mount namespace covers the folders with empty
# ones for this run only; the other tests running meanwhile still see them.
moved=$work/elsewhere/kelvora
mkdir -p "$moved" "$work/cwd"
cp -a "$usr/." "$moved/"
play() {
  local program=$1 data=$2
  (cd "$work/cwd" && echo 'autoplay 1 --from-menu' |
    env -u KEL_ASSETS -u KEL_RESOURCES -u KEL_FONT_DIR HOME="$work/home" \
      "$program" --data-dir "$data" >"$work/play.log" 2>&1) || { tail -20 "$work/play.log"; return 1; }
  grep -q '"outcome":"complete"' "$work/play.log" || { tail -20 "$work/play.log"; return 1; }
}
export -f play
export work
hide="mount -t tmpfs none '$source/assets' && mount -t tmpfs none '$build/resources'"
if unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount bash -c "$hide && [ ! -e '$source/assets/scenes' ] &&
    play '$usr/bin/kelvora-headless' '$work/data1' && play '$moved/bin/kelvora-headless' '$work/data2'" ||
    fail "the installed game did not play level 1 from the menu with the source tree's assets hidden"
  echo "played level 1 from the menu, installed and moved, with $source/assets hidden"
else
  play "$usr/bin/kelvora-headless" "$work/data1" && play "$moved/bin/kelvora-headless" "$work/data2" ||
    fail "the installed game did not play level 1 from the menu"
  echo "played level 1 from the menu, installed and moved (no mount namespace here to hide the source tree)"
fi
