#!/usr/bin/env bash
# The real program under a Wayland compositor that places every window itself (weston,
# headless, with XWayland): started on a stored layout, it says once that notes cannot be
# placed there, and an exit keeps the stored places of the desk and the note, not the
# compositor's.
# Usage: imposed_places.sh <zelpa> <fixture data dir>
set -euo pipefail
zelpa=$1
fixtures=$2
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

data="$work/data"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' \
  "$data" > "$work/config/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"
grep -a -q '^120,80,' "$data/ZELPA.DAT" || fail "the fixture no longer has note 1 at (120, 80)"

# The compositor on a socket of its own; its XWayland takes the first free display.
socket=zelpa-e2e-$$
XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
  weston --backend=headless-backend.so --xwayland --socket="$socket" --width=1024 \
  --height=768 --idle-time=0 > "$work/weston.log" 2>&1 &
compositor=$!
stop_on_exit "$compositor"
for _ in $(seq 400); do
  grep -q 'xserver listening on display' "$work/weston.log" && break
  kill -0 "$compositor" 2>/dev/null || fail "weston did not start"
  sleep 0.05
done
number=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
[ -n "$number" ] || fail "weston's XWayland did not start"
export DISPLAY=:$number WAYLAND_DISPLAY=$socket

# As in a Wayland session: the program picks XWayland itself.
env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 2 # the desk and the resumed note 1
message='付箋を元の位置に置けません'
for _ in $(seq 200); do grep -q "$message" "$work/zelpa.log" && break; sleep 0.05; done
grep -q "$message" "$work/zelpa.log" || fail "the program did not say that notes cannot be placed"
window_at 600,400 > /dev/null && fail "the compositor placed the desk where it was asked to"
sleep 1.5 # more ticks of the desk's timer: the message is not said again
[ "$(grep -c "$message" "$work/zelpa.log")" = 1 ] || fail "the message was said more than once"

kill -TERM "$app"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error"
ended "$app"

ini=$work/config/zelpa/ZELPA.INI
grep -a -q $'^Icon X=600\r$' "$ini" || fail "the desk's place was not kept: $(grep -a '^Icon' "$ini" | tr -d '\r')"
grep -a -q $'^Icon Y=400\r$' "$ini" || fail "the desk's place was not kept: $(grep -a '^Icon' "$ini" | tr -d '\r')"
grep -a -q '^120,80,' "$data/ZELPA.DAT" || fail "note 1's place was not kept"
[ "$(tr -d '\r' < "$data/ZEL_AUTO.DAT")" = 1 ] || fail "the resume list is not note 1"
echo "1 passed, 0 failed"
