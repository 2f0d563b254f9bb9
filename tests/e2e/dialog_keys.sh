#!/usr/bin/env bash
# The dialogs under openbox, through real X input: Escape (pressed and released as
# separate steps) closes the data-transfer dialog and the template editor; a dialog of the
# small kind (the colour sets, Qt's title input) keeps its size when its title bar is double-clicked, which
# openbox takes as the request to maximise, and Escape then closes it too.
# Usage: dialog_keys.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
export LC_ALL=C.UTF-8  # window names are matched as UTF-8
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"
for tool in openbox xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
openbox --sm-disable > "$work/openbox.log" 2>&1 &
stop_on_exit $!
for _ in $(seq 200); do xdotool search --class openbox >/dev/null 2>&1 && break; sleep 0.05; done
xdotool search --class openbox >/dev/null 2>&1 || fail "openbox did not start"

data=$work/data
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\n' "$data" \
  > "$work/config/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"

press() { xdotool keydown "$1" keyup "$1"; }
named() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1 || true; }
wait_named() {  # wait_named TITLE WHAT
  for _ in $(seq 200); do [ -n "$(named "$1")" ] && return 0; sleep 0.05; done
  import -window root "$out/dialog-keys-failed.png"
  fail "$2 did not appear"
}
wait_gone() {  # wait_gone TITLE WHAT
  for _ in $(seq 100); do [ -z "$(named "$1")" ] && return 0; sleep 0.05; done
  import -window root "$out/dialog-keys-failed.png"
  fail "$2 did not close with Escape"
}
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
keeps_size() {  # keeps_size TITLE WHAT SHOT: a double-click on the title bar maximises nothing
  local win before after
  win=$(named "$1")
  before=$(size_of "$win")
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # The middle of the title bar, a little above the window's inside.
  xdotool mousemove $((X + WIDTH / 2)) $((Y - 8)) click --repeat 2 --delay 80 1
  sleep 0.8
  import -window root "$out/dialog-keys-maximise-$3.png"
  after=$(size_of "$win")
  [ "$after" = "$before" ] || fail "$2 went from $before to $after when asked to maximise"
  xprop -id "$win" _NET_WM_ALLOWED_ACTIONS > "$work/actions.txt"
  if grep -q MAXIMIZE "$work/actions.txt"; then
    fail "openbox offers to maximise $2: $(cat "$work/actions.txt")"
  fi
}
desk_menu() {  # desk_menu KEY...: the desk's menu by its accelerator letters
  xdotool mousemove 617 418 click 3
  sleep 0.5
  for k in "$@"; do press "$k"; sleep 0.3; done
}

XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
  "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
for _ in $(seq 400); do
  [ -n "$(xdotool search --onlyvisible --class zelpa 2>/dev/null)" ] && break
  sleep 0.05
done
sleep 0.5

transfer=$(printf '\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf\xe8\xbb\xa2\xe9\x80\x81')  # "データ転送"
desk_menu t
wait_named "$transfer" "the data-transfer dialog"
sleep 0.3
import -window root "$out/dialog-keys-transfer.png"
press Escape
wait_gone "$transfer" "the data-transfer dialog"

editor=$(printf '\xe3\x83\x86\xe3\x83\xb3\xe3\x83\x97\xe3\x83\xac')  # "テンプレ"
desk_menu o k
wait_named "$editor" "the template editor"
sleep 0.3
import -window root "$out/dialog-keys-editor.png"
# The title input (編集(&E), タイトル修正(&N)), one of Qt's own small dialogs.
xdotool keydown alt keydown e keyup e keyup alt
sleep 0.3
press n
title_input=$(printf '\xe3\x82\xbf\xe3\x82\xa4\xe3\x83\x88\xe3\x83\xab\xe4\xbf\xae\xe6\xad\xa3')  # "タイトル修正"
wait_named "$title_input" "the title input"
keeps_size "$title_input" "the title input" title-input
press Escape
wait_gone "$title_input" "the title input"
press Escape
wait_gone "$editor" "the template editor"

colours=$(printf '\xe8\x89\xb2\xe8\xa8\xad\xe5\xae\x9a')  # "色設定"
desk_menu o c
wait_named "$colours" "the colour-set dialog"
sleep 0.3
keeps_size "$colours" "the colour-set dialog" colours
press Escape
wait_gone "$colours" "the colour-set dialog"

kill -TERM "$app"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
echo "1 passed, 0 failed"
