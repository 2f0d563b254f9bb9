#!/usr/bin/env bash
# The Japanese-input flag with the real fcitx5: on a session bus and a virtual display of
# the test's own, a note whose flag is on opens the input method when its text area gets
# the focus, and one whose flag is off closes it (fcitx5-remote: 2 open, 1 closed). Ctrl+W
# turns a note's flag off, and its text area then closes the input method too.
# Skipped (exit code 77) only where fcitx5 cannot start.
# Usage: fcitx5_input_method.sh <zelpa> <fixture data dir>
set -euo pipefail
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in fcitx5 fcitx5-remote dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
if [ -z "${ZELPA_PRIVATE_BUS:-}" ]; then
  exec env ZELPA_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
zelpa=$1
fixtures=$2
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

# fcitx5 with two input methods in its group, so that opening it switches to the second.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat > "$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=keyboard-jp

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=keyboard-jp
Layout=

[GroupOrder]
0=Default
PROFILE
# No IBus or Wayland front ends: nothing but the X11 clients of this display.
fcitx5 --disable=ibusfrontend,wayland,waylandim > "$work/fcitx5.log" 2>&1 &
im=$!
stop_on_exit "$im"
registered() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true
}
for _ in $(seq 100); do registered && break; sleep 0.05; done
registered || skip "fcitx5 did not start: $(tail -n 3 "$work/fcitx5.log")"

# Note 1 of the fixture has its Japanese-input flag on and is resumed at (120, 80).
data=$work/data
mkdir -p "$XDG_CONFIG_HOME/zelpa" "$data"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$data" \
  > "$XDG_CONFIG_HOME/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"
QT_IM_MODULE=fcitx QT_QPA_PLATFORM=xcb "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"

expect_state() {  # expect_state <2 open | 1 closed> <what>
  local state=
  for _ in $(seq 100); do state=$(fcitx5-remote 2>/dev/null || true); [ "$state" = "$1" ] && return 0; sleep 0.05; done
  fail "$2: fcitx5 state $state, expected $1"
}
wait_windows 2
xdotool mousemove 617 418 click --repeat 2 --delay 80 1   # note 2: flag off, beside the desk
wait_windows 3

xdotool mousemove 700 430 click 1
expect_state 1 "note 2 (flag off) got the focus"
xdotool mousemove 250 120 click 1
expect_state 2 "note 1 (flag on) got the focus"
xdotool mousemove 700 430 click 1
expect_state 1 "note 2 (flag off) got the focus again"

# Ctrl+W in note 1 turns its flag off (released in the other order too).
xdotool mousemove 250 120 click 1
expect_state 2 "note 1 got the focus"
xdotool keydown ctrl keydown w keyup ctrl keyup w
sleep 0.2
xdotool mousemove 700 430 click 1
expect_state 1 "note 2 got the focus"
xdotool mousemove 250 120 click 1
expect_state 1 "note 1, its flag turned off with Ctrl+W, got the focus"

# Both end before the work directory goes.
for pid in "$app" "$im"; do
  kill -TERM "$pid"
  wait "$pid" || true
  ended "$pid"
done
echo "1 passed, 0 failed"
