#!/usr/bin/env bash
# Every key command of a note and the note menu's shortcuts, pressed through the X server
# as a person does: each chord as separate key downs and ups, in both release orders (the
# key first, and the modifier first as a quick chord often does). The effects are read
# from what the X server shows (window geometry, windows shown, screen pixels) and from
# the index the program writes when SIGTERM ends it.
# Usage: key_commands.sh <zelpa> <output dir for screenshots> [openbox]
set -euo pipefail
zelpa=$1
out=$2
wm=${3:-none}
export LC_ALL=C.UTF-8  # window names are matched as UTF-8
mkdir -p "$out"
# Each wait below is a polled condition: a failure says what was not seen.
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

if [ "$wm" = openbox ]; then
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  stop_on_exit $!
  # Openbox is up once its own window is there.
  for _ in $(seq 200); do xdotool search --class openbox >/dev/null 2>&1 && break; sleep 0.05; done
  xdotool search --class openbox >/dev/null 2>&1 || fail "openbox did not start"
fi

data="$work/data"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
# The first colour set holds four colours of its own, so that each Ctrl+n is checked
# against the colour the set gives it (&HBBGGRR& in the file, #RRGGBB on the screen).
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nColor Set=0\r\n' "$data" \
  > "$work/config/zelpa/ZELPA.INI"
printf 'Color Ex 01=&H4080C0&\r\nColor Ex 02=&H10E0A0&\r\nColor Ex 03=&HC02060&\r\nColor Ex 04=&H30C0F0&\r\n' \
  >> "$work/config/zelpa/ZELPA.INI"
declare -A set_colour=([1]='#C08040' [2]='#A0E010' [3]='#6020C0' [4]='#F0C030')

# ---- what the X server shows
visible() { xdotool search --onlyvisible --class zelpa 2>/dev/null | sort || true; }
named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true; }
shown() { visible | grep -qx "$1"; }
geom() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2}
    /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
until_true() {  # until_true WHAT COMMAND...: waits up to 10 seconds
  local what=$1
  shift
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  import -window root "$out/failed.png" 2>/dev/null || true
  for w in $(visible); do echo "window $w: $(geom "$w")"; done
  fail "$what"
}
size_is() { [ "$(geom "$1" | cut -d' ' -f3-)" = "$2" ]; }
gone() { ! shown "$1"; }
new_window() {  # the one visible window not in the list before
  comm -13 <(printf '%s\n' "$1") <(visible) | head -n1
}
has_name() { [ -n "$(named "$1")" ]; }
has_new() { [ -n "$(new_window "$1")" ]; }
below() { [ "$(geom "$1" | cut -d' ' -f2)" -ge "$2" ]; }  # a title bar may add to it
left_is() { [ "$(geom "$1" | cut -d' ' -f1)" = "$2" ]; }
focus_is() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
count_is() { [ "$(visible | wc -l)" -eq "$1" ]; }
screen_pixel() {  # X Y: the colour of that pixel of the screen now
  import -window root "$work/shot.png"
  pixel "$work/shot.png" "$1" "$2"
}

# ---- the keyboard
settle() { sleep 0.15; }
# chord MODIFIER KEY ORDER: ORDER "key" lets the key up first, "mod" the modifier.
chord() {
  if [ "$3" = key ]; then
    xdotool keydown "$1" keydown "$2" keyup "$2" keyup "$1"
  else
    xdotool keydown "$1" keydown "$2" keyup "$1" keyup "$2"
  fi
  settle
}
press() { xdotool keydown "$1" keyup "$1"; }
click_at() { xdotool mousemove "$1" "$2" click 1; settle; }

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
# A new data directory: the program says it makes a new store.
until_true "the new-store message did not show" has_name '警告'
xdotool windowfocus "$(named '警告')"
press Return
until_true "the desk did not show" count_is 1
desk=$(visible)

# ---- a note, pasted by a double-click on the desk: 180 x 60 beside the desk, moved to
# (0, 0) for what follows
xdotool mousemove 617 418 click --repeat 2 --delay 80 1
until_true "no note was pasted" count_is 2
note=$(new_window "$desk")
until_true "the note is not 180 x 60" size_is "$note" "180 60"
xdotool windowmove "$note" 0 0
settle
click_at 100 30

