#!/usr/bin/env bash
# The Debian package, built from the existing build: its files, its desktop entry and
# metainfo, lintian, and the installed program's first start under a virtual display.
# The package is unpacked into a scratch root; the program there finds no DEFAULT.TPL
# beside itself, so its program directory is the XDG data home, which it seeds from the
# package's share/zelpa/. The first start proposes that directory as the data directory,
# Yes is answered, the desk appears, a pasted note takes template 3 of the seeded
# template file (Shift+F3) and Alt+H shows the seeded help page.
# Usage: package_test.sh <build dir> <output dir for screenshots>
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
# shellcheck source=../e2e/virtual_display.sh
. "$(dirname "$0")/../e2e/virtual_display.sh"

(cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/zelpa_*.deb)
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | sort > "$work/files"
cat "$work/files"
for f in /usr/bin/zelpa /usr/share/zelpa/DEFAULT.TPL /usr/share/zelpa/zelpa.hlp \
  /usr/share/applications/zelpa.desktop /usr/share/metainfo/io.github.zelpa.Zelpa.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/zelpa.svg /usr/share/icons/hicolor/48x48/apps/zelpa.png \
  /usr/share/man/man1/zelpa.1.gz /usr/share/doc/zelpa/copyright; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libcanberra0 libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-ipafont-gothic* ]] || fail "the IPA fonts are not recommended"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/zelpa.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.zelpa.Zelpa.metainfo.xml" ||
  fail "metainfo"
# Errors fail; warnings are shown.
lintian_ok=0
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || lintian_ok=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_ok" -eq 0 ] || fail "lintian reports errors"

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
