#!/usr/bin/env bash
# What a screen reader sees of the real program: on a session bus and a virtual display of
# the test's own, with Qt's accessibility on, the tree over the accessibility bus names
# every window and every control a person acts on, for the desk with a resumed note, a
# pasted note with its menu open, the desk menu, the About box, the exit confirmation, the
# note-number dialog, the external-software dialog, the data-transfer and colour-set
# dialogs, the template editor, Qt's font dialog, the send dialog, the arrange toolbar
# with its keyword dialog, and the help window. Every showing window and control is
# looked at, not only those a person acts on (tests/e2e/atspi.py nameless). The menus and dialogs are opened
# with real X input; a menu item is run and the dialogs are closed through their
# accessible actions, as a screen reader's user does. The places to click come from the
# accessibility tree, not from guessed coordinates.
# Skipped (exit code 77) only where the accessibility bus or its Python client is missing.
# Usage: accessibility.sh <zelpa> <fixture data dir> <output dir for screenshots>
set -euo pipefail
# shellcheck source=accessibility_bus.sh
. "$(dirname "$0")/accessibility_bus.sh" "$@"
zelpa=$1
fixtures=$2
out=$3
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

own_runtime_for_the_bus
# Note 1 of the fixture ("会議のメモ" on its first line) is resumed; the desk is at (600, 400).
data=$work/data
mkdir -p "$data"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\nResume=1\r\n' "$data" \
  > "$XDG_CONFIG_HOME/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
printf '1\r\n' > "$data/ZEL_AUTO.DAT"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"

shot() { import -window root "$out/$1.png"; }
all_named() {  # all_named WHAT
  "$atspi" nameless || { shot "failed"; fail "$1: a window or control has no name"; }
}
chord() { xdotool keydown "$1" keydown "$2" keyup "$2" keyup "$1"; }
# Closes a dialog through a button's accessible action, as a screen reader's user does.
close_with() {  # close_with DIALOG BUTTON
  "$atspi" press "push button" "$2" || fail "$1: the $2 button did not take its action"
  for _ in $(seq 100); do "$atspi" wait dialog "$1" 0 > /dev/null 2>&1 || return 0; sleep 0.05; done
  fail "$1 did not close with its $2 button"
}

# ---- the desk and the resumed note: the note is "付箋 1" and its first line
expect frame "Zelpa"
expect frame "付箋 1 会議のメモ"
expect text "付箋 1"
expect image "付箋の台紙"
all_named "the desk and a resumed note"
shot desk

# ---- a pasted note: its name follows the first line typed into it
read -r x y < <(centre image "付箋の台紙")
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
expect text "付箋 2"
expect frame "付箋 2"
read -r x y < <(centre text "付箋 2")
xdotool mousemove "$x" "$y" click 1
sleep 0.2
xdotool type --delay 20 "shopping"
xdotool key Return
xdotool type --delay 20 "milk"
expect frame "付箋 2 shopping"
all_named "a pasted note"

# ---- the note's menu and the desk's, with their submenus
"$atspi" menu -- xdotool mousemove "$x" "$y" click 3 > "$work/note-menu.txt" ||
  { cat "$work/note-menu.txt"; fail "the note menu, or an item of it, has no name"; }
grep -q "popup menu '付箋 2 shopping のメニュー'" "$work/note-menu.txt" ||
  fail "the note menu is not named after its note: $(head -n1 "$work/note-menu.txt")"
grep -q "menu item '付箋を貼る(N)" "$work/note-menu.txt" || fail "the note menu's items are not read out"
shot note-menu
xdotool key Escape
# An item run through its accessible action does what a click on it does: a new note.
"$atspi" menu "付箋を貼る*" -- xdotool mousemove "$x" "$y" click 3 ||
  fail "the note menu's 付箋を貼る could not be run through its action"
expect frame "付箋 3"
read -r dx dy < <(centre image "付箋の台紙")
"$atspi" menu -- xdotool mousemove "$dx" "$dy" click 3 > "$work/desk-menu.txt" ||
  { cat "$work/desk-menu.txt"; fail "the desk menu, or an item of it, has no name"; }
grep -q "popup menu 'Zelpa のメニュー'" "$work/desk-menu.txt" || fail "the desk menu has no name of its own"
# Options, then the external-software dialog, by their accelerator letters.
xdotool key o
sleep 0.3
xdotool key o
expect dialog "外部ソフト設定"
expect text "テキストエディタ Ctrl +E"
expect text "画面キャプチャソフト Ctrl +K"
all_named "the external-software dialog"
shot software
close_with "外部ソフト設定" "ｷｬﾝｾﾙ"

