#!/usr/bin/env bash
# The real program where its data directory fails it, used as a person (or a logout)
# would:
#   second-copy   a second copy started on a data directory in use says so and ends,
#                 without touching the directory
#   unlockable    a directory at the lock file's name: the start says why it cannot use
#                 the data directory and ends, without touching it
#   signal        a SIGTERM that comes while a start-up message is open still saves
#   full-disk     with the data directory's disk full (a small tmpfs; skipped where it
#                 cannot be mounted) the start and the exit say so and keep running, and
#                 once there is room again the exit saves every note
#   backup-directories
#                 with directories planted at ZELPA.BK1 and ZELPA.BK4, a SIGTERM saves
#                 the index, says once that it skipped them, and ends once answered;
#                 a second SIGTERM ends that message and the program
# Usage: failing_data_directory.sh <zelpa> <fixture data dir> <screenshot dir> <scenario>
set -euo pipefail
zelpa=$1
fixtures=$2
out=$3
scenario=$4
mkdir -p "$out"
# shellcheck source=virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"

mkdir -p "$work/config/zelpa" "$work/runtime"
chmod 700 "$work/runtime"
settings() {
  printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=600\r\nIcon Y=400\r\n' "$1" \
    > "$work/config/zelpa/ZELPA.INI"
}
# Without a session bus (whatever the caller has), so that a second copy cannot ask the
# first one to show its desk and says the directory is in use (scripting.sh has the bus).
start() {
  XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus "$zelpa" > "$work/zelpa-$1.log" 2>&1 &
}
# Visible windows of the program, and the first one with this exact title.
titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true; }
wait_titled() {
  local w
  for _ in $(seq 200); do
    w=$(titled "$1")
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.05
  done
  fail "no window titled $1 came up"
}
# Presses Return in a window, as a person answering a message box does.
answer() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.1
  xdotool keydown Return
  xdotool keyup Return
}
wait_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  fail "zelpa did not end: $2"
}
# A desk window is 35 x 57: anything larger is a message.
desk_only() {
  local w
  for w in $(xdotool search --onlyvisible --class zelpa 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -le 40 ] || return 1
  done
  return 0
}

case $scenario in
second-copy)
  data=$work/data
  mkdir -p "$data"
  settings "$data"
  cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
  start first
  first=$!
  stop_on_exit "$first"
  for _ in $(seq 200); do [ "$(windows)" -ge 1 ] && break; sleep 0.05; done
  [ "$(windows)" -ge 1 ] || fail "the first copy did not show its desk"
  sleep 0.3
  before=$(cd "$data" && ls -A | sort && cat ZELPA.DAT | md5sum)
  start second
  second=$!
  stop_on_exit "$second"
  box=$(wait_titled "警告")
  sleep 0.3
  import -window root "$out/second-copy.png"
  kill -0 "$second" 2>/dev/null || fail "the second copy ended before its message was read"
  answer "$box"
  wait_end "$second" "the second copy stayed after its message"
  wait "$second" || fail "the second copy ended with an error"
  ended "$second"
  [ "$(cd "$data" && ls -A | sort && cat ZELPA.DAT | md5sum)" = "$before" ] ||
    fail "the second copy changed the data directory"
  kill -0 "$first" 2>/dev/null || fail "the first copy ended"
  kill -TERM "$first"
  wait_end "$first" "after SIGTERM"
  wait "$first" || fail "the first copy ended with an error"
  ended "$first"
  ;;
unlockable)
  data=$work/data
  mkdir -p "$data/ZELPA.LCK"
  settings "$data"
  cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
  printf 'left by a run that ended\r\n' > "$data/ZEL_1.TMP"
  before=$(cd "$data" && ls -A | sort && cat ZELPA.DAT ZEL_1.TMP | md5sum)
  start unlockable
  app=$!
  stop_on_exit "$app"
  box=$(wait_titled "警告")
  sleep 0.3
  import -window root "$out/unlockable.png"
  kill -0 "$app" 2>/dev/null || fail "zelpa ended before its message was read"
  answer "$box"
  wait_end "$app" "after the message"
  wait "$app" || fail "zelpa ended with an error"
  ended "$app"
  [ "$(cd "$data" && ls -A | sort && cat ZELPA.DAT ZEL_1.TMP | md5sum)" = "$before" ] ||
    fail "the refused start changed the data directory"
  ;;
signal)
  data=$work/data
  mkdir -p "$data"
  settings "$data"
  cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
  # Left by a run that did not end: the start says it takes this text for note 1.
  printf 'left by a killed run\r\n' > "$data/ZEL_1.TMP"
  start signal
  app=$!
  stop_on_exit "$app"
  wait_titled "Zelpa" > /dev/null
  sleep 0.3
  import -window root "$out/signal-start-message.png"
  kill -TERM "$app"
  wait_end "$app" "SIGTERM during the start-up message"
  wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa-signal.log")"
  ended "$app"
  grep -a -q $'^left by a killed run\r$' "$data/ZELPA.DAT" || fail "note 1's text was not saved"
  [ -e "$data/ZEL_1.TMP" ] && fail "the work file was left behind"
  [ -e "$data/ZELPA.BK1" ] || fail "the index's earlier text has no backup"
  ;;
