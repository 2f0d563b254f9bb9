#!/usr/bin/env bash
# The real program on an X server with two RandR monitors side by side (Xorg with the dummy
# driver, whose outputs xrandr switches on and off): the right monitor is switched off
# under the running program. The desk and the note that were on it alone come onto the
# left monitor, at the nearest place; a note on the left monitor, one across both and a
# peeled one stay; the exit writes exactly those places.
# Xvfb offers one screen that cannot change, so this needs Xorg; without the dummy driver
# the test is skipped (77).
# Usage: monitor_unplugged.sh <zelpa> <screenshot dir>
set -euo pipefail
zelpa=$1
shots=$2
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
xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0
xrandr --listmonitors > "$work/monitors.log"
grep -q '^Monitors: 2' "$work/monitors.log" || fail "two monitors were not set up: $(cat "$work/monitors.log")"

data="$work/data"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
ini=$work/config/zelpa/ZELPA.INI
write_settings "$ini" "$data" 1600 500
write_index "$data/ZELPA.DAT" 1:100,100,180,60 2:1500,300,180,60 3:950,200,180,60 \
  4:1800,700,180,60
printf '1\r\n2\r\n3\r\n' > "$data/ZEL_AUTO.DAT"

XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 4 # the desk and notes 1 to 3
for place in 1600,500 100,100 1500,300 950,200; do
  wait_window_at "$place" > /dev/null || fail "no window at $place on the two monitors"
done
import -window root "$shots/monitor-unplugged-before.png"

xrandr --output DUMMY1 --off
xrandr --listmonitors > "$work/monitors.log"
grep -q '^Monitors: 1' "$work/monitors.log" || fail "the right monitor is still on"
for place in 989,500 844,300; do
  wait_window_at "$place" > /dev/null || fail "nothing came onto the left monitor at $place"
done
for place in 100,100 950,200; do
  window_at "$place" > /dev/null || fail "the window at $place moved"
done
import -window root "$shots/monitor-unplugged-after.png"

kill -TERM "$app"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error"
ended "$app"

[ "$(setting "$ini" 'Icon X'),$(setting "$ini" 'Icon Y')" = 989,500 ] ||
  fail "the desk's stored place is $(setting "$ini" 'Icon X'),$(setting "$ini" 'Icon Y')"
for expected in 1:100,100,180,60 2:844,300,180,60 3:950,200,180,60 4:1800,700,180,60; do
  n=${expected%%:*}
  [ "$(stored_place "$data/ZELPA.DAT" "$n")" = "${expected#*:}" ] ||
    fail "note $n is stored at $(stored_place "$data/ZELPA.DAT" "$n"), not ${expected#*:}"
done
echo "1 passed, 0 failed"
