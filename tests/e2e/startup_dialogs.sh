#!/usr/bin/env bash
# A first start on a small screen, as a new user meets it, then the desk's dialogs by
# mouse and keys: the data directory typed in and made on request, the desk's icon on
# the desk's own colour, a new note beside the desk, Escape leaving the exit
# confirmation and the About box, the help file missing and then shown beside the desk,
# and the clock form answering the mouse. Window titles are read from _NET_WM_NAME.
# Usage: startup_dialogs.sh <zelpa> <output dir for screenshots> [openbox]
# With "openbox" the same runs under that window manager.
set -euo pipefail
zelpa=$1
out=$2
wm=${3:-}
mkdir -p "$out"
# The virtual display of virtual_display.sh, but 640 x 480: where message boxes are
# narrowest and the help window must shrink to fit.
screen=640x480x24
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/zelpa.log" ] && sed "s/^/zelpa: /" "$work/zelpa.log" >&2
  exit 1
}
if [ "$wm" = openbox ]; then
  command -v openbox >/dev/null || { echo "openbox is not installed"; exit 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  stop_on_exit $!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
  # The manager's check window comes before it manages windows: let it settle.
  sleep 1
fi

# The program beside its template file, without its help page at first.
mkdir -p "$work/prog" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$zelpa" "$work/prog/zelpa"
cp "$(dirname "$zelpa")/DEFAULT.TPL" "$work/prog/"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
# A locale that is not Japanese: Qt's own buttons must still be.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# The id of the visible window titled exactly $1 (empty when none).
titled() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    if xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -q "= \"$1\"\$"; then echo "$w"; return; fi
  done
}
wait_titled() {
  local w=
  for _ in $(seq 200); do w=$(titled "$1"); [ -n "$w" ] && { echo "$w"; return; }; sleep 0.05; done
  import -window root "$out/failed.png" || true
  fail "no window titled $1 (the screen is in failed.png)"
}
gone() {
  for _ in $(seq 200); do [ -z "$(titled "$1")" ] && return 0; sleep 0.05; done
  fail "the window titled $1 stayed"
}
geometry() { xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | paste -sd' '; }
menu() {  # right-click on the desk, then the item's accelerator
  xdotool mousemove "$1" "$2" click 3
  sleep 0.4
  xdotool key "$3"
}

(cd "$work" && exec "$work/prog/zelpa") > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"

# The first question, titled exactly, with Japanese buttons.
q=$(wait_titled "確認")
sleep 0.3
import -window root "$out/first-question.png"
xdotool key n   # いいえ(N)
w=$(wait_titled "ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ")
sleep 0.3
import -window root "$out/directory-prompt.png"
# A directory that does not exist, typed relative to where the program started.
xdotool key ctrl+a
xdotool type --delay 10 "my notes"
xdotool key Return
wait_titled "確認" > /dev/null
sleep 0.3
import -window root "$out/create-question.png"
xdotool key Return   # はい: the default
wait_titled "警告" > /dev/null
xdotool key Return   # the new index
wait_windows 1
[ -d "$work/my notes" ] || fail "the typed directory was not made"
[ -f "$work/my notes/ZELPA.DAT" ] || fail "the store is not in the typed directory"
sleep 0.5
import -window root "$out/desk.png"
# The desk at (0, 0): the icon's background is the desk's colour, as under the title.
[ "$(pixel "$out/desk.png" 2 2)" = "$(pixel "$out/desk.png" 2 54)" ] ||
  fail "the icon is not drawn on the desk's colour"

# A new note opens beside the desk, not over it.
xdotool mousemove 17 18 click --repeat 2 --delay 80 1
wait_windows 2
sleep 0.3
placed=no
for w in $(xdotool search --onlyvisible --class zelpa); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ "$WIDTH" = 180 ] && [ "$HEIGHT" = 60 ] || continue
  [ "$X" -ge 35 ] || fail "the new note covers the desk: $(geometry "$w")"
  placed=yes
done
[ "$placed" = yes ] || fail "no 180 x 60 note on the screen"

