# Sourced by the end-to-end scripts: a work directory and a virtual display of their own,
# both gone when the script ends, whatever happens. The display is 1024 x 768 unless the
# script sets `screen` (WxHxD) before sourcing this.
#   work               the work directory
#   stop_on_exit PID   ends PID when the script ends
#   ended PID          PID has ended and been waited for: it is not ended again
#   fail MESSAGE       ends the script as failed
work=$(mktemp -d)
stop_pids=()
stop_on_exit() { stop_pids+=("$1"); }
ended() {
  local kept=() pid
  for pid in "${stop_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  stop_pids=("${kept[@]}")
}
cleanup() {
  local pid
  for pid in "${stop_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Xvfb picks a free display number itself (-displayfd). An X server that is ending
# elsewhere may still remove the socket of the number it gave up just after this one
# took it, so the display is asked for its size before it is used, and another one is
# started when it does not answer.
start_display() {
  local attempt pid
  for attempt in 1 2 3 4 5; do
    : > "$work/display"
    exec 3<> "$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    stop_on_exit "$pid"
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    exec 3>&-
    if [ -s "$work/display" ]; then
      export DISPLAY=:$(head -n1 "$work/display")
      sleep 0.1
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    ended "$pid"
    echo "virtual display $attempt did not answer; starting another" >&2
  done
  fail "no virtual display could be started"
}
start_display
