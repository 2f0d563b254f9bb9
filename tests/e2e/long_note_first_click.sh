#!/usr/bin/env bash
# A long note resumed and never touched holds only the lines in sight until its first
# touch: a click into the middle of its text, then typing, must land the caret where the
# click was and save the text whole. The same click made again once the note is whole
# must land in the same place (the second digit typed goes just before the first).
# Usage: long_note_first_click.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

data=$work/data
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=900\r\nIcon Y=700\r\nResume=1\r\n' \
  "$data" > "$work/config/zelpa/ZELPA.INI"
# Note 1 at (120, 80), holding 200 lines of 12 zeros (digits are of one width
# in every face, so a click's column does not depend on the face).
python3 - "$fixtures/store/sample.DAT" "$data/ZELPA.DAT" <<'PY'
import sys
src = open(sys.argv[1], 'rb').read()
head, rest = src.split(b'(10)HUSEN1', 1)
note1, others = rest.split(b'=== Over ===\r\n', 1)
lines = note1.split(b'\r\n')
text = b''.join(b'0' * 12 + b'\r\n' for _ in range(200))
note1 = lines[0] + b'\r\n' + b'120,80,300,200\r\n' + lines[2] + b'\r\n' + text
open(sys.argv[2], 'wb').write(head + b'(10)HUSEN1' + note1 + b'=== Over ===\r\n' + others)
PY
printf '1\r\n' > "$data/ZEL_AUTO.DAT"

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 2   # the desk and the resumed note 1
sleep 0.3
import -window root "$out/long-note-resumed.png"

# Into the third line, some columns in: the note's first touch.
xdotool mousemove 216 125 click 1
sleep 0.2
xdotool key 1
sleep 0.2
# The same place again, now that the note holds its whole text.
xdotool mousemove 216 125 click 1
sleep 0.2
xdotool key 2
sleep 0.3
import -window root "$out/long-note-typed.png"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"

python3 - "$data/ZELPA.DAT" <<'PY' || fail "the note's text is not as typed where clicked"
import sys
index = open(sys.argv[1], 'rb').read()
note1 = index.split(b'(10)HUSEN1', 1)[1].split(b'=== Over ===', 1)[0]
lines = note1.split(b'\r\n')[3:-1]
typed = [i for i, l in enumerate(lines) if l != b'0' * 12]
assert len(lines) == 200, f'{len(lines)} lines saved'
assert len(typed) == 1, f'lines changed: {typed}'
line = lines[typed[0]]
column = line.find(b'21')
print(f'typed into line {typed[0] + 1} at column {column}: {line!r}')
assert typed[0] >= 1, 'the caret went to the first line'
assert 0 < column < 12 and line == b'0' * column + b'21' + b'0' * (12 - column), line
PY
echo "1 passed, 0 failed"
