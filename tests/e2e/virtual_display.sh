# Sourced by the end-to-end scripts: a work directory and a virtual display of their own,
# both gone when the script ends, whatever happens.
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

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
stop_on_exit $!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
