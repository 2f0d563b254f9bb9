#!/usr/bin/env bash
# The template editor in the real program under a virtual display, reached from the desk
# menu by its accelerator keys ("オプション(&O)", "テンプレート編集(&K)"): text typed into
# the first template's column, a title too long for its line typed into the title input
# (cut where a character ends), Ctrl+S saves the set under a new name in a directory of its
# own through the file dialog, a second Ctrl+S cancelled with Escape writes nothing,
# Ctrl+Q closes the editor, and the desk then names that file, by its whole path, as its
# template file ("Template File Name" when the program ends). The next start opens the
# editor on that set: its preview is drawn as before, not as a note of no size.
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

start() {
  XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    "$zelpa" >> "$work/zelpa.log" 2>&1 &
  app=$!
  stop_on_exit "$app"
  for _ in $(seq 400); do
    [ -n "$(xdotool search --onlyvisible --class zelpa 2>/dev/null)" ] && break
    sleep 0.05
  done
  sleep 0.3
}
stop() {
  kill -TERM "$app"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
  wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
  ended "$app"
}
open_editor() {  # open_editor SHOT
  xdotool mousemove 617 418 click 3
  sleep 0.4
  press o
  sleep 0.3
  press k
  wait_for editor "the template editor did not appear"
  sleep 0.5
  win=$(editor)
  import -window root "$out/$1"
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
# The preview's left strip (below the 20-pixel menu bar, the preview 14 lower) and the
# window's own background far right of it.
strip() { pixel "$out/$1" $((X + 8)) $((Y + 20 + 14 + 30)); }
background() { pixel "$out/$1" $((X + WIDTH - 10)) $((Y + 20 + 14 + 30)); }

start
open_editor template-editor.png
shown=$(strip template-editor.png)
[ "$shown" != "$(background template-editor.png)" ] || fail "the preview is not drawn at the first start"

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

# A title of well over 255 bytes through the title input (編集(&E), タイトル修正(&N)): ten
# kanji typed, then doubled seven times by Ctrl+A (which selects all in a dialog's field),
# Ctrl+C, End and Ctrl+V. xdotool types a character outside the keyboard map by mapping a
# spare key for a moment, and on a loaded machine the program may read that key after it
# was mapped back, so some of the ten can be lost; seven doublings reach 127 characters
# from any one that arrived.
xdotool keydown alt keydown e keyup e keyup alt
sleep 0.3
press n
sleep 0.8
LC_ALL=C.UTF-8 xdotool type --delay 30 "$(printf '\xe6\x9d\xa5%.0s' $(seq 10))"  # "来"
for _ in $(seq 7); do
  chord ctrl a
  chord ctrl c
  press End
  chord ctrl v
done
sleep 0.2
press Return
sleep 0.5
import -window root "$out/template-long-title.png"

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
# Save as once more, cancelled: nothing is written.
cp "$saved" "$work/first.TPL"
xdotool type --delay 30 "more"
before=$(visible)
chord ctrl s
for _ in $(seq 200); do [ "$(visible)" -gt "$before" ] && break; sleep 0.05; done
sleep 0.8
press Escape
for _ in $(seq 200); do [ "$(visible)" -le "$before" ] && break; sleep 0.05; done
sleep 0.3
cmp -s "$saved" "$work/first.TPL" || fail "a cancelled save-as wrote the set"
chord ctrl q
for _ in $(seq 200); do [ -z "$(editor)" ] && break; sleep 0.05; done
[ -z "$(editor)" ] || fail "Ctrl+Q did not close the editor"

tr -d '\r' < "$saved" > "$work/saved.txt"
[ "$(sed -n 1p "$work/saved.txt")" = "T1 ====================" ] || fail "the first block's header is wrong"
[ "$(sed -n 6p "$work/saved.txt")" = "E2E" ] || fail "the typed line is not the first label: $(sed -n 6p "$work/saved.txt")"
[ "$(grep -c '^OWARI$' "$work/saved.txt")" = 5 ] || fail "the file does not hold five blocks"
[ "$(grep -c '^T[1-5] ====================$' "$work/saved.txt")" = 5 ] || fail "the file does not hold five headers"
grep -q $'\r$' "$saved" || fail "the file's lines do not end in CR LF"
# The title is cut to 254 bytes, where the 127th character ends: it reads as code page 932.
title_line=$(sed -n 2p "$work/saved.txt")
[ "$(printf '%s' "$title_line" | wc -c)" = 254 ] ||
  fail "the title line holds $(printf '%s' "$title_line" | wc -c) bytes, not 254"
[ "$(printf '%s' "$title_line" | iconv -f CP932 -t UTF-8)" = "$(printf '\xe6\x9d\xa5%.0s' $(seq 127))" ] ||
  fail "the title line is not 127 whole characters"

stop
[ "$(tr -d '\r' < "$ini" | sed -n 's/^Template File Name=//p')" = "$saved" ] ||
  fail "the desk did not take the editor's file by its whole path"

# The next start: the editor shows the set saved elsewhere.
start
open_editor template-editor-next-start.png
[ "$(strip template-editor-next-start.png)" = "$shown" ] ||
  fail "at the next start the preview shows $(strip template-editor-next-start.png), not $shown"
chord ctrl q
for _ in $(seq 200); do [ -z "$(editor)" ] && break; sleep 0.05; done
stop
echo "1 passed, 0 failed"
