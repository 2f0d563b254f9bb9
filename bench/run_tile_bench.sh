#!/usr/bin/env bash
# Tiling 100 pasted notes against moving the same 100 windows, on a virtual display of
# its own (real X windows, no window manager), and the ratio of the two.
# Usage: bench/run_tile_bench.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target bench_tile -j 6 >/dev/null

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A display number at random from a wide range, not the lowest free one, so that the
# benchmark never takes a number another X server (a test's) is just giving up.
for _ in 1 2 3 4 5 6 7 8; do
  number=$((1000 + RANDOM % 30000))
  [ -e "/tmp/.X$number-lock" ] || break
done
exec 3<> "$work/display"
Xvfb ":$number" -displayfd 3 -screen 0 2000x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

"$build/bench/bench_tile" --benchmark_min_time=2 --benchmark_format=console 2>/dev/null |
  tee "$work/out" | grep -E '^BM_'
tile=$(awk '/^BM_TileInRows100/{print $2}' "$work/out")
move=$(awk '/^BM_Move100 /{print $2}' "$work/out")
awk -v t="$tile" -v m="$move" 'BEGIN{printf "tiling / moving the same windows: %.1f\n", t / m}'
