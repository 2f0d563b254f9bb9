#!/usr/bin/env bash
# The real program under openbox, which puts windows where the program asks: nothing is
# said about places, and a note the user moves through the window manager (dragged with
# Alt held) is stored where the user put it, while the desk keeps its place.
# Usage: window_manager_move.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

openbox --sm-disable > "$work/openbox.log" 2>&1 &
wm=$!
stop_on_exit "$wm"
for _ in $(seq 200); do xdotool search --class openbox >/dev/null 2>&1 && break; sleep 0.05; done
xdotool search --class openbox >/dev/null 2>&1 || fail "openbox did not start"

data="$work/data"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' \
  "$data" > "$work/config/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 2 # the desk and the resumed note 1
note=$(wait_window_at 120,80) || fail "note 1 is not at its stored place (120, 80)"
wait_window_at 600,400 > /dev/null || fail "the desk is not at its stored place (600, 400)"

# Alt held, the note dragged by its middle 150 to the right and 100 down: openbox moves
# the window, the program sees none of the presses.
xdotool mousemove 200 120
xdotool keydown alt
xdotool mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((200 + 30 * step)) $((120 + 20 * step))
  sleep 0.05
done
xdotool mouseup 1
xdotool keyup alt
wait_window_at 270,180 > /dev/null || fail "openbox did not move the note to (270, 180)"
import -window root "$out/window-manager-move.png"
sleep 1.2 # a tick of the desk's timer: a window system that places windows is not told about
grep -q '付箋を元の位置に置けません' "$work/zelpa.log" && fail "the program said notes cannot be placed"

kill -TERM "$app"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error"
ended "$app"

ini=$work/config/zelpa/ZELPA.INI
grep -a -q '^270,180,' "$data/ZELPA.DAT" ||
  fail "note 1 is not stored where the user moved it: $(grep -a -A1 'HUSEN1 ' "$data/ZELPA.DAT" | tail -n1)"
grep -a -q $'^Icon X=600\r$' "$ini" && grep -a -q $'^Icon Y=400\r$' "$ini" ||
  fail "the desk's place was not kept: $(grep -a '^Icon' "$ini" | tr -d '\r')"
echo "1 passed, 0 failed"
