#!/usr/bin/env bash
# The desk's commands on the session bus (org.zelpa.Desk1 at /org/zelpa/Desk), called
# with gdbus against the real program as a keyboard shortcut or a panel would: pasting
# the next free note and by number, showing a pasted note and one not pasted, listing
# the notes with the text typed into one, refusing a bad number and a bad directory,
# sending a note into another data directory, peeling all (the typed text in its work
# file), a second start on the same data directory bringing the running desk up and
# ending without a word, a command refused as busy while the exit confirmation is open,
# the exit cancelled there, and the exit confirmed, which saves everything and ends.
# The exit confirmation's buttons are found over the accessibility bus.
# Skipped (exit code 77) only where the session bus, gdbus or the accessibility bus's
# Python client is missing.
# Usage: scripting.sh <zelpa> <output dir for screenshots>
set -euo pipefail
command -v gdbus > /dev/null || { echo "SKIPPED: gdbus is not installed"; exit 77; }
# shellcheck source=accessibility_bus.sh
. "$(dirname "$0")/accessibility_bus.sh" "$@"
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

own_runtime_for_the_bus
data=$work/data
dest=$work/dest
mkdir -p "$data" "$dest"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\n' "$data" \
  > "$XDG_CONFIG_HOME/zelpa/ZELPA.INI"
# Note 1 at (150, 120) and note 5 at (400, 120) hold a line of text each; the rest are empty.
{
  printf 'Zelpa.exe  ver.1.14\r\n'
  for n in $(seq 1 100); do
    case $n in
    1) printf '(00)HUSEN1 =========================0\r\n150,120,200,90\r\nColor = &H00FFFF&\r\n'
       printf 'first note\r\n' ;;
    5) printf '(00)HUSEN5 =========================0\r\n400,120,200,90\r\nColor = &H00FFFF&\r\n'
       printf 'fifth note\r\n' ;;
    *) printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n' "$n" ;;
    esac
    printf '=== Over ===\r\n'
  done
} > "$data/ZELPA.DAT"

start() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$zelpa" > "$work/zelpa-$1.log" 2>&1 &
}
shot() { import -window root "$out/scripting-$1.png"; }
service=org.zelpa.Zelpa
desk_call() {
  gdbus call --session --timeout 60 --dest "$service" --object-path /org/zelpa/Desk \
    --method "org.zelpa.Desk1.$1" "${@:2}"
}
# A call that must answer exactly this.
expect_answer() {
  local got
  got=$(desk_call "${@:2}" 2>&1) || fail "$2 ${*:3} failed: $got"
  [ "$got" = "$1" ] || fail "$2 ${*:3} answered $got, not $1"
}
# A call that must fail with this error of the interface.
expect_error() {
  local got
  if got=$(desk_call "${@:2}" 2>&1); then fail "$2 ${*:3} answered $got, not the error $1"; fi
  [[ $got == *"GDBus.Error:org.zelpa.Desk1.Error.$1: "* ]] || fail "$2 ${*:3} failed with: $got"
}
focused() { xdotool getwindowfocus 2>/dev/null || true; }
# The program's window that has the keyboard, once it is another than $1.
wait_other_focus() {
  local w
  for _ in $(seq 200); do
    w=$(focused)
    if [ -n "$w" ] && [ "$w" != "$1" ] &&
      xdotool search --onlyvisible --class zelpa 2>/dev/null | grep -qx "$w"; then
      echo "$w"
      return 0
    fi
    sleep 0.05
  done
  fail "$2"
}
wait_focus() {
  for _ in $(seq 200); do [ "$(focused)" = "$1" ] && return 0; sleep 0.05; done
  fail "$2"
}
wait_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  fail "zelpa did not end: $2"
}
dialog_shows() {
  "$atspi" wait dialog "$1" 20 > /dev/null || { "$atspi" tree || true; fail "no dialog $1"; }
}
snapshot() { (cd "$data" && ls -A | sort && cat ZELPA.DAT | md5sum); }

start main
app=$!
stop_on_exit "$app"
for _ in $(seq 200); do desk_call DataDirectory > /dev/null 2>&1 && break; sleep 0.1; done
expect_answer "('$data/',)" DataDirectory
# The copy also answers under its data directory's own name.
service=org.zelpa.Zelpa.Directory_$(printf %s "$(realpath "$data")" | sha256sum | cut -c1-16)
expect_answer "('$data/',)" DataDirectory
service=org.zelpa.Zelpa

