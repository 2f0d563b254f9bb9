#!/usr/bin/env bash
# The real program on an X server with two RandR monitors side by side (Xorg with the dummy
# driver, whose outputs xrandr switches on and off), 1024 x 768 each:
#   off      the right monitor is switched off under the running program: the desk and
#            the notes that were on it alone come onto the left monitor, at the nearest
#            place; a note on the left monitor, one across both and a peeled one stay
#   smaller  the right monitor goes down to 800 x 600: the note below and right of what
#            is left of it comes onto it, everything else stays
# The exit writes exactly those places.
# Xvfb offers one screen that cannot change, so this needs Xorg; without the dummy driver
# the test is skipped (77).
# Usage: monitor_changed.sh <zelpa> <screenshot dir> off|smaller
set -euo pipefail
zelpa=$1
shots=$2
change=$3
driver=/usr/lib/xorg/modules/drivers/dummy_drv.so
if ! command -v Xorg > /dev/null || ! command -v xrandr > /dev/null || [ ! -e "$driver" ]; then
  echo "SKIP: Xorg, xrandr or the dummy video driver is not installed"
  exit 77
fi
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"
# shellcheck source=stored_places.sh
. "$(dirname "$0")/stored_places.sh"
mkdir -p "$shots"

# A framebuffer wide enough for two 1024 x 768 monitors; no input devices (xdotool's
# input goes through XTEST, which needs none).
mkdir -p "$work/xorg.conf.d"
cat > "$work/xorg.conf" << 'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
    Virtual 2048 768
  EndSubSection
EndSection
CONF
started=
for attempt in 1 2 3 4 5; do
  number=$((1000 + RANDOM % 30000))
  [ -e "/tmp/.X$number-lock" ] && continue
  Xorg ":$number" -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" \
    -logfile "$work/xorg-$attempt.log" -nolisten tcp -noreset -novtswitch -sharevts \
    > "$work/xorg-$attempt.out" 2>&1 &
  xorg=$!
  stop_on_exit "$xorg"
  for _ in $(seq 200); do
    DISPLAY=:$number xdotool getdisplaygeometry > /dev/null 2>&1 && { started=$number; break; }
    kill -0 "$xorg" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$started" ] && break
  kill "$xorg" 2>/dev/null || true
  wait "$xorg" 2>/dev/null || true
  ended "$xorg"
done
if [ -z "$started" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: Xorg could not be started by this user"
    exit 77
  fi
  fail "Xorg with the dummy driver did not start"
fi
export DISPLAY=:$started

xrandr --addmode DUMMY1 1024x768
xrandr --addmode DUMMY1 800x600
xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0
xrandr --listmonitors > "$work/monitors.log"
grep -q '^Monitors: 2' "$work/monitors.log" || fail "two monitors were not set up: $(cat "$work/monitors.log")"

data="$work/data"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
ini=$work/config/zelpa/ZELPA.INI
write_settings "$ini" "$data" 1600 500
write_index "$data/ZELPA.DAT" 1:100,100,180,60 2:1500,300,180,60 3:950,200,180,60 \
  4:1800,700,180,60 5:1900,650,180,60
printf '1\r\n2\r\n3\r\n5\r\n' > "$data/ZEL_AUTO.DAT"

XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 5 # the desk and notes 1, 2, 3 and 5
for place in 1600,500 100,100 1500,300 950,200 1900,650; do
  wait_window_at "$place" > /dev/null || fail "no window at $place on the two monitors"
done
import -window root "$shots/monitor-$change-before.png"

# What comes where (the desk as note 0), and what stays.
if [ "$change" = off ]; then
  xrandr --output DUMMY1 --off
  xrandr --listmonitors > "$work/monitors.log"
  grep -q '^Monitors: 1' "$work/monitors.log" || fail "the right monitor is still on"
  expected=(0:989,500 1:100,100,180,60 2:844,300,180,60 3:950,200,180,60 4:1800,700,180,60
    5:844,650,180,60)
else
  xrandr --output DUMMY1 --mode 800x600
  xrandr --listmonitors > "$work/monitors.log"
  grep -q ' 800/[0-9]*x600/[0-9]*+1024+0 ' "$work/monitors.log" ||
    fail "the right monitor did not go down to 800 x 600: $(cat "$work/monitors.log")"
  expected=(0:1600,500 1:100,100,180,60 2:1500,300,180,60 3:950,200,180,60 4:1800,700,180,60
    5:1644,540,180,60)
fi
# The windows moved are there once the program has seen the change; then every window is
# where it is expected.
for e in "${expected[@]}"; do
  [ "${e%%:*}" = 4 ] && continue
  place=${e#*:}
  wait_window_at "${place%,*,*}" > /dev/null || fail "no window at ${place%,*,*} after the change"
done
import -window root "$shots/monitor-$change-after.png"

kill -TERM "$app"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error"
ended "$app"

desk="$(setting "$ini" 'Icon X'),$(setting "$ini" 'Icon Y')"
[ "$desk" = "${expected[0]#*:}" ] || fail "the desk is stored at $desk, not ${expected[0]#*:}"
for e in "${expected[@]:1}"; do
  n=${e%%:*}
  [ "$(stored_place "$data/ZELPA.DAT" "$n")" = "${e#*:}" ] ||
    fail "note $n is stored at $(stored_place "$data/ZELPA.DAT" "$n"), not ${e#*:}"
done
echo "1 passed, 0 failed"
