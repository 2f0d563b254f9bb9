# Sourced by the end-to-end scripts: a work directory and a virtual display of their own,
# both gone when the script ends, whatever happens, and what the scripts ask of the
# display. The display is 1024 x 768 unless the script sets `screen` (WxHxD) before
# sourcing this.
#   work               the work directory
#   display_pid        the virtual display's X server (start_display starts another)
#   stop_on_exit PID   ends PID when the script ends
#   ended PID          PID has ended and been waited for: it is not ended again
#   fail MESSAGE       ends the script as failed
#   windows            how many of the program's windows are mapped
#   wait_windows N     until at least N of them are (at most 20 seconds, else fails)
#   pixel PNG X Y      the colour (#RRGGBB) of a pixel of a screenshot
#   window_at X,Y      the program's visible window placed there (fails quietly if none)
#   wait_window_at X,Y the same, once the X server reports it there (at most 20 seconds)
#   click_until_focused WINDOW X Y MESSAGE
#                      clicks at (X, Y) until WINDOW has the keyboard (at most 20
#                      times), else fails with MESSAGE
work=$(mktemp -d)
stop_pids=()
stop_on_exit() { stop_pids+=("$1"); }
ended() {
  local kept=() pid
  for pid in "${stop_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  stop_pids=("${kept[@]}")
}
# Whether PID still runs (a process that ended but was not waited for does not).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}
cleanup() {
  local pid
  for pid in "${stop_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The program saves as it ends, into the work directory: it goes only once they have
  # ended (a process still there after five seconds is killed).
  for pid in "${stop_pids[@]}"; do
    for _ in $(seq 100); do running "$pid" || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work" || true
}
trap cleanup EXIT
# A failure shows the end of each log the script kept in its work directory (the
# program's own words), since the directory goes with the script.
fail() {
  echo "FAIL: $*"
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- the end of $(basename "$log"):"
    tail -n 15 "$log"
  done
  exit 1
}

# Each display takes a number at random from a wide range rather than the lowest free
# one: a number an ending X server has just given up is then not taken again at once,
# while that server may still remove its socket. The server never resets (-noreset): by
# default it starts over each time its last client leaves, and a program connecting
# meanwhile (the program under test, just after a check with xdotool) is turned away.
# The display is asked for its size before it is used, and another one is started when
# it does not answer.
start_display() {
  local attempt pid number
  for attempt in 1 2 3 4 5 6 7 8; do
    number=$((1000 + RANDOM % 30000))
    [ -e "/tmp/.X$number-lock" ] && continue
    : > "$work/display"
    exec 3<> "$work/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "${screen:-1024x768x24}" -nolisten tcp -noreset \
      >/dev/null 2>&1 &
    pid=$!
    stop_on_exit "$pid"
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    exec 3>&-
    if [ -s "$work/display" ]; then
      export DISPLAY=:$(head -n1 "$work/display")
      display_pid=$pid
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    ended "$pid"
    echo "virtual display :$number did not start; trying another" >&2
  done
  fail "no virtual display could be started"
}
start_display

windows() { xdotool search --onlyvisible --class zelpa 2>/dev/null | wc -l; }
wait_windows() {
  for _ in $(seq 400); do [ "$(windows)" -ge "$1" ] && return 0; sleep 0.05; done
  fail "expected $1 windows, found $(windows)"
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
window_at() {
  local id
  for id in $(xdotool search --onlyvisible --class zelpa 2>/dev/null); do
    xdotool getwindowgeometry "$id" | grep -q "Position: $1 " && { echo "$id"; return 0; }
  done
  return 1
}
wait_window_at() {
  for _ in $(seq 400); do window_at "$1" && return 0; sleep 0.05; done
  return 1
}
click_until_focused() {
  for _ in $(seq 20); do
    xdotool mousemove "$2" "$3" click 1
    sleep 0.25
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  done
  fail "$4"
}
