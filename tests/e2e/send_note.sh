#!/usr/bin/env bash
# Two copies of the real program under one virtual display, each with its own settings
# and data directory. Copy A sends its note 1 (text and picture) to copy B through the
# send dialog, driven with real X input: B pastes it within two seconds at the sent
# place and size, with its text and its picture; A's broadcast list keeps the
# destination that ">>" added.
# Usage: send_note.sh <zelpa> <output dir for screenshots>
set -euo pipefail
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

a=$work/a-data
b=$work/b-data
mkdir -p "$work/a-config/zelpa" "$work/b-config/zelpa" "$a" "$b" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$a" \
  > "$work/a-config/zelpa/ZELPA.INI"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=900\r\nIcon Y=600\r\n' "$b" \
  > "$work/b-config/zelpa/ZELPA.INI"
# A's index: note 1 at (150, 120), 200 x 90, yellow, with two lines of text; the rest empty.
{
  printf 'Zelpa.exe  ver.1.14\r\n'
  printf '(00)HUSEN1 =========================0\r\n150,120,200,90\r\nColor = &H00FFFF&\r\n'
  printf 'sent from A\r\nsecond line\r\n=== Over ===\r\n'
  for n in $(seq 2 100); do
    printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n=== Over ===\r\n' "$n"
  done
} > "$a/ZELPA.DAT"
# B's index: every note empty.
{
  printf 'Zelpa.exe  ver.1.14\r\n'
  for n in $(seq 1 100); do
    printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n=== Over ===\r\n' "$n"
  done
} > "$b/ZELPA.DAT"
printf '1\r\n' > "$a/ZEL_AUTO.DAT"
convert -size 40x30 xc:'#FF0000' "BMP3:$a/IMA_1.BMP"

start_copy() {  # name config
  XDG_CONFIG_HOME=$2 XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    "$zelpa" > "$out/$1.log" 2>&1 &
}
windows_of() { xdotool search --onlyvisible --pid "$1" --class zelpa 2>/dev/null | wc -l; }
wait_windows_of() {
  for _ in $(seq 400); do [ "$(windows_of "$1")" -ge "$2" ] && return 0; sleep 0.05; done
  fail "expected $2 windows of $1, found $(windows_of "$1")"
}
press_chord() {  # modifier key, pressed and released as separate steps
  xdotool keydown "$1" keydown "$2" keyup "$2" keyup "$1"
}
dialog_origin() {  # the top-left corner of the window with this title
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "${id:-}" ] || fail "no window titled $1" >&2
  xdotool getwindowgeometry "$id" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
}

# B first: the copy started last has the keyboard (there is no window manager).
start_copy b "$work/b-config"
pb=$!
stop_on_exit "$pb"
wait_windows_of "$pb" 1   # B's desk
start_copy a "$work/a-config"
pa=$!
stop_on_exit "$pa"
wait_windows_of "$pa" 2   # A's desk and its resumed note 1

# A's note 1 takes the keyboard once A has finished starting (its desk activates itself).
# A window is mapped before the X server reports it at its place: look until it is there.
note_a=""
for _ in $(seq 200); do
  for id in $(xdotool search --onlyvisible --pid "$pa" --class zelpa); do
    xdotool getwindowgeometry "$id" | grep -q "Position: 150,120 " && note_a=$id
  done
  [ -n "$note_a" ] && break
  sleep 0.05
