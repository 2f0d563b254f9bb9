#!/usr/bin/env bash
# A start whose stored data directory is gone (a deleted checkout, a share not mounted),
# on the real program as a person meets it: the program says the directory is missing and
# asks whether to choose another one. No ends the program at once; Yes brings the first
# start's questions, found over the accessibility bus, and the program's own directory is
# taken. The missing directory is never made.
# Skipped (exit code 77) only where the accessibility bus or its Python client is missing.
# Usage: missing_data_directory.sh <zelpa> <output dir for screenshots>
set -euo pipefail
# shellcheck source=accessibility_bus.sh
. "$(dirname "$0")/accessibility_bus.sh" "$@"
zelpa=$1
out=$2
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

own_runtime_for_the_bus
mkdir -p "$work/prog"
# The program beside its template file, as a checkout's build holds it.
cp "$zelpa" "$work/prog/zelpa"
cp "$(dirname "$zelpa")/DEFAULT.TPL" "$work/prog/"
gone=$work/unmounted/notes
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\n' "$gone" > "$XDG_CONFIG_HOME/zelpa/ZELPA.INI"

start() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$work/prog/zelpa" \
    > "$work/zelpa-$1.log" 2>&1 &
}
shot() { import -window root "$out/$1.png"; }
# Waits for a label that begins with $1; fails saying what the tree holds instead.
expect_text() {
  if ! "$atspi" wait label "$1*" 20 > /dev/null; then
    shot "failed"
    "$atspi" tree || true
    fail "no text beginning \"$1\" in the accessibility tree"
  fi
}
key() { xdotool keydown "$1" keyup "$1"; }
wait_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  fail "zelpa did not end: $2"
}
missing="ﾃﾞｨﾚｸﾄﾘ $gone/ がありません。"

# ---- No: the program ends at once, and makes nothing
start quit
app=$!
stop_on_exit "$app"
expect_text "$missing"
sleep 0.3
shot "missing-directory"
key n   # いいえ(N)
wait_end "$app" "after No"
wait "$app" || fail "zelpa ended with an error after No"
ended "$app"
[ -e "$work/unmounted" ] && fail "the missing directory was made"

# ---- Yes: the first start's questions, and the program's directory taken
start choose
app=$!
stop_on_exit "$app"
expect_text "$missing"
key y   # はい(Y)
expect_text "Zelpa のﾃﾞｨﾚｸﾄﾘは $work/prog/ でよろしいですか？"
sleep 0.3
shot "first-start-question"
key y
expect_text "ﾃﾞｰﾀ が無いので新規に作成します。"
key Return
wait_windows 1
"$atspi" wait frame "Zelpa" > /dev/null || fail "the desk did not come up"
[ -f "$work/prog/ZELPA.DAT" ] || fail "the store is not in the program's directory"
kill -TERM "$app"
wait_end "$app" "after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa-choose.log")"
ended "$app"
grep -a -q "^Zelpa Dir=$work/prog/"$'\r$' "$XDG_CONFIG_HOME/zelpa/ZELPA.INI" ||
  fail "the chosen directory was not stored"
[ -e "$work/unmounted" ] && fail "the missing directory was made"
echo "1 passed, 0 failed"