full-disk)
  data=$work/full
  mkdir -p "$data"
  mount -t tmpfs -o size=256k tmpfs "$data" 2>/dev/null || { echo "cannot mount a tmpfs here"; exit 77; }
  # The program goes first, so that nothing holds the file system when it is unmounted.
  unmount_full() {
    local pid
    for pid in "${stop_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.3
    umount "$data" 2>/dev/null || umount -l "$data" 2>/dev/null || true
    cleanup
  }
  trap unmount_full EXIT
  settings "$data"
  cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
  # Fills the disk: the texts cannot even be spread into their work files.
  dd if=/dev/zero of="$data/filler" bs=4k 2>/dev/null || true
  start full
  app=$!
  stop_on_exit "$app"
  shots=0
  for _ in $(seq 200); do
    kill -0 "$app" 2>/dev/null || fail "zelpa ended at start on a full disk: $(cat "$work/zelpa-full.log")"
    [ "$(windows)" -ge 1 ] && desk_only && break
    w=$(xdotool search --onlyvisible --class zelpa 2>/dev/null | tail -n1 || true)
    if [ -n "$w" ] && ! desk_only; then
      sleep 0.3
      shots=$((shots + 1))
      import -window root "$out/full-disk-start-$shots.png"
      answer "$w"
    fi
    sleep 0.1
  done
  desk_only && [ "$(windows)" -ge 1 ] || fail "the desk did not come up after the messages"
  [ "$shots" -ge 1 ] || fail "the full disk was not reported at start"
  # The exit cannot save: it says so, and the program stays.
  kill -TERM "$app"
  w=$(wait_titled "Zelpa")
  sleep 0.3
  import -window root "$out/full-disk-exit.png"
  answer "$w"
  sleep 0.5
  kill -0 "$app" 2>/dev/null || fail "zelpa ended though it could not save"
  cmp -s "$fixtures/store/sample.DAT" "$data/ZELPA.DAT" || fail "the old index was changed"
  # With room again, the next exit saves everything.
  rm -f "$data/filler"
  kill -TERM "$app"
  wait_end "$app" "SIGTERM once there was room"
  wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa-full.log")"
  ended "$app"
  grep -a -q "$(printf '\x89\xef\x8b\x63\x82\xcc\x83\x81\x83\x82')" "$data/ZELPA.DAT" ||
    fail "note 1 lost its text"
  ls "$data"/ZEL_*.TMP >/dev/null 2>&1 && fail "work files were left behind"
  ;;
backup-directories)
  data=$work/data
  mkdir -p "$data/ZELPA.BK1" "$data/ZELPA.BK4"
  printf 'the user\x27s\r\n' > "$data/ZELPA.BK1/kept"
  printf 'the user\x27s\r\n' > "$data/ZELPA.BK4/kept"
  printf 'generation 2\r\n' > "$data/ZELPA.BK2"
  printf 'generation 3\r\n' > "$data/ZELPA.BK3"
  settings "$data"
  cp "$fixtures/store/sample.DAT" "$data/ZELPA.DAT"
  for run in answered signalled; do
    start "$run"
    app=$!
    stop_on_exit "$app"
    wait_windows 1
    desk_only || fail "a message came up at the start"
    kill -TERM "$app"
    box=$(wait_titled "Zelpa")
    sleep 0.3
    import -window root "$out/backup-directories-$run.png"
    [ "$(xdotool search --onlyvisible --name '^Zelpa$' 2>/dev/null | wc -l)" -eq 1 ] ||
      fail "the skipped backups were not said once"
    if [ "$run" = answered ]; then
      answer "$box"
    else
      kill -TERM "$app"  # nobody answers: a second signal ends the message
    fi
    wait_end "$app" "after the skipped backups were said ($run)"
    wait "$app" || fail "zelpa ended with an error: $(cat "$work/zelpa-$run.log")"
    ended "$app"
    if [ "$run" = answered ]; then
      # The old index went to the first free name, the generations past the directories.
      cmp -s "$fixtures/store/sample.DAT" "$data/ZELPA.BK2" || fail "ZELPA.BK2 is not the old index"
      [ "$(cat "$data/ZELPA.BK3")" = $'generation 2\r' ] || fail "ZELPA.BK3 is not generation 2"
      [ "$(cat "$data/ZELPA.BK5")" = $'generation 3\r' ] || fail "ZELPA.BK5 is not generation 3"
    fi
  done
  for g in 1 4; do
    [ -d "$data/ZELPA.BK$g" ] && [ -f "$data/ZELPA.BK$g/kept" ] || fail "ZELPA.BK$g was touched"
  done
  head -c 19 "$data/ZELPA.DAT" | grep -q '^Zelpa.exe  ver.1.14' || fail "the index was not saved"
  ls -A "$data" | grep -q '^\.' && fail "temporary files were left: $(ls -A "$data")"
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "1 passed, 0 failed"
