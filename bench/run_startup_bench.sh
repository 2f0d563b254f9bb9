#!/usr/bin/env bash
# Whole-process start-up: the time from launch until the desk window is mapped (empty
# store) and until the desk and 100 resumed notes are all mapped (full store: 100 notes
# of about 32000 bytes), with the resident memory then and the peak; a bare Qt window
# program measured the same way is the floor. Runs on a virtual display of its own.
# Usage: bench/run_startup_bench.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
cmake -S "$(dirname "$0")/.." -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target zelpa bench_make_store bench_bare_window >/dev/null

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

now_ms() { date +%s%3N; }
mapped() { xdotool search --onlyvisible --class "$1" 2>/dev/null | wc -l; }

# run_case NAME CLASS WINDOWS COMMAND...: prints launch-to-mapped ms, resident and peak KiB.
run_case() {
  local class=$2 want=$3
  shift 3
  local start end pid rss
  start=$(now_ms)
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 &
  pid=$!
  until [ "$(mapped "$class")" -ge "$want" ]; do sleep 0.005; done
  end=$(now_ms)
  local child
  child=$(pgrep -P "$pid" | head -n1)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$child/status")
  kill -TERM "$child"
  wait "$pid" || true
  # /usr/bin/time notes a signal on a line of its own before the figure.
  echo "$((end - start)) $rss $(grep -E '^[0-9]+$' "$work/peak" | tail -n1)"
}

report() {
  local name=$1
  shift
  local results=()
  for _ in $(seq "$runs"); do results+=("$("$@")"); done
  printf '%s\n' "${results[@]}" | sort -n | awk -v name="$name" -v n="$runs" '
    { t[NR] = $1; r[NR] = $2; p[NR] = $3 }
    END { m = int((n + 1) / 2)
          printf "%-34s median %5d ms (min %5d)   resident %6.1f MiB   peak %6.1f MiB\n",
                 name, t[m], t[1], r[m] / 1024, p[m] / 1024 }'
}

store() {  # store NAME full|empty: a settings and data directory pair
  "$build/bench/bench_make_store" "$work/$1/config/zelpa/" "$work/$1/data/" "$2"
}
store empty empty
store full full

zelpa_case() {  # zelpa_case STORE WINDOWS: every run starts from the same store
  local src=$work/$1 run=$work/run
  rm -rf "$run"
  mkdir -p "$run/config/zelpa"
  cp -a "$src/data" "$run/data"
  LC_ALL=C sed "s#$src/data/#$run/data/#" "$src/config/zelpa/ZELPA.INI" \
    > "$run/config/zelpa/ZELPA.INI"
  XDG_CONFIG_HOME=$run/config run_case "$1" zelpa "$2" "$build/src/app/zelpa"
}

echo "Start-up on $(nproc) cores, $runs runs each:"
report "bare Qt window (the floor)" run_case bare bench_bare_window 1 "$build/bench/bench_bare_window"
report "zelpa, empty store: desk mapped" zelpa_case empty 1
report "zelpa, full store: 101 windows" zelpa_case full 101
