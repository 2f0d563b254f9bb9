#!/usr/bin/env bash
# Saving the full store (100 notes of about 32000 bytes, seven backups moved on, every
# file flushed to the disk) against `cp` and `sync` of the same bytes, and the program's
# exit on SIGTERM with that store on the screen (it saves every note and the store on the
# way out), against the same copy. The two take turns, run after run; medians. The work
# directory is on the disk of the system's temporary directory (TMPDIR); the exit runs on
# a virtual display of its own.
# Usage: [ZELPA=program] bench/run_save_bench.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-11}
cmake -S "$(dirname "$0")/.." -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 6 --target zelpa bench_make_store bench_launch bench_save >/dev/null
. bench/bench_common.sh

make_store full full
results=$work/results
for _ in $(seq "$runs"); do
  "$build/bench/bench_save" "$work/save" 1 | awk '/^save_ms/ { print "save", $2; print "copy", $4 }' \
    >> "$results"
  rm -rf "$work/save"
  fresh_store full
  XDG_CONFIG_HOME=$work/run/config "$build/bench/bench_launch" zelpa 101 -- \
    "$zelpa" | awk '{ print "exit", $7 }' >> "$results"
done
median() {
  awk -v c="$1" '$1 == c { print $2 }' "$results" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
save=$(median save) copy=$(median copy) quit=$(median exit)
bytes=$(du -cb "$work/full/data/ZELPA.DAT" "$work/full/data/"ZELPA.BK? | tail -n1 | cut -f1)
echo "Saving on $(nproc) cores, medians of $runs interleaved runs ($bytes bytes in 8 files):"
awk -v s="$save" -v c="$copy" -v q="$quit" 'BEGIN {
  printf "  full-store save (index + 7 backups)  %7.1f ms  %.2f x cp + sync of the same bytes\n", s, s / c
  printf "  cp + sync of the same bytes          %7.1f ms\n", c
  printf "  exit on SIGTERM with 100 notes       %7.1f ms  %.2f x cp + sync\n", q, q / c }'
