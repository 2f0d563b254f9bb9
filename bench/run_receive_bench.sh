#!/usr/bin/env bash
# How soon a sent note is on the screen: the program runs with an empty store on a virtual
# display of its own, and 20 times (at random moments, so that the trials fall anywhere in
# its polling period) a note lands in its data directory the way another copy of the
# program sends one: the note's text file, then the nine-line command file COM_EXEC.DAT,
# each renamed into place whole. Measured: the time from the command file landing to the
# note's window mapped; prints every trial, the median and the worst.
# Usage: [ZELPA=program] bench/run_receive_bench.sh [build-dir] [trials]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
trials=${2:-20}
cmake -S "$(dirname "$0")/.." -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 6 --target zelpa bench_make_store bench_receive >/dev/null
. bench/bench_common.sh

make_store empty empty
fresh_store empty
echo "A sent note on the screen after its command file lands, $trials trials, ms:"
XDG_CONFIG_HOME=$work/run/config "$build/bench/bench_receive" "$work/run/data/" "$trials" -- \
  "$zelpa"
