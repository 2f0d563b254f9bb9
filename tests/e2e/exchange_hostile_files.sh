#!/usr/bin/env bash
# Hostile files in a directory the exchange reads or writes, met through the real program
# as a person would: the dialogs are opened with real X input and their controls found
# over the accessibility bus.
#   take-in-links  the other directory's index and resume file are links to private
#                  files of the user: the take-in refuses before anything is copied, and
#                  nothing private comes into the own data directory.
#   send-onto-directory  the destination's COM_EXEC.DAT is a directory: the send is
#                  refused at once, nothing is left in the destination, and the program
#                  still ends on SIGTERM.
# Skipped (exit code 77) only where the accessibility bus or its Python client is missing.
# Usage: exchange_hostile_files.sh <zelpa> <fixture data dir> <output dir> <scenario>
set -euo pipefail
# shellcheck source=accessibility_bus.sh
. "$(dirname "$0")/accessibility_bus.sh" "$@"
zelpa=$1
fixtures=$2
out=$3
scenario=$4
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

own_runtime_for_the_bus
data=$work/data
other=$work/other
mkdir -p "$data" "$other"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$data" \
  > "$XDG_CONFIG_HOME/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"

shot() { import -window root "$out/exchange-$scenario-$1.png"; }
press() { "$atspi" press "$1" "$2" || fail "the $1 $2 did not take its action"; }
chord() { xdotool keydown "$1" keydown "$2" keyup "$2" keyup "$1"; }
choose() {  # the chooser's path field
  local x y
  read -r x y < <(centre text パス)
  xdotool mousemove "$x" "$y" click 1
  chord ctrl a
  xdotool type --delay 10 "$1"
  xdotool key Return
  sleep 0.3
}
ends_on_sigterm() {
  kill -TERM "$app"
  for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "the program did not end within 10 s of SIGTERM"
  wait "$app" || fail "zelpa ended with an error"
  ended "$app"
}

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
expect frame "Zelpa" 20
expect text "付箋 1" 20

case "$scenario" in
take-in-links)
  private=$work/private
  mkdir -p "$private"
  {
    printf 'Zelpa.exe  ver.1.14\r\n'
    printf '(00)HUSEN1 =========================0\r\n100,100,180,60\r\nColor = &H00FFFF&\r\n'
    printf 'private text\r\n=== Over ===\r\n'
  } > "$private/index"
  printf '1\r\n' > "$private/resume"
  chmod 600 "$private/index" "$private/resume"
  ln -s "$private/index" "$other/ZELPA.DAT"
  ln -s "$private/resume" "$other/ZEL_AUTO.DAT"
  read -r dx dy < <(centre image "付箋の台紙")
  "$atspi" menu "ファイル転送*" -- xdotool mousemove "$dx" "$dy" click 3 ||
    fail "the desk menu's ファイル転送 could not be run"
  expect dialog "データ転送"
  read -r x y < <(centre "page tab" " 受け入れ ")
  xdotool mousemove "$x" "$y" click 1
  expect label "転送元指定"
  choose "$other"
  press "check box" "レジューム情報"
  sleep 0.2
  shot chosen
  before=$(ls -l --time-style=+%s.%N "$data")
  press "push button" "実行"
  expect label "ファイル $other/ZELPA.DAT*" 5
  shot refused
  press "push button" "OK"
  sleep 0.3
  # Nothing came in: the own directory is as it was after the dialog's preparation.
  [ "$(ls -l --time-style=+%s.%N "$data")" = "$before" ] || fail "the take-in changed the own directory"
  press "push button" "中止"
  sleep 0.3
  ends_on_sigterm
  for f in "$data"/*; do
    [ -L "$f" ] && fail "a link came into the own directory: $f"
    grep -a -q 'private text' "$f" && fail "the private text came into $f"
  done
  [ -e "$data/ZELPA.BK1" ] && grep -a -q 'private text' "$data/ZELPA.BK1" && fail "the private text is in a backup"
  ;;
send-onto-directory)
  mkdir "$other/COM_EXEC.DAT"
  read -r x y < <(centre text "付箋 1")
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
  chord ctrl f
  expect dialog "データ送信"
  choose "$other"
  shot chosen
  press "push button" "送信*"
  # A refusal at once, not a wait for a command file that is never taken.
  expect label "送信先の $other/COM_EXEC.DAT*" 3
  shot refused
  press "push button" "OK"
  sleep 0.3
  [ "$(ls -A "$other")" = "COM_EXEC.DAT" ] || fail "left in the destination: $(ls -A "$other" | tr '\n' ' ')"
  [ -z "$(ls -A "$other/COM_EXEC.DAT")" ] || fail "something was written into the directory"
  # The dialog still answers, and so does the program.
  expect "push button" "終了*"
  ends_on_sigterm
  ;;
*) fail "unknown scenario $scenario" ;;
esac
echo "1 passed, 0 failed"
