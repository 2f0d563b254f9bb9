#!/usr/bin/env bash
# The data-directory dialog used as a person would: the desk's menu item by mouse and
# accelerator key, the new directory typed into the chooser, OK. The old directory keeps
# a complete store with the note that was typed in, the settings name the new one, and
# the new directory's resumed note comes up.
# Usage: change_directory.sh <zelpa> <output dir for screenshots>
set -euo pipefail
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

old=$work/old-data
new=$work/new-data
mkdir -p "$work/config/zelpa" "$old" "$new" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$old" \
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
index 1 "100,100,180,60" "old note" > "$old/ZELPA.DAT"
printf '1\r\n' > "$old/ZEL_AUTO.DAT"
index 5 "300,200,180,60" "note of the new directory" > "$new/ZELPA.DAT"
printf '5\r\n' > "$new/ZEL_AUTO.DAT"


XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$out/change_directory.log" 2>&1 &
app=$!
stop_on_exit "$app"
# A window is mapped before the X server reports it at its place.
note1=$(wait_window_at 100,100) || fail "note 1 was not resumed"

# Type into note 1, so that the change has something to put away.
# The note takes the keyboard once the program has finished starting.
sleep 0.5
click_until_focused "$note1" 200 135 "note 1 does not get the keyboard"
# The text ends with its last line: a new line starts after it.
xdotool keydown ctrl keydown End keyup End keyup ctrl keydown Return keyup Return
xdotool type --delay 20 "typed in the old"
sleep 0.2

# The desk's menu, then its item by the accelerator letter.
xdotool mousemove 617 418 click 3
sleep 0.8
import -window root "$out/change-menu.png"
xdotool key d
id=""
for _ in $(seq 200); do
  id=$(xdotool search --onlyvisible --name 'ディレクトリ変更' 2>/dev/null | head -n1) && [ -n "$id" ] && break
  sleep 0.05
done
[ -n "$id" ] || fail "the data-directory dialog did not open"
read -r dx dy <<< "$(xdotool getwindowgeometry "$id" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
sleep 0.3
import -window root "$out/change-dialog.png"
# The path field at the foot of the chooser.
xdotool mousemove $((dx + 100)) $((dy + 156)) click 1
xdotool keydown ctrl keydown a keyup a keyup ctrl
xdotool type --delay 10 "$new"
xdotool key Return
sleep 0.3
import -window root "$out/change-chosen.png"
xdotool mousemove $((dx + 275)) $((dy + 78)) click 1   # OK
note5=""
for _ in $(seq 200); do note5=$(window_at 300,200) && break; sleep 0.05; done
[ -n "$note5" ] || fail "the new directory's note 5 did not come up"
sleep 0.3
import -window root "$out/change-done.png"
window_at 100,100 > /dev/null && fail "note 1 of the old directory is still on the screen"

# The old directory: a complete, closed store with the typed text and its resume list.
grep -a -q $'^typed in the old\r$' "$old/ZELPA.DAT" || fail "the old store lost the typed text"
[ "$(tr -d '\r' < "$old/ZEL_AUTO.DAT")" = "1" ] || fail "the old resume list is not 1"
ls "$old"/ZEL_*.TMP >/dev/null 2>&1 && fail "work files were left in the old directory"
[ -e "$old/ZELPA.BK1" ] || fail "no backup generation in the old directory"
grep -a -q "^Zelpa Dir=$new/"$'\r$' "$work/config/zelpa/ZELPA.INI" || fail "the settings do not name the new directory"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
wait "$app" || fail "zelpa ended with an error"
ended "$app"
grep -a -q $'^note of the new directory\r$' "$new/ZELPA.DAT" || fail "the new store lost note 5"
[ "$(tr -d '\r' < "$new/ZEL_AUTO.DAT")" = "5" ] || fail "the new resume list is not 5"
grep -a -q "^Zelpa Dir=$new/"$'\r$' "$work/config/zelpa/ZELPA.INI" || fail "the exit stored another directory"
echo "1 passed, 0 failed"
