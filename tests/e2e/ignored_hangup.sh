#!/usr/bin/env bash
# The real program started with the hangup signal ignored, as nohup starts it: it keeps
# that ignore, so a SIGHUP (the terminal closing) leaves it running, and a SIGTERM still
# saves and ends it. Started the ordinary way, a SIGHUP ends it as a logout does.
# Usage: ignored_hangup.sh <zelpa> <fixture data dir>
set -euo pipefail
zelpa=$1
fixtures=$2
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

data=$work/data
mkdir -p "$work/config/zelpa" "$work/runtime" "$data"
chmod 700 "$work/runtime"
printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\n' "$data" \
  > "$work/config/zelpa/ZELPA.INI"
cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
run() {
  XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    "$@" > "$work/zelpa.log" 2>&1 &
}
wait_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  fail "zelpa did not end: $2"
}
# Whether the process ignores SIGHUP (bit 0 of its ignored-signal mask).
ignores_hangup() {
  local mask
  mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status")
  (( (16#$mask & 1) == 1 ))
}

# Started as nohup starts it: the ignore is inherited through exec.
run bash -c 'trap "" HUP; exec "$0"' "$zelpa"
app=$!
stop_on_exit "$app"
wait_windows 1
ignores_hangup "$app" || fail "the program replaced the inherited ignore of SIGHUP"
kill -HUP "$app"
sleep 1
kill -0 "$app" 2>/dev/null || fail "a SIGHUP ended the program started with it ignored"
[ "$(windows)" -ge 1 ] || fail "the desk went after SIGHUP"
kill -TERM "$app"
wait_end "$app" "after SIGTERM"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"

# Started the ordinary way, a hangup saves and ends it.
run "$zelpa"
app=$!
stop_on_exit "$app"
wait_windows 1
ignores_hangup "$app" && fail "the program ignores SIGHUP though started without"
kill -HUP "$app"
wait_end "$app" "after SIGHUP"
wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa.log")"
ended "$app"
echo "1 passed, 0 failed"
