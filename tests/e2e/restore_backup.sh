#!/usr/bin/env bash
# A backup restored as a person would: the desk's menu by mouse, its options and the
# backup dialog by their accelerator letters, a generation chosen with the mouse at the
# place the accessibility tree gives for it, the restore confirmed. The note on the
# screen comes back with the restored text, the index is the chosen generation byte for
# byte, the newest backup holds the text typed before, and restoring that one undoes it.
# Skipped (exit code 77) only where the accessibility bus or its Python client is missing.
# Usage: restore_backup.sh <zelpa> <output dir for screenshots>
set -euo pipefail
# shellcheck source=accessibility_bus.sh
. "$(dirname "$0")/accessibility_bus.sh" "$@"
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

own_runtime_for_the_bus
data=$work/data
mkdir -p "$data"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$data" \
  > "$XDG_CONFIG_HOME/zelpa/ZELPA.INI"
index() {  # the text of note 1 at (100, 100): an index with that one note
  printf 'Zelpa.exe  ver.1.14\r\n'
  for n in $(seq 1 100); do
    if [ "$n" = 1 ]; then
      printf '(00)HUSEN1 =========================0\r\n100,100,220,80\r\nColor = &H00FFFF&\r\n%s\r\n=== Over ===\r\n' "$1"
    else
      printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n=== Over ===\r\n' "$n"
    fi
  done
}
index "note of today" > "$data/ZELPA.DAT"
index "note of yesterday" > "$data/ZELPA.BK1"
index "note of last week" > "$data/ZELPA.BK2"
head -c 500 "$data/ZELPA.BK1" > "$data/ZELPA.BK3"  # cut short: damaged
touch -d '2026-12-19 18:00' "$data/ZELPA.BK1"
touch -d '2026-12-13 09:30' "$data/ZELPA.BK2"
cp "$data/ZELPA.BK2" "$work/last-week.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$zelpa" > "$out/restore_backup.log" 2>&1 &
app=$!
stop_on_exit "$app"

shot() { import -window root "$out/restore-$1.png"; }
click_on() {  # click_on ROLE NAME: the real mouse at the control's place
  expect "$1" "$2"
  read -r cx cy < <(centre "$1" "$2")
  xdotool mousemove "$cx" "$cy" click 1
}
open_dialog() {
  xdotool mousemove 617 418 click 3
  sleep 0.8
  xdotool key o
  sleep 0.3
  xdotool key b
  expect dialog "バックアップから戻す"
}
restore() {  # restore GENERATION-NAME NOTE-LINE
  click_on "list item" "$1*"
  expect "list item" "$2"
  click_on "push button" "この世代に戻す*"
  click_on "push button" "はい*"
}

note1=$(wait_window_at 100,100) || fail "note 1 was not resumed"
sleep 0.5
click_until_focused "$note1" 200 135 "note 1 does not get the keyboard"
xdotool keydown ctrl keydown End keyup End keyup ctrl keydown Return keyup Return
xdotool type --delay 20 "typed today"
sleep 0.3

open_dialog
expect "list item" "索引 ZELPA.DAT *"
expect "list item" "ZELPA.BK1  2026/12/19 18:00  本文のある付箋 1 枚：note of yesterday"
expect "list item" "ZELPA.BK3  壊れています（戻せません）"
expect "list item" "ZELPA.BK4  ありません"
"$atspi" nameless || { shot failed; fail "a control of the backup dialog has no name"; }
click_on "list item" "ZELPA.BK2*"
click_on "list item" "付箋 1：note of last week"
for _ in $(seq 100); do
  "$atspi" text text "選んだ付箋の本文" 2>/dev/null | grep -q "note of last week" && break
  sleep 0.05
done
"$atspi" text text "選んだ付箋の本文" | grep -q "note of last week" ||
  fail "choosing the note does not show its text"
shot chosen
restore "ZELPA.BK2" "付箋 1：note of last week"
# The dialog lists the generations as they are now: today's text is the newest backup.
click_on "list item" "ZELPA.BK2*"
expect "list item" "付箋 1：note of yesterday"
click_on "list item" "ZELPA.BK1*"
expect "list item" "付箋 1：note of today"
sleep 0.3
shot restored
cmp -s "$data/ZELPA.DAT" "$work/last-week.DAT" || fail "the index is not the restored generation"
grep -a -q $'^typed today\r$' "$data/ZELPA.BK1" || fail "the newest backup lost the text typed today"
grep -a -q $'^note of yesterday\r$' "$data/ZELPA.BK2" || fail "yesterday's generation did not move up"
[ "$(wc -c < "$data/ZELPA.BK3")" = 500 ] || fail "the damaged generation was touched"
[ -e "$data/ZELPA.BK0" ] && fail "the restore left ZELPA.BK0 behind"
grep -a -q $'^note of last week\r$' "$data/ZEL_1.TMP" || fail "note 1 does not hold the restored text"

# Undone from the same dialog.
restore "ZELPA.BK1" "付箋 1：note of today"
click_on "list item" "ZELPA.BK1*"
expect "list item" "付箋 1：note of last week"
shot undone
grep -a -q $'^typed today\r$' "$data/ZELPA.DAT" || fail "the undo did not bring today's text back"
click_on "push button" "閉じる*"
for _ in $(seq 100); do "$atspi" wait dialog "バックアップから戻す" 0 > /dev/null 2>&1 || break; sleep 0.05; done
wait_window_at 100,100 > /dev/null || fail "note 1 is not on the screen after the restores"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
wait "$app" || fail "zelpa ended with an error"
ended "$app"
grep -a -q $'^typed today\r$' "$data/ZELPA.DAT" || fail "the exit lost today's text"
grep -a -q $'^note of last week\r$' "$data/ZELPA.BK1" "$data/ZELPA.BK2" ||
  fail "the restored generation is gone from the backups"
echo "1 passed, 0 failed"
