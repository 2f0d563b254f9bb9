#!/usr/bin/env bash
# The colour-set dialog in the real program under a virtual display, reached as a person
# reaches it: a right click on the desk, then "オプション(&O)" and "色セット選択(&C)" by
# their accelerator keys. The Right arrow shows the third set, the second row's "色変更"
# opens the colour dialog (the dialog hides meanwhile), Enter takes its colour (black,
# the first time), a click on OK closes it, and the settings file then holds "Color Set" and the
# shown set's four colours, nothing of the other sets.
# Usage: colour_sets.sh <zelpa> <fixture data dir> <output dir for screenshots>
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

press() { xdotool keydown "$1" keyup "$1"; }
title=$(printf '\xe8\x89\xb2\xe8\xa8\xad\xe5\xae\x9a')  # "色設定", the start of the caption
dialog() { xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n1; }
wait_dialog() {
  for _ in $(seq 200); do [ -n "$(dialog)" ] && return 0; sleep 0.05; done
  fail "the colour-set dialog did not appear"
}
key_of() { tr -d '\r' < "$ini" | sed -n "s/^$1=//p"; }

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
import -window root "$out/colour-menu.png"
press c
wait_dialog
sleep 0.4
win=$(dialog)
import -window root "$out/colour-sets-opened.png"

press Right
press Right
sleep 0.2
import -window root "$out/colour-sets-third.png"

# "色変更" of the second row, by its place in the dialog's own window.
xdotool mousemove --window "$win" 216 72 click 1
for _ in $(seq 200); do [ -z "$(dialog)" ] && break; sleep 0.05; done
[ -z "$(dialog)" ] || fail "the dialog stayed on the screen during the colour choice"
sleep 0.5
import -window root "$out/colour-dialog.png"
press Return
wait_dialog
sleep 0.3
import -window root "$out/colour-sets-changed.png"
[ "$(key_of 'Color Set')" = "" ] || fail "something was stored before OK"
# The focus is on the button just used, which Enter would press again: OK by the mouse.
xdotool mousemove --window "$win" 96 211 click 1
for _ in $(seq 200); do [ -z "$(dialog)" ] && break; sleep 0.05; done
[ -z "$(dialog)" ] || fail "OK did not close the dialog"

[ "$(key_of 'Color Set')" = "2" ] || fail "Color Set is '$(key_of 'Color Set')', not 2"
[ "$(key_of 'Color Ex 21')" = "&HFFFFC0&" ] || fail "Color Ex 21 is $(key_of 'Color Ex 21')"
[ "$(key_of 'Color Ex 22')" = "&H000000&" ] || fail "Color Ex 22 is $(key_of 'Color Ex 22')"
[ "$(key_of 'Color Ex 23')" = "&HFFC0FF&" ] || fail "Color Ex 23 is $(key_of 'Color Ex 23')"
[ "$(key_of 'Color Ex 24')" = "&HC0FFC0&" ] || fail "Color Ex 24 is $(key_of 'Color Ex 24')"
grep -a -q 'Color Ex [01]' "$ini" && fail "the keys of another set were written"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
# The end of the program writes the current set again (black becomes its default).
[ "$(key_of 'Color Set')" = "2" ] || fail "the end of the program lost the colour set"
echo "1 passed, 0 failed"