# ---- the dialogs a note's keys open: About (Alt+I), exit (Alt+Q), note number (Ctrl+B)
xdotool mousemove "$x" "$y" click 1
sleep 0.2
chord alt i
expect dialog "バージョン情報"
all_named "the About box"
shot about
close_with "バージョン情報" "OK"

xdotool mousemove "$x" "$y" click 1
sleep 0.2
chord alt q
expect dialog "終了確認"
all_named "the exit confirmation"
shot exit
close_with "終了確認" "ｷｬﾝｾﾙ"
kill -0 "$app" || fail "the exit confirmation's Cancel ended the program"

xdotool mousemove "$x" "$y" click 1
sleep 0.2
chord ctrl b
expect dialog "付箋番号指定"
expect text "貼り付ける付箋の番号"
all_named "the note-number dialog"
shot number
close_with "付箋番号指定" "ｷｬﾝｾﾙ"

# ---- the desk's dialogs by the menu's accelerator letters: data transfer, colour sets,
# the template editor and Qt's font dialog
desk_dialog() {  # desk_dialog ROLE TITLE KEYS...
  local what=$1 title=$2
  shift 2
  read -r dx dy < <(centre image "付箋の台紙")
  xdotool mousemove "$dx" "$dy" click 3
  sleep 0.5
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
  expect "$what" "$title"
}
escape_closes() {  # escape_closes ROLE TITLE
  xdotool keydown Escape keyup Escape
  for _ in $(seq 100); do "$atspi" wait "$1" "$2" 0 > /dev/null 2>&1 || return 0; sleep 0.05; done
  fail "$2 did not close with Escape"
}
desk_dialog dialog "データ転送" t
expect "radio button" "上書き"
expect "radio button" "新しい時刻のみ"
all_named "the data-transfer dialog"
shot transfer
close_with "データ転送" "中止"

desk_dialog dialog "色設定・色ｾｯﾄ選択" o c
expect "push button" "色No.1 の色変更"
expect "push button" "色No.4 の色変更"
all_named "the colour-set dialog"
shot colour-sets
close_with "色設定・色ｾｯﾄ選択" "ｷｬﾝｾﾙ"

desk_dialog dialog "テンプレート選択・編集" o k
all_named "the template editor"
shot template-editor
# The title input, Qt's own small dialog: 編集(&E), タイトル修正(&N).
chord alt e
sleep 0.3
xdotool key n
expect dialog "タイトル修正"
all_named "the title input"
shot title-input
escape_closes dialog "タイトル修正"
escape_closes dialog "テンプレート選択・編集"

desk_dialog dialog "*" o f
sleep 0.5
all_named "the font dialog"
shot font-dialog
escape_closes dialog "*"

# ---- a note's windows: the send dialog (Ctrl+F), the arrange toolbar (Alt+A) with its
# keyword dialog, and the help (Alt+H)
xdotool mousemove "$x" "$y" click 1
sleep 0.2
chord ctrl f
expect dialog "データ送信"
expect list "同報送信先リスト"
all_named "the send dialog"
shot send
close_with "データ送信" "終了*"

xdotool mousemove "$x" "$y" click 1
sleep 0.2
chord alt a
expect frame "整列ツールバー"
expect "radio button" "付箋番号でソート（昇順）"
"$atspi" tree > "$work/toolbar-tree.txt"
grep -q "radio button '付箋番号でソート（昇順）'.*checked" "$work/toolbar-tree.txt" ||
  fail "the pressed sort button is not read as pressed"
all_named "the arrange toolbar"
shot toolbar
read -r kx ky < <(centre "radio button" "ｷｰﾜｰﾄﾞを含む付箋を前に")
xdotool mousemove "$kx" "$ky" click 1
expect dialog "キーワード で ピックアップ"
expect "combo box" "キーワード文字列"
all_named "the keyword dialog"
shot keyword
close_with "キーワード で ピックアップ" "ｷｬﾝｾﾙ"

# The tiling moved the note: its text area is found again.
read -r x y < <(centre text "付箋 2")
xdotool mousemove "$x" "$y" click 1
sleep 0.2
chord alt h
expect frame "Zelpa ヘルプ"
expect label "ヘルプの本文"
all_named "the help window"
shot help

kill -TERM "$app"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
echo "1 passed, 0 failed"