# Date and time: Ctrl+D inside "abcdef" loses no letter, and with "def" selected puts the
# date before it and keeps it; Ctrl+T appends the time, both orders each.
xdotool type --delay 20 abcdef
press Home; press Right; press Right; press Right
chord ctrl d key
xdotool keydown shift keydown End keyup End keyup shift
chord ctrl d mod
press End
chord ctrl t key
chord ctrl t mod
# Alt with a letter types nothing (Alt+B and Alt+K are no commands), in both orders.
chord alt b key
chord alt b mod
chord alt k key
chord alt k mod
import -window root "$out/date-time.png"

# ---- colours: Ctrl+1 to Ctrl+4 paint the note (its left strip shows the colour)
declare -A colour
order=key
for n in 1 2 3 4; do
  chord ctrl "$n" "$order"
  [ "$order" = key ] && order=mod || order=key
  sleep 0.1
  colour[$n]=$(screen_pixel 10 25)
done
import -window root "$out/colour-4.png"
for n in 1 2 3 4; do
  [ "${colour[$n]}" = "${set_colour[$n]}" ] ||
    fail "Ctrl+$n painted the note ${colour[$n]}, not the set's colour No. $n ${set_colour[$n]}"
done
# Ctrl with a keypad digit neither types it nor chooses a colour.
press Num_Lock
chord ctrl KP_1 key
chord ctrl KP_1 mod
press Num_Lock
[ "$(screen_pixel 10 25)" = "${colour[4]}" ] || fail "Ctrl+keypad 1 changed the note's colour"
chord ctrl 3 mod
[ "$(screen_pixel 10 25)" = "${colour[3]}" ] || fail "Ctrl+3 (Ctrl up first) did not give colour No. 3"

# ---- sizes, menu shortcuts taken on the key down
chord ctrl s key
until_true "Ctrl+S did not make the note S size" size_is "$note" "120 42"
chord ctrl l mod
until_true "Ctrl+L did not make the note L size" size_is "$note" "200 100"
chord ctrl m key
until_true "Ctrl+M did not make the note M size" size_is "$note" "180 60"
chord ctrl l key

# ---- a second note by Ctrl+N, moved aside; the clipboard commands in it
before=$(visible)
chord ctrl n mod
until_true "Ctrl+N pasted no note" count_is 3
second=$(new_window "$before")
xdotool windowmove "$second" 400 0
until_true "the second note did not move" left_is "$second" 400
click_at 500 30
xdotool type --delay 20 zzz
chord ctrl r key    # clear: the text goes to the clipboard
xdotool type --delay 20 y
chord ctrl v mod    # "yzzz"
xdotool keydown shift keydown Home keyup Home keyup shift
chord ctrl c key    # the clipboard holds "yzzz"
press End
chord ctrl v key    # "yzzzyzzz"
for _ in 1 2 3 4; do xdotool keydown shift keydown Left keyup Left keyup shift; done
chord ctrl x mod    # cuts the second "yzzz"
press Home
chord ctrl v key    # "yzzzyzzz" again, if the cut happened once
import -window root "$out/second-note.png"

# Ctrl+S here, then Ctrl+A: every note takes this one's size (the key table runs it
# again on the key up, with the same result).
chord ctrl s key
until_true "Ctrl+S did not make the second note S size" size_is "$second" "120 42"
chord ctrl a mod
until_true "Ctrl+A did not give the first note the second's size" size_is "$note" "120 42"
# From the second note, made L size: Ctrl+O gives every note its width, Ctrl+G its height.
chord ctrl l key
until_true "Ctrl+L did not make the second note L size" size_is "$second" "200 100"
chord ctrl o mod
until_true "Ctrl+O did not give the first note the second's width" size_is "$note" "200 42"
chord ctrl g key
until_true "Ctrl+G did not give the first note the second's height" size_is "$note" "200 100"
# Ctrl+B asks for a note number, Ctrl+Y whether to discard: both cancelled.
chord ctrl b mod
until_true "Ctrl+B asked for no number" has_name '付箋番号指定'
asked=$(named '付箋番号指定')
press Escape
until_true "the number dialog did not close" gone "$asked"
click_at 500 30
before=$(visible)
chord ctrl y key
until_true "Ctrl+Y asked nothing" has_new "$before"
asked=$(new_window "$before")
import -window root "$out/discard.png"
press Escape
until_true "the discard question did not close" gone "$asked"
shown "$second" || fail "a cancelled discard took the second note away"
click_at 500 30
# Ctrl+U peels the second note.
chord ctrl u key
until_true "Ctrl+U did not peel the second note" gone "$second"

