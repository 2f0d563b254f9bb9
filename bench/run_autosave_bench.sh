#!/usr/bin/env bash
# What the autosave costs while the user types: per key, the autosave tick on the thread
# that runs the interface (it hands a full note's text to the background writer), the
# durable write that then runs on the writer's thread, and the same write done on the
# interface thread instead, on a quiet disk and on a disk kept busy by large flushed
# writes. A frame of the screen is 16.7 ms. The work directory is on the disk of the
# system's temporary directory (TMPDIR).
# Usage: bench/run_autosave_bench.sh [build-dir] [keys]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
keys=${2:-40}
cmake -S . -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 4 --target bench_autosave >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "On $(nproc) cores, $(df -T "$work" | awk 'NR == 2 { print $2 }'):"
"$build/bench/bench_autosave" "$work/autosave" "$keys"