done
[ -n "$note_a" ] || fail "A's note 1 is not at (150, 120)"
focus_note_a() { click_until_focused "$note_a" 250 160 "A's note 1 does not get the keyboard"; }
sleep 0.5
focus_note_a
# Ctrl+F in note 1's text, the keys pressed and released one by one.
press_chord ctrl f
sleep 0.3
import -window root "$out/send-ctrl-f.png"
origin=$(dialog_origin "データ送信")
read -r dx dy <<< "$origin"
sleep 0.5
import -window root "$out/send-dialog.png"
# The chooser's path field at the foot of the directory tree: B's data directory.
xdotool mousemove $((dx + 110)) $((dy + 244)) click 1
press_chord ctrl a
xdotool type --delay 10 "$b"
xdotool key Return
sleep 0.2
xdotool mousemove $((dx + 260)) $((dy + 114)) click 1   # ">>"
sleep 0.2
import -window root "$out/send-chosen.png"
before=$(date +%s%N)
xdotool mousemove $((dx + 300)) $((dy + 331)) click 1   # "送信"
arrived=0
for _ in $(seq 200); do
  if [ "$(windows_of "$pb")" -ge 2 ]; then arrived=$(date +%s%N); break; fi
  sleep 0.01
done
[ "$arrived" -gt 0 ] || fail "B did not paste the sent note"
elapsed_ms=$(( (arrived - before) / 1000000 ))
echo "B pasted the note ${elapsed_ms} ms after the send button was clicked"
[ "$elapsed_ms" -le 2000 ] || fail "B took ${elapsed_ms} ms to paste the note"
sleep 0.3
import -window root "$out/send-received.png"
xdotool mousemove $((dx + 422)) $((dy + 331)) click 1   # "終了"
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name 'データ送信' 2>/dev/null)" ] || fail "the dialog stayed open"

# The note B pasted: at the sent place and size, its text and picture in B's directory.
note=""
for id in $(xdotool search --onlyvisible --pid "$pb" --class zelpa); do
  geometry=$(xdotool getwindowgeometry "$id")
  case "$geometry" in *"Position: 150,120"*) note=$id ;; esac
done
[ -n "$note" ] || fail "B's note is not at (150, 120)"
xdotool getwindowgeometry "$note" | grep -q 'Geometry: 200x90' || fail "B's note is not 200 x 90"
[ "$(cat "$b/ZEL_1.TMP")" = "$(printf 'sent from A\r\nsecond line\r')" ] || fail "B's note lost its text"
cmp -s "$a/IMA_1.BMP" "$b/IMA_1.BMP" || fail "B's note lost its picture"
[ ! -e "$b/COM_EXEC.DAT" ] || fail "B left the command file"
ls -a "$b" | grep -q '\.tmp$' && fail "a temporary file was left in B's directory"
# B shows the picture after a double-click on the note's strip (the view switch).
xdotool mousemove 156 170 click --repeat 2 --delay 80 1
sleep 0.4
import -window "$note" "$out/received-picture.png"
[ "$(pixel "$out/received-picture.png" 100 45)" = "#FF0000" ] || fail "B's note does not show the sent picture"

# The broadcast list: written at the close, read again at the next showing.
[ "$(tr -d '\r' < "$a/COM_LIST.DAT")" = "$b/" ] || fail "the broadcast list holds $(cat "$a/COM_LIST.DAT")"
# B's note lies over A's: drag it away by its strip, then back to A's note.
xdotool mousemove 156 180 mousedown 1 mousemove 200 250 mousemove 456 480 mouseup 1
sleep 0.3
xdotool getwindowgeometry "$note" | grep -q "Position: 450,420 " || fail "B's note did not follow the drag"
focus_note_a
press_chord ctrl f
origin=$(dialog_origin "データ送信")
read -r dx dy <<< "$origin"
sleep 0.3
import -window root "$out/send-list-again.png"
xdotool key Escape
sleep 0.3
[ "$(tr -d '\r' < "$a/COM_LIST.DAT")" = "$b/" ] || fail "the broadcast list did not round-trip"

for p in "$pa" "$pb"; do
  kill -TERM "$p"
  for _ in $(seq 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
  wait "$p" || fail "zelpa $p ended with an error"
  ended "$p"
done
grep -a -q $'^sent from A\r$' "$b/ZELPA.DAT" || fail "B's index does not hold the sent text"
echo "1 passed, 0 failed"
