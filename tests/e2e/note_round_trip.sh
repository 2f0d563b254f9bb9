#!/usr/bin/env bash
# The real program under a virtual display, used as a person would: it resumes a note
# with its text, a double-click on the desk pastes another, typing fills it, Ctrl+E hands
# it to the configured editor (a recording script of the test's own), and a SIGTERM (as
# at logout) saves both notes into the index.
# Usage: note_round_trip.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

# Settings: a data directory whose name has spaces and shell characters, the desk at
# (600, 400), resuming on (note 1 is listed), and the editor.
data="$work/my data \$(touch pwned)"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
cat > "$work/editor" <<SCRIPT
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done > "$work/editor-args"
cp "\$2" "$work/editor-file"
SCRIPT
chmod +x "$work/editor"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\nEditor Name=%s --new\r\n' \
  "$data" "$work/editor" > "$work/config/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"


XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 2   # the desk and the resumed note 1
sleep 0.3
import -window root "$out/resumed.png"
# Note 1 sits at (120, 80) with template 3 of the shipped template file, which makes it
# light green; its left strip shows the note colour.
[ "$(pixel "$out/resumed.png" 130 140)" = "#80FF80" ] || fail "note 1 is not where it was, in its template's colour"

xdotool mousemove 617 418 click --repeat 2 --delay 80 1
wait_windows 3   # note 2 (it has no text and no geometry, so 180 x 60 beside the desk)
xdotool mousemove 720 430 click 1
sleep 0.2
xdotool type --delay 20 "typed in e2e"
xdotool key Return
xdotool type --delay 20 "second line"
sleep 0.3
import -window root "$out/typed.png"

xdotool key ctrl+e
for _ in $(seq 200); do [ -s "$work/editor-file" ] && break; sleep 0.05; done
[ "$(cat "$work/editor-args")" = "$(printf -- '--new\n%s/Temp.$$$' "$data")" ] ||
  fail "the editor got other arguments: $(cat "$work/editor-args")"
[ "$(cat "$work/editor-file")" = "$(printf 'typed in e2e\r\nsecond line\r')" ] ||
  fail "the editor's file does not hold the note's text"
[ -e "$work/pwned" ] || [ -e pwned ] && fail "a shell ran the data directory's name"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"

index=$data/ZELPA.DAT
grep -a -q $'^typed in e2e\r$' "$index" || fail "note 2's first line is not in the index"
grep -a -q $'^second line\r$' "$index" || fail "note 2's second line is not in the index"
# Note 1's text came back whole (its first line, in code page 932).
grep -a -q "$(printf '\x89\xef\x8b\x63\x82\xcc\x83\x81\x83\x82')" "$index" || fail "note 1 lost its text"
[ "$(tr -d '\r' < "$data/ZEL_AUTO.DAT" | paste -sd,)" = "1,2" ] || fail "resume list is not 1,2"
ls "$data"/ZEL_*.TMP >/dev/null 2>&1 && fail "work files were left behind"
echo "1 passed, 0 failed"