# Escape leaves the exit confirmation; the program goes on.
menu 17 18 q
wait_titled "終了確認" > /dev/null
sleep 0.3
import -window root "$out/exit-confirmation.png"
xdotool key Escape
gone "終了確認"
kill -0 "$app" 2>/dev/null || fail "Escape ended the program"

# Escape closes the About box.
menu 17 18 i
wait_titled "バージョン情報" > /dev/null
sleep 0.3
import -window root "$out/about.png"
xdotool key Escape
gone "バージョン情報"

# The external-software dialog's browse: a Japanese file dialog for programs; a name
# that does not exist is asked about (Yes takes it, nothing is made); Escape on a
# focused button leaves the dialog.
menu 17 18 o
sleep 0.3
xdotool key o
soft=$(wait_titled "外部ソフト設定")
sleep 0.3
xdotool mousemove --window "$soft" $((8 + 360 + 30)) $((8 + 26 + 12)) click 1   # 参照 of Ctrl+E
wait_titled "テキストエディタの設定 <CTRL + E>" > /dev/null
sleep 0.5
import -window root "$out/browse.png"
xdotool type --delay 10 "$work/prog/not-yet"
xdotool key Return
wait_titled "確認" > /dev/null
sleep 0.3
import -window root "$out/browse-missing.png"
xdotool key y
gone "テキストエディタの設定 <CTRL + E>"
[ -e "$work/prog/not-yet" ] && fail "the browse made the file"
sleep 0.3
import -window root "$out/software.png"
xdotool key Escape
gone "外部ソフト設定"

# The help file missing: said so; then present: a window that fits the screen.
menu 17 18 h
wait_titled "Zelpa ヘルプ" > /dev/null
sleep 0.3
import -window root "$out/help-missing.png"
xdotool key Return
gone "Zelpa ヘルプ"
cp "$(dirname "$zelpa")/zelpa.hlp" "$work/prog/"
menu 17 18 h
help=$(wait_titled "Zelpa ヘルプ")
sleep 0.5
import -window root "$out/help.png"
eval "$(xdotool getwindowgeometry --shell "$help")"
[ "$X" -ge 35 ] && [ $((X + WIDTH)) -le 640 ] && [ $((Y + HEIGHT)) -le 480 ] ||
  fail "the help window is not on the screen beside the desk: $(geometry "$help")"

# Exit by the menu, confirmed with Enter.
menu 17 18 q
wait_titled "終了確認" > /dev/null
xdotool key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end"
grep -a -q "^Zelpa Dir=$work/my notes/"$'\r'"\$" "$work/config/zelpa/ZELPA.INI" ||
  fail "the data directory is not stored whole with its /: $(grep -a 'Zelpa Dir' "$work/config/zelpa/ZELPA.INI")"

# The clock form: the clock and the percentage answer the mouse as the icon does.
sed -i -e 's/^Icon Form=.*/Icon Form=1\r/' -e 's/^Icon X=.*/Icon X=200\r/' \
  -e 's/^Icon Y=.*/Icon Y=200\r/' -e 's/^No. PopUp=.*/No. PopUp=1\r/' \
  "$work/config/zelpa/ZELPA.INI"
"$work/prog/zelpa" > "$work/zelpa2.log" 2>&1 &
app=$!
stop_on_exit "$app"
wait_windows 1
sleep 1.5
import -window root "$out/clock.png"
xdotool mousemove 217 228 click --repeat 2 --delay 80 1   # on the percentage
wait_windows 2   # note 1, where it was left at (39, 0)
sleep 0.5
xdotool mousemove 217 228 click --repeat 2 --delay 80 1
wait_windows 3   # note 2, beside the desk, active
sleep 0.5
# Note 1's number hint shows although note 2 is the active window.
xdotool mousemove 150 30
sleep 0.2
xdotool mousemove 152 31
for _ in $(seq 60); do [ "$(windows)" -ge 4 ] && break; sleep 0.05; done
import -window root "$out/inactive-hint.png"
[ "$(windows)" -ge 4 ] || fail "no hint over the inactive note"
xdotool mousemove 217 208 click 3                          # on the clock
sleep 0.5
import -window root "$out/clock-menu.png"
xdotool key q
wait_titled "終了確認" > /dev/null
xdotool key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end from the clock's menu"
echo "1 passed, 0 failed"
