#!/usr/bin/env bash
# Takes the README's screenshots of the real program under a virtual display of its own
# into docs/: the desk with notes (one with a template), the desk menu and the note menu,
# the About box, the exit confirmation, the note-number dialog, the external-software
# settings, and the desk and notes at QT_SCALE_FACTOR=2.
# Usage: scripts/screenshots.sh [build dir]   (builds build/ first when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=${1:-${ZELPA_BUILD_DIR:-build}}
if [ ! -x "$build/src/app/zelpa" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$(nproc)" --target zelpa
fi
zelpa=$(cd "$build/src/app" && pwd)/zelpa
docs=$top/docs
mkdir -p "$docs"

# A work directory and a display of its own, both gone at the end.
. "$top/tests/e2e/virtual_display.sh"

windows() { xdotool search --onlyvisible --class zelpa 2>/dev/null | wc -l; }
wait_windows() {
  for _ in $(seq 400); do [ "$(windows)" -ge "$1" ] && return 0; sleep 0.05; done
  fail "expected $1 windows, found $(windows)"
}
wait_name() {
  for _ in $(seq 200); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "no window named $1"
}
shot() { sleep 0.4; import -window root "$work/$1.png"; convert "$work/$1.png" -crop "$2" +repage "$docs/$1.png"; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }

# A data directory with the test fixture's note 1 (template 3, Japanese text) resumed and
# the desk at (<desk x>, 120).
start() {  # start <home> <desk x> [env...]
  local home=$1 deskx=$2; shift 2
  mkdir -p "$home/config/zelpa" "$home/data" "$home/runtime"
  chmod 700 "$home/runtime"
  printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/data/\r\nIcon X=%s\r\nIcon Y=120\r\nResume=1\r\n' \
    "$home" "$deskx" > "$home/config/zelpa/ZELPA.INI"
  cp "$top/tests/data/store/sample.DAT" "$home/data/ZELPA.DAT"
  printf '1\r\n' > "$home/data/ZEL_AUTO.DAT"
  env XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb "$@" \
    "$zelpa" > "$home/zelpa.log" 2>&1 &
  app=$!
  stop_on_exit "$app"
}
stop() {
  kill -TERM "$app"
  wait "$app" || true
  ended "$app"
}

start "$work/a" 560
wait_windows 2
# A second note by double-clicking the desk, typed into.
xdotool mousemove 577 138 click --repeat 2 --delay 80 1
wait_windows 3
xdotool mousemove 100 30 click 1
sleep 0.2
xdotool type --delay 15 "Shopping: milk, bread"
xdotool key Return
xdotool type --delay 15 "Call back at 3"
shot desk-and-notes 800x360+0+0

xdotool mousemove 250 120 click 3
shot note-menu 800x600+0+0
xdotool key Escape
xdotool mousemove 577 138 click 3
shot desk-menu 800x600+0+0
xdotool key i
wait_name "バージョン"
shot about 800x600+0+0
xdotool key Return
sleep 0.3
xdotool mousemove 577 138 click 3
sleep 0.3
xdotool key b
sleep 0.3
shot note-number 800x600+0+0
xdotool key Escape
sleep 0.3
xdotool mousemove 577 138 click 3
sleep 0.3
keys o o
shot external-software 800x600+0+0
xdotool key Escape
sleep 0.3
xdotool mousemove 577 138 click 3
sleep 0.3
xdotool key q
shot exit 800x600+0+0
xdotool key Escape
stop

# Twice the size: the desk and the notes scale as a whole, at the same logical places.
start "$work/c" 420 QT_SCALE_FACTOR=2
wait_windows 2
shot hidpi 1024x480+0+0
stop
# What is stored stays in logical pixels: note 1 is still at (120, 80).
grep -aq $'^120,80,' "$work/c/data/ZELPA.DAT" || fail "note 1's stored position changed at twice the size"
echo "screenshots in $docs"