# ---- pasting and showing
expect_answer "(1,)" PasteNew
one=$(wait_window_at 150,120) || fail "note 1 is not at its place"
wait_focus "$one" "the pasted note 1 does not have the keyboard"
# Note 1 is pasted: the note after it.
expect_answer "(2,)" PasteByNumber 1
wait_windows 3
two=$(wait_other_focus "$one" "note 2 did not get the keyboard")
xdotool type --delay 30 "typed into two"
expect_answer "(5,)" PasteByNumber 5
wait_window_at 400,120 > /dev/null || fail "note 5 is not at its place"
expect_answer "()" ShowNote 1
wait_focus "$one" "ShowNote 1 did not give note 1 the keyboard"
expect_answer "()" ShowNote 9
wait_windows 5
sleep 0.3
shot "five-notes"
expect_answer "([(1, true, 'first note'), (2, true, 'typed into two'), (5, true, 'fifth note'), (9, true, '')],)" ListNotes
expect_error InvalidNumber PasteByNumber 0
expect_error InvalidNumber ShowNote 101
expect_error InvalidDirectory SendNote 2 "$work/not-there"
expect_error InvalidDirectory SendNote 2 "relative/dir"
expect_error NotPasted SendNote 3 "$dest"
[ "$(windows)" -eq 5 ] || fail "a refused call changed the notes on the screen"

# ---- sending, then peeling all
expect_answer "(2,)" SendNote 2 "$dest"
[ "$(cat "$dest/ZEL_2.TMP")" = $'typed into two\r' ] || fail "the sent text is $(cat -A "$dest/ZEL_2.TMP")"
[ "$(head -n1 "$dest/COM_EXEC.DAT")" = $'2\r' ] || fail "the command file does not name note 2"
expect_answer "()" PeelAll
for _ in $(seq 200); do [ "$(windows)" -eq 1 ] && break; sleep 0.05; done
[ "$(windows)" -eq 1 ] || fail "notes stayed on the screen after PeelAll"
[ "$(cat "$data/ZEL_2.TMP")" = $'typed into two\r' ] || fail "the peeled note's text is not in its work file"
expect_answer "([(1, false, 'first note'), (2, false, 'typed into two'), (5, false, 'fifth note')],)" ListNotes
desk=$(wait_window_at 600,400) || fail "the desk is not at its place: $(for w in $(xdotool search --onlyvisible --class zelpa); do xdotool getwindowgeometry "$w" | tr "\n" " "; done)"
expect_answer "()" ShowNote 2
wait_windows 2
wait_other_focus "$desk" "the note shown again did not get the keyboard" > /dev/null

# ---- a second start on the same data directory brings this desk up and ends quietly
before=$(snapshot)
start second
second=$!
stop_on_exit "$second"
wait_end "$second" "the second start stayed"
wait "$second" || fail "the second start ended with an error"
ended "$second"
wait_focus "$desk" "the second start did not bring the running desk up"
[ -z "$(xdotool search --onlyvisible --name '^警告$' 2>/dev/null)" ] || fail "a message came up"
[ ! -s "$work/zelpa-second.log" ] || fail "the second start said: $(cat "$work/zelpa-second.log")"
[ "$(snapshot)" = "$before" ] || fail "the second start changed the data directory"

# ---- the exit: refused as busy while its confirmation is open, cancelled, then confirmed
desk_call Quit > "$work/quit-cancelled.out" 2>&1 &
quit=$!
dialog_shows "終了確認"
expect_error Busy PasteNew
expect_answer "([(1, false, 'first note'), (2, true, 'typed into two'), (5, false, 'fifth note')],)" ListNotes
"$atspi" press "push button" "ｷｬﾝｾﾙ" || fail "no cancel button in the exit confirmation"
if wait "$quit"; then fail "a cancelled Quit answered $(cat "$work/quit-cancelled.out")"; fi
grep -q 'org.zelpa.Desk1.Error.NotDone' "$work/quit-cancelled.out" ||
  fail "a cancelled Quit said: $(cat "$work/quit-cancelled.out")"
kill -0 "$app" 2>/dev/null || fail "zelpa ended when the exit was cancelled"

desk_call Quit > "$work/quit.out" 2>&1 &
quit=$!
dialog_shows "終了確認"
sleep 0.3
shot "exit-confirmation"
"$atspi" press "push button" "OK" || fail "no OK button in the exit confirmation"
wait "$quit" || fail "Quit failed: $(cat "$work/quit.out")"
[ "$(cat "$work/quit.out")" = "()" ] || fail "Quit answered $(cat "$work/quit.out")"
wait_end "$app" "after Quit"
wait "$app" || fail "zelpa ended with an error"
ended "$app"
grep -a -q $'^typed into two\r$' "$data/ZELPA.DAT" || fail "the typed text is not in the index"
[ "$(cat "$data/ZEL_AUTO.DAT")" = $'2\r' ] || fail "the resume list is $(cat -A "$data/ZEL_AUTO.DAT")"
[ -e "$data/ZEL_2.TMP" ] && fail "the work file was left behind"
[ ! -s "$work/zelpa-main.log" ] || fail "zelpa said: $(cat "$work/zelpa-main.log")"
echo "PASS"
