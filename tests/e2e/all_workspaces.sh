#!/usr/bin/env bash
# The notes and the desk on every workspace, under openbox with two desktops: the resumed
# notes, one pasted by a double click on the desk's title and the desk itself stay on the
# screen when the second desktop is shown; the option turned off through the desk's menu
# by real keys leaves each window on the first desktop only, and the settings file keeps
# the option off.
# Usage: all_workspaces.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
command -v openbox >/dev/null || { echo "openbox is not installed"; exit 1; }
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

# openbox started again if it ends at once (seen when many servers start at the same time).
wm_running() { kill -0 "$wm_pid" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; }
for _ in 1 2 3; do
  openbox --sm-disable >> "$work/openbox.log" 2>&1 &
  wm_pid=$!
  stop_on_exit "$wm_pid"
  for _ in $(seq 400); do wm_running && break; kill -0 "$wm_pid" 2>/dev/null || break; sleep 0.05; done
  sleep 0.2
  wm_running && break
done
wm_running || fail "openbox did not start"
# The manager's check window comes before it answers requests: asked again until it does.
for _ in $(seq 100); do
  xdotool set_num_desktops 2 2>/dev/null && [ "$(xdotool get_num_desktops)" = 2 ] && break
  sleep 0.1
done
[ "$(xdotool get_num_desktops)" = 2 ] || fail "openbox did not take two desktops"
sleep 0.5

data=$work/data
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
ini=$work/config/zelpa/ZELPA.INI
# A settings file of before the option: the key is missing, so the option is on.
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' \
  "$data" > "$ini"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n2\r\n' > "$data/ZEL_AUTO.DAT"

press() { xdotool keydown "$1" keyup "$1"; }
ids() { xdotool search --class zelpa 2>/dev/null || true; }
# The desktop of a window, as openbox keeps it (4294967295: every desktop).
desktop_of() { xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null | sed -n 's/.* = //p'; }
# The program's windows on a desktop (every desktop counts for each), each with its own.
on_desktop() {
  local id d n=0
  for id in $(ids); do
    d=$(desktop_of "$id")
    [ -n "$d" ] || continue
    { [ "$d" = "$1" ] || [ "$d" = 4294967295 ]; } && n=$((n + 1))
  done
  echo "$n"
}
managed() {
  local id n=0
  for id in $(ids); do [ -n "$(desktop_of "$id")" ] && n=$((n + 1)); done
  echo "$n"
}
sticky() {
  local id n=0
  for id in $(ids); do [ "$(desktop_of "$id")" = 4294967295 ] && n=$((n + 1)); done
  echo "$n"
}
go_to() {
  xdotool set_desktop "$1"
  for _ in $(seq 100); do [ "$(xdotool get_desktop)" = "$1" ] && break; sleep 0.05; done
  [ "$(xdotool get_desktop)" = "$1" ] || fail "openbox did not show desktop $1"
  sleep 0.4
}
wait_count() { # what, count, message
  for _ in $(seq 200); do [ "$($1)" = "$2" ] && return 0; sleep 0.05; done
  fail "$3 ($1 gives $($1), not $2)"
}

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 3 # the desk and the resumed notes 1 and 2
wait_window_at 600,400 > /dev/null || fail "the desk is not at its stored place (600, 400)"
sleep 0.5
# A third note, pasted new by a double click on the desk's title.
xdotool mousemove 617 447 click --repeat 2 --delay 80 1
wait_windows 4
wait_count managed 4 "openbox does not manage the four windows"
wait_count sticky 4 "not every window is on every desktop"
# Keeping the desk on top maps its window anew (at the desk's next tick): it stays on
# every desktop.
# (The window may be made anew: it is looked for at its place each time.)
# While the old window goes and the new one comes, both may be at the place for a moment:
# the desk is on top once one there is.
desk_on_top() {
  local id place state
  for id in $(xdotool search --onlyvisible --class zelpa 2>/dev/null); do
    place=$(xdotool getwindowgeometry "$id" 2>/dev/null) || continue
    [[ $place == *"Position: 600,400 "* ]] || continue
    state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null) || continue
    [[ $state == *_NET_WM_STATE_ABOVE* ]] && return 0
  done
  return 1
}
xdotool mousemove 617 418 click 3
wait_windows 5 # the desk's menu is open: its keys go to it
sleep 0.2
press o
wait_windows 6 # and its options submenu
sleep 0.2
press t
for _ in $(seq 200); do desk_on_top && break; sleep 0.05; done
desk_on_top || fail "the desk is not kept on top: $(xprop -id "$(window_at 600,400)" _NET_WM_STATE)"
wait_windows 4
wait_count sticky 4 "the desk kept on top is no longer on every desktop"

go_to 1
[ "$(windows)" = 4 ] || fail "$(windows) windows are viewable on the second desktop, not 4"
import -window root "$out/second-desktop-on.png"
go_to 0

# The option off through the desk's menu: a right click, "オプション(&O)", then its item.
xdotool mousemove 617 418 click 3
sleep 0.4
press o
sleep 0.4
import -window root "$out/options-menu.png"
press d
wait_count sticky 0 "the windows stayed on every desktop after the option was turned off"
[ "$(on_desktop 0)" = 4 ] || fail "$(on_desktop 0) windows are on the first desktop, not 4"
go_to 1
for _ in $(seq 100); do [ "$(windows)" = 0 ] && break; sleep 0.05; done
[ "$(windows)" = 0 ] || fail "$(windows) windows are still viewable on the second desktop"
import -window root "$out/second-desktop-off.png"
go_to 0
wait_windows 4

kill -TERM "$app"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error"
ended "$app"

grep -a -q $'^All Desktops=0\r$' "$ini" ||
  fail "the settings file does not keep the option off: $(tr -d '\r' < "$ini")"
grep -a -q $'^Resume=1\r$' "$ini" || fail "the settings file lost Resume"
echo "1 passed, 0 failed"
