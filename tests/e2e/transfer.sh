#!/usr/bin/env bash
# The data-transfer dialog used as a person would, from the desk's menu: a send-out of
# the index (with the text just typed into a note) and the pictures, then a take-in of
# another data set's index and resume list, after which the desk shows that set's note
# and, at the end, keeps only that set's texts.
# Usage: transfer.sh <zelpa> <output dir for screenshots>
set -euo pipefail
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

own=$work/own-data
sent=$work/sent-to
third=$work/third
mkdir -p "$work/config/zelpa" "$own" "$sent" "$third" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$own" \
  > "$work/config/zelpa/ZELPA.INI"
index() {  # note number, its place, its text: an index with that one note
  printf 'Zelpa.exe  ver.1.14\r\n'
  for n in $(seq 1 100); do
    if [ "$n" = "$1" ]; then
      printf '(00)HUSEN%d =========================0\r\n%s\r\nColor = &H00FFFF&\r\n%s\r\n=== Over ===\r\n' "$n" "$2" "$3"
    else
      printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n=== Over ===\r\n' "$n"
    fi
  done
}
index 1 "100,100,180,60" "own note" > "$own/ZELPA.DAT"
printf '1\r\n' > "$own/ZEL_AUTO.DAT"
convert -size 20x20 xc:'#00FF00' "BMP3:$own/IMA_1.BMP"
index 8 "400,250,180,60" "note of the third set" > "$third/ZELPA.DAT"
printf '8\r\n' > "$third/ZEL_AUTO.DAT"

open_dialog() {
  xdotool mousemove 617 418 click 3
  sleep 0.8
  xdotool key t
  local id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name 'データ転送' 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || fail "the data-transfer dialog did not open" >&2
  xdotool getwindowgeometry "$id" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
}
choose() {  # the path field at the foot of the chooser
  xdotool mousemove $((dx + 115)) $((dy + 232)) click 1
  xdotool keydown ctrl keydown a keyup a keyup ctrl
  xdotool type --delay 10 "$1"
  xdotool key Return
  sleep 0.2
}

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$out/transfer.log" 2>&1 &
app=$!
stop_on_exit "$app"
note1=$(wait_window_at 100,100) || fail "note 1 was not resumed"
# The note takes the keyboard once the program has finished starting.
sleep 0.5
click_until_focused "$note1" 200 135 "note 1 does not get the keyboard"
# The text ends with its last line: a new line starts after it.
xdotool keydown ctrl keydown End keyup End keyup ctrl keydown Return keyup Return
xdotool type --delay 20 "typed today"
sleep 0.2

# Send out: the index and the pictures.
origin=$(open_dialog)
read -r dx dy <<< "$origin"
sleep 0.3
choose "$sent"
xdotool mousemove $((dx + 296)) $((dy + 64)) click 1   # " イメージデータ"
sleep 0.2
import -window root "$out/transfer-send-out.png"
xdotool mousemove $((dx + 284)) $((dy + 327)) click 1  # "実行(&G)"
for _ in $(seq 100); do [ -e "$sent/IMA_1.BMP" ] && break; sleep 0.05; done
sleep 0.3
import -window root "$out/transfer-sent.png"
grep -a -q $'^typed today\r$' "$sent/ZELPA.DAT" || fail "the sent index lacks the text on the screen"
cmp -s "$own/IMA_1.BMP" "$sent/IMA_1.BMP" || fail "the picture was not sent"
[ -e "$sent/ZEL_AUTO.DAT" ] && fail "the resume list was sent without being asked for"

# Take in, on the second tab: the third set's index and resume list.
xdotool mousemove $((dx + 130)) $((dy + 366)) click 1  # " 受け入れ "
sleep 0.4
choose "$third"
xdotool mousemove $((dx + 296)) $((dy + 90)) click 1   # " レジューム情報"
sleep 0.2
import -window root "$out/transfer-take-in.png"
xdotool mousemove $((dx + 284)) $((dy + 327)) click 1  # "実行(&G)"
sleep 0.5
xdotool mousemove $((dx + 404)) $((dy + 327)) click 1  # "終了(&Q)"
note8=""
for _ in $(seq 100); do note8=$(window_at 400,250) && break; sleep 0.05; done
[ -n "$note8" ] || fail "the third set's note 8 did not come up"
sleep 0.3
import -window root "$out/transfer-taken-in.png"
window_at 100,100 > /dev/null && fail "the own note 1 is still on the screen"
grep -a -q $'^typed today\r$' "$own/ZELPA.BK1" || fail "the own index was not kept as the newest backup"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
wait "$app" || fail "zelpa ended with an error"
ended "$app"
grep -a -q $'^note of the third set\r$' "$own/ZELPA.DAT" || fail "the taken-in note is not in the own index"
# The desk started over on what came in: the own note's texts, the one typed today
# included, are in the backup only, not mixed into the index that came in.
if grep -a -q -e $'^typed today\r$' -e $'^own note\r$' "$own/ZELPA.DAT"; then
  fail "the own note's text is mixed into the index taken in"
fi
echo "1 passed, 0 failed"
