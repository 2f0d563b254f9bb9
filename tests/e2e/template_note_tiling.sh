#!/usr/bin/env bash
# Notes holding a template, tiled on a 640 x 480 screen through real X input:
#  - a toolbar stored at "ToolBar Y=460" still tiles: Alt+A puts the notes' first row on
#    the screen below it;
#  - folded, tiled again with Alt+A and unfolded, the toolbar stays on the screen;
#  - its grip dragged to the left edge before any column tiling (no "Sort Width" stored)
#    turns it vertical, and the notes keep their width instead of shrinking to nothing;
#  - a note given template 1 (Shift+F1) that then gives an equalizing or tiling command
#    (Ctrl+O, Ctrl+G, Ctrl+A, Alt+T, Alt+W, Alt+A, Alt+V) loses its template at once: the
#    template column goes and the text begins at x 23, and its template-number label looks
#    as it did before the template ("0").
# Usage: template_note_tiling.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
screen=640x480x24
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

data=$work/data
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
ini=$work/config/zelpa/ZELPA.INI
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=420\r\nToolBar Y=460\r\nSort Height=60\r\n' \
  "$data" > "$ini"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"

chord() { xdotool keydown "$1" keydown "$2" keyup "$2" keyup "$1"; }
geometry() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
# The toolbar: the shown window that is 31 (or, folded, 6) across one way; the notes: the
# others but the desk (35 x 57).
toolbar() {
  for w in $(xdotool search --onlyvisible --class zelpa); do
    read -r _ _ wd ht <<< "$(geometry "$w")"
    if [ "$wd" = 31 ] || [ "$ht" = 31 ] || [ "$ht" = 6 ]; then geometry "$w"; fi
  done
  return 0
}
notes() {
  for w in $(xdotool search --onlyvisible --class zelpa); do
    read -r _ _ wd ht <<< "$(geometry "$w")"
    [ "$wd $ht" = "35 57" ] || [ "$wd" = 31 ] || [ "$ht" = 31 ] || [ "$ht" = 6 ] || echo "$w"
  done
}
wait_toolbar() {  # wait_toolbar TEST WHAT: until the toolbar's "x y w h" passes TEST
  for _ in $(seq 60); do $1 "$(toolbar)" && return 0; sleep 0.05; done
  import -window root "$out/template-tiling-failed.png"
  fail "$2: the toolbar is at $(toolbar)"
}
on_screen() { read -r x y w h <<< "$1"; [ -n "$1" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 640 ] && [ $((y + h)) -le 480 ]; }
# A digest of the pixels of a region of a screenshot: "WxH+X+Y".
region() { convert "$1" -crop "$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 1
sleep 0.3
for n in 2 3; do
  xdotool mousemove 615 435 click --repeat 2 --delay 80 1
  wait_windows "$n"
done
sleep 0.3

# Alt+A with the toolbar stored near the bottom: it comes back by its height and a row.
xdotool mousemove 100 30 click 1
sleep 0.2
xdotool keydown alt keydown a keyup a keyup alt
at_389() { [ "$(cut -d' ' -f2,4 <<< "$1")" = "389 31" ]; }
wait_toolbar at_389 "Alt+A with ToolBar Y=460"
for w in $(notes); do
  [ "$(geometry "$w" | cut -d' ' -f2)" = 420 ] || fail "a note is at $(geometry "$w"), not in the row at 420"
done
import -window root "$out/template-tiling-bottom.png"

# Folded, tiled again, unfolded: on the screen with its buttons.
read -r tx ty _ _ <<< "$(toolbar)"
xdotool mousemove $((tx + 15)) $((ty + 15)) click 1
folded() { [ "$(cut -d' ' -f4 <<< "$1")" = 6 ]; }
wait_toolbar folded "the fold mark"
xdotool mousemove 100 440 click 1
sleep 0.2
xdotool keydown alt keydown a keyup a keyup alt
sleep 0.5
read -r tx ty _ _ <<< "$(toolbar)"
xdotool mousemove $((tx + 15)) $((ty + 3)) click 1
unfolded() { [ "$(cut -d' ' -f4 <<< "$1")" = 31 ] && on_screen "$1"; }
wait_toolbar unfolded "unfolded after a tiling while folded"
import -window root "$out/template-tiling-unfolded.png"

# The grip (right of the fold mark) dragged to the left edge: the toolbar turns vertical
# and the notes keep the width they had.
read -r tx ty _ _ <<< "$(toolbar)"
xdotool mousemove $((tx + 70)) $((ty + 15)) mousedown 1
sleep 0.1
xdotool mousemove 200 200
sleep 0.1
xdotool mousemove 0 200
sleep 0.1
xdotool mouseup 1
vertical() { [ "$(cut -d' ' -f3 <<< "$1")" = 31 ]; }
wait_toolbar vertical "dragged to the left edge"
sleep 0.3
for w in $(notes); do
  [ "$(geometry "$w" | cut -d' ' -f3)" = 180 ] || fail "a note is $(geometry "$w") after the turn to columns"
done
[ "$(notes | while read -r w; do geometry "$w"; done | sort -u | wc -l)" = 2 ] ||
  fail "the notes lie in one place after the turn to columns"
import -window root "$out/template-tiling-turned.png"

# Where the note's text begins: the leftmost dark pixel of its first line, from the
# note's left edge (the template's labels are grey).
text_left() {  # text_left SHOT "x y w h"
  local x y w h
  read -r x y w h <<< "$2"
  convert "$1" -crop "$((w - 40))x16+$((x + 19))+$((y + 4))" -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
    awk '$2 + $3 + $4 < 200 {print $1 + 19}' | sort -n | sed -n 1p
}
label() {  # label SHOT "x y w h": the template-number label's pixels
  local x y w h
  read -r x y w h <<< "$2"
  convert "$1" -crop "13x12+$((x + 4))+$((y + h - 15))" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Each command from a note holding template 1.
shot=$work/shot.png
# The note with text of its own (the search lists the windows in their stacking order,
# which the tilings change).
import -window root "$shot"
note=
for w in $(notes); do
  [ -n "$(text_left "$shot" "$(geometry "$w")")" ] && { note=$w; break; }
done
[ -n "$note" ] || fail "no note shows text of its own"
untemplated=$(label "$shot" "$(geometry "$note")")
for command in ctrl+o ctrl+g ctrl+a alt+t alt+w alt+a alt+v; do
  read -r x y w h <<< "$(geometry "$note")"
  click_until_focused "$note" $((x + w - 30)) $((y + 30)) "the note did not take the keyboard"
  # The pointer out of the way of the notes the command will move.
  xdotool mousemove 630 5
  chord shift F1
  sleep 0.5
  import -window root "$shot"
  cp "$shot" "$out/template-tiling-before-$command.png"
  [ "$(text_left "$shot" "$(geometry "$note")")" -gt 60 ] ||
    fail "Shift+F1 put no template column before the text"
  [ "$(label "$shot" "$(geometry "$note")")" != "$untemplated" ] ||
    fail "the template-number label did not change with Shift+F1"
  xdotool keydown "${command%+*}" keydown "${command#*+}" keyup "${command#*+}" keyup "${command%+*}"
  sleep 0.8
  # The keyboard stays with the note that gave the command.
  [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$note" ] ||
    fail "after $command the keyboard is in window $(xdotool getwindowfocus -f), not in the note"
  # The notes a command made as large as this one may cover its label.
  xdotool windowraise "$note"
  sleep 0.2
  import -window root "$shot"
  cp "$shot" "$out/template-tiling-$command.png"
  left=$(text_left "$shot" "$(geometry "$note")")
  [ "$left" -le 30 ] || fail "after $command the note's text begins at x $left, not at 23"
  [ "$(label "$shot" "$(geometry "$note")")" = "$untemplated" ] ||
    fail "after $command the template-number label is not that of a note without a template"
done

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
echo "1 passed, 0 failed"
