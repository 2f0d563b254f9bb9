#!/usr/bin/env bash
# A run that ends without its shutdown keeps what was typed, through the real program and
# real X input (every key pressed and released as separate steps):
#   sigkill        typing, three seconds, SIGKILL: the work file holds the text, and the
#                  next start says it took the newer work file and shows the text;
#   x-server-gone  typing, then the X server killed under the running program at once:
#                  the program saves everything by itself and ends, and the index holds
#                  the text at the next start.
# Usage: interrupted_run.sh <zelpa> <output dir for screenshots> sigkill|x-server-gone
set -euo pipefail
zelpa=$1
out=$2
scenario=$3
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

data=$work/data
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$data" \
  > "$work/config/zelpa/ZELPA.INI"
# Note 1 at (100, 100) with one line of text, on the screen at the last end.
{
  printf 'Zelpa.exe  ver.1.14\r\n'
  for n in $(seq 1 100); do
    if [ "$n" = 1 ]; then
      printf '(00)HUSEN1 =========================0\r\n100,100,180,60\r\nColor = &H00FFFF&\r\nold note\r\n=== Over ===\r\n'
    else
      printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n=== Over ===\r\n' "$n"
    fi
  done
} > "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"
index=$data/ZELPA.DAT
typed="typed before the end"

run() {  # run LOG: starts the program on the current display
  XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    "$zelpa" > "$work/$1" 2>&1 &
  app=$!
  stop_on_exit "$app"
}
# Each character's key pressed and released as a step of its own.
type_keys() {
  local i c key
  for ((i = 0; i < ${#1}; i++)); do
    c=${1:i:1}
    key=$c
    [ "$c" = " " ] && key=space
    xdotool keydown "$key" keyup "$key"
  done
}
ends_by_itself() {  # ends_by_itself PID SECONDS
  for _ in $(seq $(($2 * 20))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  return 1
}
has_line() { grep -a -q "^$2"$'\r$' "$1"; }
# The next start: note 1 comes back with the typed line; a SIGTERM then saves it again.
start_again_and_check() {
  run second.log
  note1=$(wait_window_at 100,100) || fail "note 1 was not resumed at the next start"
  sleep 0.5
  import -window root "$out/$scenario-next-start.png"
  kill -TERM "$app"
  ends_by_itself "$app" 10 || fail "the next start did not end after SIGTERM"
  wait "$app" || fail "the next start ended with an error"
  ended "$app"
  has_line "$index" "$typed" || fail "the typed line is not in the index after the next start"
  has_line "$index" "old note" || fail "the note's first line was lost"
  # Two saves in all (each moves the backups up once): a normal exit saves once, and the
  # save for a lost display never runs at it.
  [ -e "$data/ZELPA.BK2" ] || fail "a save is missing"
  [ -e "$data/ZELPA.BK3" ] && fail "an exit saved twice"
  return 0
}

run first.log
note1=$(wait_window_at 100,100) || fail "note 1 was not resumed"
sleep 0.5
click_until_focused "$note1" 200 135 "note 1 does not get the keyboard"
# A new line after the text, typed key by key.
xdotool keydown ctrl keydown End keyup End keyup ctrl keydown Return keyup Return
type_keys "$typed"
import -window root "$out/$scenario-typed.png"

case $scenario in
  sigkill)
    sleep 3
    kill -KILL "$app"
    wait "$app" 2>/dev/null || true
    ended "$app"
    has_line "$data/ZEL_1.TMP" "$typed" || fail "the work file does not hold the typed line"
    has_line "$index" "$typed" && fail "the index holds the line without a save"
    [ "$(tr -d '\r' < "$data/ZEL_AUTO.DAT")" = 1 ] || fail "the resume list does not list note 1"
    # The next start says that it took the newer work file, in a message box of its own.
    run second.log
    box=""
    for _ in $(seq 400); do
      box=$(xdotool search --onlyvisible --name '^Zelpa$' 2>/dev/null | head -n1) && [ -n "$box" ] && break
      sleep 0.05
    done
    [ -n "$box" ] || fail "the next start did not say that it took the newer work file"
    sleep 0.3
    import -window root "$out/sigkill-recovery-message.png"
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
    xdotool keydown Return keyup Return
    kill -0 "$app" 2>/dev/null || fail "the program ended at the message"
    note1=$(wait_window_at 100,100) || fail "note 1 was not resumed after the message"
    kill -TERM "$app"
    ends_by_itself "$app" 10 || fail "the program did not end after SIGTERM"
    wait "$app" || fail "the program ended with an error"
    ended "$app"
    has_line "$index" "$typed" || fail "the typed line is not in the index"
    start_again_and_check
    ;;
  x-server-gone)
    # At once, before any autosave could have written the work file.
    kill -KILL "$display_pid"
    wait "$display_pid" 2>/dev/null || true
    ended "$display_pid"
    ends_by_itself "$app" 20 || fail "the program did not end when its X server went"
    status=0
    wait "$app" || status=$?
    ended "$app"
    [ "$status" -ne 0 ] || fail "the program ended as if nothing had happened"
    [ "$status" -lt 128 ] || fail "the program was killed by signal $((status - 128))"
    has_line "$index" "$typed" || fail "the index does not hold the typed line"
    [ "$(tr -d '\r' < "$data/ZEL_AUTO.DAT")" = 1 ] || fail "the resume list does not list note 1"
    ls "$data"/ZEL_*.TMP >/dev/null 2>&1 && fail "work files were left behind"
    [ -e "$data/ZELPA.BK1" ] || fail "the save made no backup generation"
    grep -a -q '^Icon X=600' "$work/config/zelpa/ZELPA.INI" || fail "the settings were not written"
    start_display
    start_again_and_check
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "1 passed, 0 failed"
