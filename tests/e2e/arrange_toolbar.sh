#!/usr/bin/env bash
# The arrange toolbar under a virtual display, used as a person would: five pasted notes
# are tiled in rows with Alt+A, the toolbar is folded and unfolded, the notes are sorted in descending order with the toolbar's button and
# then by a keyword typed into the keyword dialog (over a text selected with Ctrl+A), scrolled by the toolbar's scroll bar,
# tiled in columns with Alt+V, and the toolbar is dragged by its grip to the top edge
# (it turns horizontal) and to the left edge (it turns vertical). Every window's place is
# read back from the X server, and the settings the tiling keeps from the settings file.
# Usage: arrange_toolbar.sh <zelpa> <fixture data dir> <output dir for screenshots>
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
ini="$work/config/zelpa/ZELPA.INI"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=900\r\nIcon Y=600\r\n' "$data" > "$ini"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"

# "x y w h" of a window, as the X server has it.
geometry() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
# Every shown window of the program: "x y w h", sorted.
places() {
  for w in $(xdotool search --onlyvisible --class zelpa); do geometry "$w"; done | sort -n -k2 -k1
}
# The shown window that is neither the desk (35 x 57) nor a note (180 x 60).
toolbar() {
  for w in $(xdotool search --onlyvisible --class zelpa); do
    case "$(geometry "$w")" in *" 35 57" | *" 180 60") ;; *) geometry "$w" ;; esac
  done
  return 0
}
# The id of the shown window at (x, y) with a note's size.
note_at() {
  for w in $(xdotool search --onlyvisible --class zelpa); do
    if [ "$(geometry "$w")" = "$1 $2 180 60" ]; then echo "$w"; fi
  done
}
setting() { tr -d '\r' < "$ini" | sed -n "s/^$1=//p"; }
expect_places() {
  local want
  want=$(printf '%s\n' "$@" | sort -n -k2 -k1)
  for _ in $(seq 60); do [ "$(places)" = "$want" ] && return 0; sleep 0.05; done
  fail "$(printf 'windows are at\n%s\nnot at\n%s' "$(places)" "$want")"
}

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 1
sleep 0.3
for n in 2 3 4 5 6; do
  xdotool mousemove 915 615 click --repeat 2 --delay 80 1
  wait_windows "$n"
done
sleep 0.3

# Alt+A in the note on top (note 5 at 0,0), which says "pick": all 180 x 60, three a row
# below the toolbar.
xdotool mousemove 100 30 click 1
sleep 0.2
xdotool type --delay 20 "pick"
giver=$(xdotool getwindowfocus)
xdotool keydown alt keydown a keyup a keyup alt
expect_places "900 600 35 57" "0 0 540 31" \
  "0 31 180 60" "180 31 180 60" "360 31 180 60" "0 91 180 60" "180 91 180 60"
[ "$(setting 'Sort Height')" = 60 ] || fail "Sort Height is $(setting 'Sort Height')"
[ "$(setting 'Card Per Line')" = 3 ] || fail "Card Per Line is $(setting 'Card Per Line')"
[ "$(setting 'ToolBar X'),$(setting 'ToolBar Y'),$(setting Sort)" = "0,0,0" ] ||
  fail "the toolbar's place or the sort were not kept"
import -window root "$out/rows.png"
# The keyboard stays with the note that gave the command: what is typed next goes on in it.
for _ in $(seq 60); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$giver" ] && break; sleep 0.05; done
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$giver" ] ||
  fail "after Alt+A the keyboard is in the window at $(geometry "$(xdotool getwindowfocus)"), not in the note at $(geometry "$giver") that gave it"
# The fold mark folds the toolbar to a strip 25 pixels lower; a click on the strip's mark
# unfolds it.
xdotool mousemove 15 15 click 1
for _ in $(seq 60); do [ "$(toolbar)" = "0 25 540 6" ] && break; sleep 0.05; done
[ "$(toolbar)" = "0 25 540 6" ] || fail "the folded toolbar is at $(toolbar)"
import -window root "$out/folded.png"
xdotool mousemove 15 28 click 1
for _ in $(seq 60); do [ "$(toolbar)" = "0 0 540 31" ] && break; sleep 0.05; done
[ "$(toolbar)" = "0 0 540 31" ] || fail "the unfolded toolbar is at $(toolbar)"
first=$(note_at 0 31)   # note 1, first in ascending order
[ -n "$first" ] || fail "no note at the first place"

# The descending sort button (the second of the toolbar's buttons): note 1 goes last.
xdotool mousemove 152 15 click 1
for _ in $(seq 60); do [ "$(geometry "$first")" = "180 91 180 60" ] && break; sleep 0.05; done
[ "$(geometry "$first")" = "180 91 180 60" ] || fail "note 1 is at $(geometry "$first") after the descending sort"
[ "$(setting Sort)" = 1 ] || fail "Sort is $(setting Sort)"
import -window root "$out/descending.png"

