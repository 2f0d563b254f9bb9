#!/usr/bin/env bash
# The real program started on Qt's offscreen platform with two screens side by side
# (1024 x 768 each), on settings and an index written where three were: the desk and a
# note stored on a third screen to the right, and a note on one to the left, come onto
# the nearest screen; a note on the second screen stays. The exit writes those places.
# Usage: screen_gone_at_start.sh <zelpa>
set -euo pipefail
zelpa=$1
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"
# shellcheck source=stored_places.sh
. "$(dirname "$0")/stored_places.sh"

cat > "$work/screens.json" << 'JSON'
{
  "screens": [
    {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
    {"name": "right", "x": 1024, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}
  ]
}
JSON
data="$work/data"
mkdir -p "$work/config/zelpa" "$data" "$work/runtime"
chmod 700 "$work/runtime"
ini=$work/config/zelpa/ZELPA.INI
write_settings "$ini" "$data" 2600 100
write_index "$data/ZELPA.DAT" 1:1500,300,180,60 2:2500,300,180,60 3:-900,100,180,60
printf '1\r\n2\r\n3\r\n' > "$data/ZEL_AUTO.DAT"

XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM="offscreen:configfile=$work/screens.json" "$zelpa" > "$work/zelpa.log" 2>&1 &
app=$!
stop_on_exit "$app"
# The store is loaded once the notes' texts are in their work files; an end asked for from
# then on waits until the start has resumed the notes.
for _ in $(seq 400); do [ -e "$data/ZEL_3.TMP" ] && break; sleep 0.05; done
[ -e "$data/ZEL_3.TMP" ] || fail "the program did not load the store"
kill -TERM "$app"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "zelpa did not end after SIGTERM"
wait "$app" || fail "zelpa ended with an error"
ended "$app"

[ "$(tr -d '\r' < "$data/ZEL_AUTO.DAT" | tr '\n' ' ')" = "1 2 3 " ] ||
  fail "the notes were not all on the screens at the end: $(tr -d '\r' < "$data/ZEL_AUTO.DAT")"
[ "$(setting "$ini" 'Icon X'),$(setting "$ini" 'Icon Y')" = 2013,100 ] ||
  fail "the desk's stored place is $(setting "$ini" 'Icon X'),$(setting "$ini" 'Icon Y')"
for expected in 1:1500,300,180,60 2:1868,300,180,60 3:0,100,180,60 4:10,20,180,60; do
  n=${expected%%:*}
  [ "$(stored_place "$data/ZELPA.DAT" "$n")" = "${expected#*:}" ] ||
    fail "note $n is stored at $(stored_place "$data/ZELPA.DAT" "$n"), not ${expected#*:}"
done
echo "1 passed, 0 failed"
