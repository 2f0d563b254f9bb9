#!/usr/bin/env bash
# A note's text handed to an external editor, as Ctrl+E does it, with real processes: the
# probe writes Temp.$$$ into a data directory whose name holds spaces, quotes and shell
# characters, and starts a recording "editor" of our own through the system's program
# start. The editor must get the setting's own words and the file as one argument,
# untouched by any shell, and the file must hold the note's lines.
# Usage: editor_start.sh <start_program_probe> <output dir for the editor's record>
set -euo pipefail
probe=$1
out=$2
mkdir -p "$out"
# A virtual display of its own: the editor is a desktop program and gets the display.
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

# The recording editor, in a directory whose name needs quoting too. It keeps its
# arguments (NUL-separated), a copy of the file it was given, its display and its
# session, and moves the record into place last, so a complete record means it ran.
mkdir -p "$work/bin dir" "$work/record"
editor="$work/bin dir/record editor.sh"
cat > "$editor" <<'EOF'
#!/bin/sh
rec=$ZELPA_E2E_RECORD
printf '%s\0' "$@" > "$rec/args.part"
for last; do :; done
cp -- "$last" "$rec/content.part"
printf '%s\n' "$DISPLAY" > "$rec/display.part"
sed 's/.*) //' /proc/$$/stat | cut -d' ' -f4 > "$rec/sid.part"
mv "$rec/args.part" "$rec/args"
mv "$rec/content.part" "$rec/content"
mv "$rec/display.part" "$rec/display"
mv "$rec/sid.part" "$rec/sid"
EOF
chmod 755 "$editor"

# Spaces, both quotes, a backslash, $( ), back quotes, ; & | and Japanese.
data="$work/data dir \$(touch INJECTED) \`touch INJECTED2\`; & | 'q' \"dq\" back\\slash 日本語"
mkdir -p "$data"
cd "$work"

wait_record() {
  for _ in $(seq 200); do [ -s "$work/record/sid" ] && return 0; sleep 0.05; done
  fail "the editor left no record"
}

# The setting: the editor's path quoted as the settings dialog writes a chosen path with
# spaces, and two options of which one is a quoted phrase.
setting="'$editor' --new-window \"two words\""
code=$(ZELPA_E2E_RECORD="$work/record" "$probe" "$setting" "$data") ||
  fail "the probe did not start the editor (code $code)"
[ "$code" = "32" ] || fail "start code $code"
wait_record

mapfile -d '' args < "$work/record/args"
[ "${#args[@]}" = 3 ] || fail "the editor got ${#args[@]} arguments: ${args[*]}"
[ "${args[0]}" = "--new-window" ] || fail "first argument ${args[0]}"
[ "${args[1]}" = "two words" ] || fail "second argument ${args[1]}"
[ "${args[2]}" = "$data/Temp.\$\$\$" ] || fail "file argument ${args[2]}"

# The note's four lines in code page 932 with CR LF: "二行目の日本語" is 93F1 8D73 96DA
# 82CC 93FA 967B 8CEA.
printf 'e2e first line\r\n\x93\xf1\x8d\x73\x96\xda\x82\xcc\x93\xfa\x96\x7b\x8c\xea\r\n\r\nlast line\r\n' \
  > "$work/expected"
cmp -s "$work/expected" "$work/record/content" || fail "the editor's file does not hold the note's lines"
cmp -s "$work/expected" "$data/Temp.\$\$\$" || fail "Temp.\$\$\$ does not hold the note's lines"

[ "$(cat "$work/record/display")" = "$DISPLAY" ] || fail "the editor did not get the display"
# Its own session: the editor outlives a terminal the program was started from.
[ "$(cat "$work/record/sid")" != "$(sed 's/.*) //' /proc/$$/stat | cut -d' ' -f4)" ] ||
  fail "the editor runs in the program's session"

# No shell ever saw the data directory's name.
ls "$work"/INJECTED* >/dev/null 2>&1 && fail "a shell ran part of the name"

cp "$work/record/args" "$work/record/content" "$out/"

# An editor that is not there: the start reports "not found" and the probe fails with the
# message it could not show.
rm -rf "$work/record"/*
if ZELPA_E2E_RECORD="$work/record" "$probe" "C:\\WINDOWS\\NOTEPAD.EXE" "$data" \
     > "$work/missing.out" 2> "$work/missing.err"; then
  fail "the old default editor was started"
fi
grep -q "編集ｿﾌﾄが正しく設定されていません。" "$work/missing.err" ||
  fail "no not-set-up message: $(cat "$work/missing.err")"

echo "1 passed, 0 failed"
