#!/usr/bin/env bash
# The template editor in the real program under a virtual display, reached from the desk
# menu by its accelerator keys ("オプション(&O)", "テンプレート編集(&K)"): text typed into
# the first template's column, Ctrl+S saves the set under a new name through the file
# dialog, Ctrl+Q closes the editor, and the desk then names that file as its template file
# (written as "Template File Name" when the program ends).
# Usage: template_editor.sh <zelpa> <fixture data dir> <output dir for screenshots>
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
ini=$work/config/zelpa/ZELPA.INI
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\n' "$data" > "$ini"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
saved=$work/E2E.TPL

press() { xdotool keydown "$1" keyup "$1"; }
chord() { xdotool keydown "$1" keydown "$2" keyup "$2" keyup "$1"; }
title=$(printf '\xe3\x83\x86\xe3\x83\xb3\xe3\x83\x97\xe3\x83\xac')  # "テンプレ"
editor() { xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n1; }
wait_for() {
  for _ in $(seq 200); do [ -n "$($1)" ] && return 0; sleep 0.05; done
  fail "$2"
}
visible() { xdotool search --onlyvisible --name . 2>/dev/null | wc -l; }

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
for _ in $(seq 400); do
  [ -n "$(xdotool search --onlyvisible --class zelpa 2>/dev/null)" ] && break
  sleep 0.05
done
sleep 0.3

xdotool mousemove 617 418 click 3
sleep 0.4
press o
sleep 0.3
import -window root "$out/template-menu.png"
press k
wait_for editor "the template editor did not appear"
sleep 0.5
win=$(editor)
import -window root "$out/template-editor.png"

# The column editor lies at the preview's left, below the menu bar: click into it and
# type a new first line.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" 40 45 click 1
sleep 0.2
chord ctrl Home
xdotool type --delay 30 "E2E"
press Return
sleep 0.2
import -window root "$out/template-typed.png"

before=$(visible)
chord ctrl s
for _ in $(seq 200); do [ "$(visible)" -gt "$before" ] && break; sleep 0.05; done
sleep 0.8
import -window root "$out/template-save-dialog.png"
xdotool type --delay 20 "$saved"
press Return
for _ in $(seq 200); do [ -s "$saved" ] && break; sleep 0.05; done
[ -s "$saved" ] || fail "Save as wrote no file"
sleep 0.3
chord ctrl q
for _ in $(seq 200); do [ -z "$(editor)" ] && break; sleep 0.05; done
[ -z "$(editor)" ] || fail "Ctrl+Q did not close the editor"

tr -d '\r' < "$saved" > "$work/saved.txt"
[ "$(sed -n 1p "$work/saved.txt")" = "T1 ====================" ] || fail "the first block's header is wrong"
[ "$(sed -n 6p "$work/saved.txt")" = "E2E" ] || fail "the typed line is not the first label: $(sed -n 6p "$work/saved.txt")"
[ "$(grep -c '^OWARI$' "$work/saved.txt")" = 5 ] || fail "the file does not hold five blocks"
[ "$(grep -c '^T[1-5] ====================$' "$work/saved.txt")" = 5 ] || fail "the file does not hold five headers"
grep -q $'\r$' "$saved" || fail "the file's lines do not end in CR LF"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
[ "$(tr -d '\r' < "$ini" | sed -n 's/^Template File Name=//p')" = "E2E.TPL" ] ||
  fail "the desk did not take the editor's file"
echo "1 passed, 0 failed"
