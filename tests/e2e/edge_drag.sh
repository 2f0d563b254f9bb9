#!/usr/bin/env bash
# The real program under a virtual display: a note's right edge dragged with the mouse.
# While the button is still down the widened note shows its colour across the new width
# (the part the drag uncovered is not left grey until the release).
# Usage: edge_drag.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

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
wait_windows 2   # the desk and the resumed note 1
sleep 0.3

# Note 1's window, as the X server has it.
note=""
for w in $(xdotool search --onlyvisible --class zelpa); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ "$X" -le 130 ] && [ "$Y" -le 140 ] && [ $((X + WIDTH)) -gt 130 ] && [ $((Y + HEIGHT)) -gt 140 ] && note=$w
done
[ -n "$note" ] || fail "note 1 is not on the screen"
eval "$(xdotool getwindowgeometry --shell "$note")"
x0=$X y0=$Y w0=$WIDTH h0=$HEIGHT
import -window root "$out/edge-before.png"
colour=$(pixel "$out/edge-before.png" $((x0 + w0 / 2)) $((y0 + h0 / 2)))

# Down on the right edge, then to the right in steps, and a picture before the release.
edge_x=$((x0 + w0 - 2)) mid_y=$((y0 + h0 / 2))
xdotool mousemove "$edge_x" "$mid_y"
sleep 0.2
xdotool mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove $((edge_x + step * 10)) "$mid_y"
  sleep 0.05
done
sleep 0.4
import -window root "$out/edge-during.png"
eval "$(xdotool getwindowgeometry --shell "$note")"
[ "$WIDTH" -ge $((w0 + 100)) ] || fail "the note did not widen during the drag ($w0 -> $WIDTH)"
# The newly uncovered strip, near the new right edge, already shows the note's colour.
[ "$(pixel "$out/edge-during.png" $((x0 + WIDTH - 20)) "$mid_y")" = "$colour" ] ||
  fail "the uncovered area is not drawn during the drag"
xdotool mouseup 1
# After the release the note's layout runs (its template may give it back its size): the
# note is drawn to its right edge, whatever width it keeps. On a busy machine the drawing
# may take a while: it is looked at until it is there, for up to five seconds.
drawn=
for _ in $(seq 25); do
  sleep 0.2
  import -window root "$out/edge-after.png"
  eval "$(xdotool getwindowgeometry --shell "$note")"
  [ "$(pixel "$out/edge-after.png" $((x0 + WIDTH - 20)) "$mid_y")" = "$colour" ] && { drawn=1; break; }
done
[ -n "$drawn" ] || fail "the note is not drawn to its edge after the release"
echo "1 passed, 0 failed"