# ---- Alt commands in the first note: About box, help, menu, exit confirmation
click_at 60 20
for order in key mod; do
  chord alt i "$order"
  until_true "Alt+I ($order up first) showed no About box" has_name 'バージョン情報'
  about=$(named 'バージョン情報')
  import -window root "$out/about-$order.png"
  press Return
  until_true "the About box did not close" gone "$about"
  click_at 60 20

  before=$(visible)
  chord alt z "$order"
  until_true "Alt+Z ($order up first) opened no menu" has_new "$before"
  import -window root "$out/menu-$order.png"
  press Escape
  until_true "the menu did not close" count_is "$(printf '%s\n' "$before" | wc -l)"
  click_at 60 20

  chord alt q "$order"
  until_true "Alt+Q ($order up first) asked nothing" has_name '終了確認'
  confirm=$(named '終了確認')
  import -window root "$out/exit-$order.png"
  press Escape
  until_true "the exit confirmation did not close" gone "$confirm"
  kill -0 "$app" || fail "Alt+Q then Cancel ended the program"
  click_at 60 20

  # The help window stays open; the second Alt+H brings it to the front again.
  focused_before=$(xdotool getwindowfocus)
  chord alt h "$order"
  until_true "Alt+H ($order up first) showed no help" has_name 'ヘルプ'
  help=$(named 'ヘルプ')
  until_true "Alt+H ($order up first) did not bring the help forward" focus_is "$help"
  [ "$focused_before" != "$help" ] || fail "the help window had the focus before Alt+H"
  import -window root "$out/help-$order.png"
  # Off the note and the desk, which it would cover.
  xdotool windowmove "$help" 0 150
  until_true "the help window did not move" below "$help" 150
  click_at 60 20
done

# ---- Ctrl+Q peels every note, in both orders
chord ctrl q key
until_true "Ctrl+Q did not peel the note" gone "$note"
before=$(visible)
xdotool mousemove 617 418 click --repeat 2 --delay 80 1
until_true "no note was pasted again" has_new "$before"
again=$(new_window "$before")
xdotool mousemove "$(($(geom "$again" | cut -d' ' -f1) + 60))" \
  "$(($(geom "$again" | cut -d' ' -f2) + 20))" click 1
settle
chord ctrl q mod
until_true "Ctrl+Q (Ctrl up first) did not peel the note" gone "$again"
import -window root "$out/peeled.png"

kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"

# ---- what the index holds
index=$data/ZELPA.DAT
block() {  # the lines of note N's block, without CR
  tr -d '\r' < "$index" | awk -v n="$1" '
    /^\(..\)HUSEN[0-9]+ =/ { on = ($0 ~ ("HUSEN" n " ")) ; next } on'
}
d='[0-9][0-9]/[0-9][0-9]/[0-9][0-9]'
t='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
block 1 | grep -q -x "abc $d  $d def $t  $t " ||
  fail "note 1's text is not abc, two dates, def and two times: $(block 1 | sed -n 3p)"
block 2 | grep -q -x 'yzzzyzzz' || fail "note 2's text is not yzzzyzzz: $(block 2 | sed -n 3p)"
# Colour No. 3 as stored: &HBBGGRR& (leading zeros left out) is the pixel #RRGGBB.
hex=$(block 1 | sed -n 's/^Color = &H\([0-9A-F]*\)&$/\1/p')
bgr=$(printf '%06X' "0x${hex:-0}")
stored="#${bgr:4:2}${bgr:2:2}${bgr:0:2}"
[ "$stored" = "${set_colour[3]}" ] ||
  fail "note 1's stored colour $stored is not the set's colour No. 3 ${set_colour[3]}"
cp "$index" "$out/ZELPA.DAT"
echo "1 passed, 0 failed ($wm)"
