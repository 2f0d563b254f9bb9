#!/usr/bin/env bash
# The Debian package, built the README's way (scripts/package.sh) in a clean copy of the
# source tree: its files, dependencies, desktop entry and metainfo, lintian, the
# installed program without a display, and its first start under a virtual display.
# The copy holds what a clone holds (the files git tracks, as they are in the working
# tree, and new ones it does not ignore), without any build directory.
# The package is unpacked into a scratch root; the program there finds no DEFAULT.TPL
# beside itself, so its program directory is the XDG data home, which it seeds from the
# package's share/zelpa/. The first start proposes that directory as the data directory,
# Yes is answered, the desk appears, a pasted note takes template 3 of the seeded
# template file (Shift+F3) and Alt+H shows the seeded help page.
# Usage: package_test.sh <source dir> <scratch dir for the copy> <output dir for screenshots>
set -euo pipefail
source_dir=$1
copy=$2
out=$3
mkdir -p "$out"
# shellcheck source=../e2e/virtual_display.sh
. "$(dirname "$0")/../e2e/virtual_display.sh"

rm -rf "$copy"
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do if [ -e "$source_dir/$f" ]; then printf '%s\0' "$f"; fi; done |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$copy" -xf -
else
  tar -C "$source_dir" --exclude='./build*' -cf - . | tar -C "$copy" -xf -
fi
started=$SECONDS
"$copy/scripts/package.sh" > "$work/package.out" 2> "$work/package.log" ||
  fail "scripts/package.sh failed"
echo "scripts/package.sh took $((SECONDS - started)) s"
deb=$(tail -n1 "$work/package.out")
[ -f "$deb" ] || fail "scripts/package.sh printed no package: $(cat "$work/package.out")"
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | sort > "$work/files"
cat "$work/files"
for f in /usr/bin/zelpa /usr/share/zelpa/DEFAULT.TPL /usr/share/zelpa/zelpa.hlp \
  /usr/share/applications/zelpa.desktop /usr/share/metainfo/io.github.zelpa.zelpa.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/zelpa.svg /usr/share/icons/hicolor/48x48/apps/zelpa.png \
  /usr/share/man/man1/zelpa.1.gz /usr/share/doc/zelpa/copyright; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The C library and Qt come from dpkg-shlibdeps; libcanberra and Qt's translations are
# named by the package.
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libcanberra0 qt6-translations-l10n; do
  [[ $depends == *"$lib "* || $depends == *"$lib,"* || $depends == *"$lib" ]] ||
    fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-ipafont-gothic* ]] || fail "the IPA fonts are not recommended"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/zelpa.desktop" || fail "desktop entry"
# Even the pedantic findings (an upper-case letter in the id among them) fail.
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/io.github.zelpa.zelpa.metainfo.xml" \
  > "$work/appstream.log" 2>&1 || fail "metainfo: $(cat "$work/appstream.log")"
! grep -E '^[EWIP]: ' "$work/appstream.log" || fail "the metainfo has findings"
grep -q '^License: GPL-3+$' "$root/usr/share/doc/zelpa/copyright" || fail "the copyright file names no GPL-3+"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$root/usr/share/metainfo/io.github.zelpa.zelpa.metainfo.xml" || fail "the metainfo names no licence"
# scripts/package.sh ran lintian with its errors failing and its information shown: none
# of it may be about hardening, sections left in the program or the metainfo's id.
grep -E '^[EWIPX]: ' "$work/package.log" || true
! grep -E '^E: ' "$work/package.log" || fail "lintian reports errors"
! grep -E 'hardening-|binary-has-unneeded-section|uppercase|upper-case' "$work/package.log" ||
  fail "lintian reports hardening, unneeded sections or the metainfo's id"

# Without a display the program says so in both languages and ends with status 1: no
# abort, no core.
mkdir -p "$work/nodisplay"
status=0
(cd "$work/nodisplay" && ulimit -c unlimited &&
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY= HOME="$work/nodisplay" \
    "$root/usr/bin/zelpa" > stdout.txt 2> "$work/nodisplay.log") || status=$?
cat "$work/nodisplay.log"
[ "$status" -eq 1 ] || fail "without a display zelpa ended with status $status, not 1"
grep -q 'ﾃﾞｨｽﾌﾟﾚｲ' "$work/nodisplay.log" || fail "no Japanese message without a display"
grep -q 'no display' "$work/nodisplay.log" || fail "no English message without a display"
for f in "$work"/nodisplay/core*; do
  if [ -e "$f" ]; then fail "zelpa left a core without a display"; fi
done
if [ -e "$work/nodisplay/.config" ] || [ -e "$work/nodisplay/.local" ]; then
  fail "zelpa made files without a display"
fi

# The first start of the installed program, in a fresh home.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
own=$home/.local/share/zelpa
windows() { xdotool search --onlyvisible --class zelpa 2>/dev/null | wc -l; }
wait_name() {
  for _ in $(seq 200); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "no window named $1"
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=xcb "$root/usr/bin/zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"

wait_name "確認"
import -window root "$out/first-start.png"
[ -d "$own" ] || fail "the program directory $own was not made"
cmp -s "$own/DEFAULT.TPL" "$root/usr/share/zelpa/DEFAULT.TPL" || fail "DEFAULT.TPL was not seeded"
cmp -s "$own/zelpa.hlp" "$root/usr/share/zelpa/zelpa.hlp" || fail "zelpa.hlp was not seeded"
xdotool key Return   # Yes: the program directory becomes the data directory
wait_name "警告"     # no store there yet: a new one is made
xdotool key Return
for _ in $(seq 200); do [ "$(windows)" -eq 1 ] && [ -e "$own/ZELPA.DAT" ] && break; sleep 0.05; done
[ -e "$own/ZELPA.DAT" ] || fail "no store was made in the proposed directory: $(cat "$work/zelpa.log")"

# The desk sits at (0, 0); a double-click pastes note 1 there, Shift+F3 gives it the
# seeded template file's third template (light green, 240 x 90).
xdotool mousemove 17 18 click --repeat 2 --delay 80 1
for _ in $(seq 200); do [ "$(windows)" -ge 2 ] && break; sleep 0.05; done
[ "$(windows)" -ge 2 ] || fail "double-clicking the desk pasted no note"
xdotool mousemove 100 30 click 1
sleep 0.2
xdotool keydown shift keydown F3 keyup F3 keyup shift
sleep 0.4
import -window root "$out/installed-template.png"
[ "$(pixel "$out/installed-template.png" 150 60)" = "#80FF80" ] ||
  fail "the note did not take the seeded template"
xdotool keydown alt keydown h keyup h keyup alt
wait_name "ヘルプ"
sleep 0.4
import -window root "$out/installed-help.png"
# The page's text darkens the window; an empty help window would be all white.
shade=$(convert "$out/installed-help.png" -crop 540x600+0+0 -colorspace gray -format "%[fx:mean]" info:)
awk -v m="$shade" 'BEGIN { exit !(m < 0.98) }' || fail "the help window shows no page"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
grep -aq "Zelpa Dir=$own/" "$home/.config/zelpa/ZELPA.INI" || fail "the data directory was not stored"
echo "1 passed, 0 failed"
