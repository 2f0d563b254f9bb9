#!/usr/bin/env bash
# The real program with its note 1 on the screen and empty receives a note sent as 1 (a
# sender's work file and command file written into its data directory): the sent note
# takes note 1's place on the screen at the sent place and size, with the sent text, and
# at the end note 1's record holds the sent text, place and colour.
# Usage: receive_onto_empty_note.sh <zelpa> <output dir for screenshots>
set -euo pipefail
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

data=$work/data
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=900\r\nIcon Y=600\r\nResume=1\r\n' "$data" \
  > "$work/config/zelpa/ZELPA.INI"
# Every note empty; note 1 comes back at the start (the resume list).
{
  printf 'Zelpa.exe  ver.1.14\r\n'
  for n in $(seq 1 100); do
    printf '(00)HUSEN%d =========================0\r\n0,0,0,0\r\nColor = &H00FFFF&\r\n=== Over ===\r\n' "$n"
  done
} > "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$out/receive-onto-empty.log" 2>&1 &
pid=$!
stop_on_exit "$pid"
windows() { xdotool search --onlyvisible --pid "$pid" --class zelpa 2>/dev/null || true; }
for _ in $(seq 400); do [ "$(windows | wc -l)" -ge 2 ] && break; sleep 0.05; done
[ "$(windows | wc -l)" -eq 2 ] || fail "the desk and the empty note 1 are not on the screen"
sleep 0.5

# The sender's part: note 1's text, then its command file moved into place whole.
printf 'sent text\r\n' > "$data/ZEL_1.TMP"
printf '1\r\n150\r\n120\r\n200\r\n90\r\n0\r\n0\r\n0\r\n12648384\r\n' > "$work/command"
mv "$work/command" "$data/COM_EXEC.DAT"

note=""
for _ in $(seq 200); do
  for id in $(windows); do
    xdotool getwindowgeometry "$id" | grep -q "Position: 150,120 " && note=$id
  done
  [ -n "$note" ] && break
  sleep 0.02
done
[ -n "$note" ] || fail "the sent note is not at (150, 120)"
xdotool getwindowgeometry "$note" | grep -q 'Geometry: 200x90' || fail "the sent note is not 200 x 90"
sleep 0.3
[ "$(windows | wc -l)" -eq 2 ] || fail "the sent note did not take the empty note's place"
[ ! -e "$data/COM_EXEC.DAT" ] || fail "the command file was left"
import -window root "$out/received-onto-empty.png"

kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
wait "$pid" || fail "zelpa ended with an error"
ended "$pid"
record=$(LC_ALL=C awk '/^\(..\)HUSEN1 =/{p=1} p{print} /^=== Over ===/{if(p) exit}' "$data/ZELPA.DAT" | tr -d '\r')
grep -q '^150,120,200,90$' <<< "$record" || fail "note 1 is not stored at the sent place: $record"
grep -q '^Color = &HC0FFC0&$' <<< "$record" || fail "note 1 is not stored in the sent colour: $record"
grep -q '^sent text$' <<< "$record" || fail "note 1 does not hold the sent text: $record"
[ "$(LC_ALL=C grep -a -c '^sent text' "$data/ZELPA.DAT")" -eq 1 ] || fail "the sent text is stored more than once"
echo "1 passed, 0 failed"