# The keyword button asks for the keyword; Enter takes it. The notes holding it come
# first, the others after them in ascending order: note 1 goes second.
xdotool mousemove 200 15 click 1
wait_windows 8
sleep 0.3
import -window root "$out/keyword_dialog.png"
# Ctrl+A in the keyword field selects all: "pick" typed then replaces what was there.
xdotool type --delay 20 "xx"
xdotool keydown ctrl keydown a keyup a keyup ctrl
xdotool type --delay 20 "pick"
xdotool key Return
for _ in $(seq 60); do [ "$(geometry "$first")" = "180 31 180 60" ] && break; sleep 0.05; done
[ "$(geometry "$first")" = "180 31 180 60" ] || fail "note 1 is at $(geometry "$first") after the keyword sort"
[ "$(setting 'Sort Key'),$(setting Sort)" = "pick,3" ] ||
  fail "the keyword sort kept $(setting 'Sort Key'),$(setting Sort)"
[ "$(windows)" = 7 ] || fail "the keyword dialog is still open"

# The scroll bar's right arrow: the tiling starts at the second note of the order.
xdotool mousemove 411 18 click 1
for _ in $(seq 60); do [ "$(geometry "$first")" = "0 31 180 60" ] && break; sleep 0.05; done
[ "$(geometry "$first")" = "0 31 180 60" ] || fail "note 1 is at $(geometry "$first") after a scroll step"
[ "$(setting 'Sort Start')" = 2 ] || fail "Sort Start is $(setting 'Sort Start')"
import -window root "$out/scrolled.png"

# Alt+V, Alt let go first: one column right of a vertical toolbar as high as the column.
xdotool mousemove 100 60 click 1
sleep 0.2
xdotool keydown alt keydown v keyup alt keyup v
expect_places "900 600 35 57" "0 0 31 300" \
  "31 0 180 60" "31 60 180 60" "31 120 180 60" "31 180 180 60" "31 240 180 60"
[ "$(setting 'Sort Width')" = 180 ] || fail "Sort Width is $(setting 'Sort Width')"
import -window root "$out/columns.png"

# The vertical toolbar dragged by its grip until the pointer is at the top edge: it
# turns horizontal where it was let go, and the notes follow in rows.
xdotool mousemove 15 60 mousedown 1
sleep 0.1
xdotool mousemove 100 40
sleep 0.1
xdotool mousemove 200 0
sleep 0.1
xdotool mouseup 1
expect_places "900 600 35 57" "185 0 255 31" \
  "185 31 180 60" "185 91 180 60" "185 151 180 60" "185 211 180 60" "185 271 180 60"
[ "$(setting 'ToolBar X'),$(setting 'ToolBar Y')" = "185,0" ] ||
  fail "the toolbar's place is $(setting 'ToolBar X'),$(setting 'ToolBar Y')"
import -window root "$out/dragged_to_top.png"

# Dragged by its grip past the left edge with the pointer at x 0: it turns vertical.
xdotool mousemove 255 15 mousedown 1
sleep 0.1
xdotool mousemove 100 200
sleep 0.1
xdotool mousemove 0 200
sleep 0.1
xdotool mouseup 1
for _ in $(seq 60); do [ "$(toolbar | cut -d' ' -f1,3)" = "0 31" ] && break; sleep 0.05; done
[ "$(toolbar | cut -d' ' -f1,3)" = "0 31" ] || fail "the toolbar is at $(toolbar) after the drag to the left"
top=$(toolbar | cut -d' ' -f2)
# The re-fit gives the turned toolbar 241 pixels: four notes a column, the fifth in the
# next column one column width (180) further.
expect_places "900 600 35 57" "0 $top 31 241" "31 $top 180 60" "31 $((top + 60)) 180 60" \
  "31 $((top + 120)) 180 60" "31 $((top + 180)) 180 60" "211 $top 180 60"
import -window root "$out/dragged_to_left.png"

# The remove button hides the toolbar; the notes stay.
xdotool mousemove 15 $((top + 222)) click 1
for _ in $(seq 60); do [ -z "$(toolbar)" ] && break; sleep 0.05; done
[ -z "$(toolbar)" ] || fail "the toolbar is still shown: $(toolbar)"
[ "$(windows)" = 6 ] || fail "$(windows) windows after the toolbar went"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
[ "$(setting 'Sort Width')" = 180 ] || fail "the settings lost Sort Width at exit"
echo "1 passed, 0 failed"
