#!/usr/bin/env bash
# Times loading and saving the note store, each case in a process of its own so that the
# peak memory it reports is that case's alone. Usage: bench/run_store_bench.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S "$(dirname "$0")/.." -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_store -j "$(nproc)" >/dev/null
for case in 'BM_LoadStore/full:0' 'BM_LoadStore/full:1' 'BM_SaveStore/full:0' 'BM_SaveStore/full:1'; do
  "$build/bench/bench_store" --benchmark_filter="^${case}\$" --benchmark_min_time=1 \
    2>/dev/null | grep -E '^BM_'
done
