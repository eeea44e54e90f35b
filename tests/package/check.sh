#!/usr/bin/env bash
# Builds the Debian package from a configured build tree, checks it as Debian tools and desktops will,
# unpacks it into a temporary root and plays the installed game headless to the first meeting.
# Usage: check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qm_package_XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

version=$("$build/quillmere" --version | awk '{print $2}')
arch=$(dpkg --print-architecture)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/quillmere_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"

# dpkg-shlibdeps found the libraries the game links; the font no library names is added by hand.
depends=$(dpkg-deb -f "$deb" Depends)
wants="libsdl2 libcairo2 libpango-1.0 librsvg2 libcurl fonts-noto-cjk"
# Built with the voice: the library and its data.
if grep -q '^QM_HAVE_ESPEAK:INTERNAL=ON' "$build/CMakeCache.txt"; then wants="$wants libespeak-ng espeak-ng-data"; fi
for want in $wants; do
  grep -q "$want" <<<"$depends" || fail "Depends lacks $want: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not the game's $version"

# Status 1 means tags were found (judged below by their level); anything above means lintian itself failed.
lintian_status=0
# Its own temporary files (an ELF cache) go in the work folder, which goes at the end.
TMPDIR="$work" lintian --allow-root --tag-display-limit 0 "$deb" > "$work/lintian.txt" 2>&1 || lintian_status=$?
if [ "$lintian_status" -gt 1 ]; then
  cat "$work/lintian.txt" >&2
  fail "lintian could not check the package (status $lintian_status)"
fi
if grep -q '^E:' "$work/lintian.txt"; then
  cat "$work/lintian.txt" >&2
  fail "lintian reports errors"
fi

root="$work/root"
dpkg -x "$deb" "$root"
desktop=$(ls "$root"/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "$desktop does not validate"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" > "$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; fail "$metainfo does not validate"; }

# The menu entry starts the installed executable and shows an icon the package carries in every size.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/games/$exec_name" ] || fail "Exec=$exec_name is not in /usr/games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256 512; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ "$(file -b "$png" | grep -o "$size x $size")" = "$size x $size" ] || fail "$png is not a ${size}x$size PNG"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable $icon.svg"
zcat "$root/usr/share/man/man6/quillmere.6.gz" | grep -q '^\.TH QUILLMERE 6' || fail "no manual page quillmere.6"

# The metainfo's screenshots are the README's gallery pictures.
grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|.*/\([^/<]*\)</image>|\1|' > "$work/shots.txt"
[ -s "$work/shots.txt" ] || fail "the metainfo names no screenshot"
while read -r shot; do
  [ -f "$src/docs/gallery/$shot" ] || fail "screenshot $shot is not in docs/gallery"
  grep -q "docs/gallery/$shot" "$src/README.md" || fail "screenshot $shot is not in the README's gallery"
done < "$work/shots.txt"

# The installed game finds its own assets (sounds included) and plays to the first meeting.
game="$root/usr/games/quillmere"
[ "$("$game" --version)" = "Quillmere $version" ] || fail "the installed game's --version is not $version"
sounds=$(ls "$root/usr/share/games/quillmere/assets/sound" | wc -l)
[ "$sounds" -eq "$(ls "$build/assets/sound" | wc -l)" ] || fail "the package holds $sounds sounds"
{
  printf 'until TitleScene 200\nwait 70\ntap titleMC.startButton\nuntil OPScene 300\n'
  for _ in $(seq 200); do printf 'wait 8\nkey Space\n'; done
  printf 'until RoundScene 200\nshot %s\nquit\n' "$work/meeting.png"
} > "$work/first_meeting.txt"
(cd "$work" && "$game" --headless --data-dir "$work/data" --input "$work/first_meeting.txt") ||
  fail "the installed game did not play to the first meeting"
[ -s "$work/meeting.png" ] || fail "the installed game wrote no picture of the first meeting"
# And those were the installed assets, not a source tree's: without its installed story it stops, naming it.
assets=$(realpath "$root/usr/share/games/quillmere/assets")
rm -r "$assets/TextFile"
if out=$("$game" --headless --frames 1 --data-dir "$work/data" 2>&1); then
  fail "the installed game started without its installed story: it read assets from elsewhere"
fi
grep -qF "$assets/TextFile" <<<"$out" || fail "without its installed story the game said: $out"
echo "package check: $(basename "$deb") installs, validates and plays to the first meeting"
