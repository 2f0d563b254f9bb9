#!/usr/bin/env bash
# An instruction-count profile of the start-up with 100 resumed notes (callgrind counts
# are repeatable where times are not): the program runs under valgrind on a virtual
# display of its own; once the desk and the 100 note windows are mapped the counts are
# dumped and the program is ended. Prints the total and the inclusive share of the
# functions that matter, and leaves the profile as OUT (callgrind_annotate or kcachegrind
# read it). Needs valgrind (not installed by scripts/install-deps.sh).
# A program given by ZELPA (an earlier build, with its DEFAULT.TPL beside it) is measured
# as it is. STORE=empty profiles the desk alone (dumped once the desk is mapped), STORE=typical
# the typical desk of 20 short notes; the default is the 100 resumed notes.
# Usage: [ZELPA=program] [STORE=full|empty|typical] bench/run_startup_profile.sh [build-dir]
#        [out] [function-pattern]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-callgrind.startup.out}
pattern=${3:-'toQFont|hasFamily|japaneseFallback|showText|setPlainText|iconv|QPlainTextEdit::QPlainTextEdit|TextReader|loadStore|FcFontList|FcConfigSubstitute|fromCp932|toUtf8'}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
cmake -S "$(dirname "$0")/.." -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
targets="bench_make_store"
[ -n "${ZELPA:-}" ] || targets="zelpa $targets"
# shellcheck disable=SC2086
cmake --build "$build" -j 6 --target $targets >/dev/null
. bench/bench_common.sh

store=${STORE:-full}
case $store in
  full) windows=101 ;;
  typical) windows=21 ;;
  empty) windows=1 ;;
  *) echo "STORE is full, empty or typical" >&2; exit 2 ;;
esac
make_store "$store" "$store"
fresh_store "$store"
XDG_CONFIG_HOME=$work/run/config valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" \
  "$zelpa" >/dev/null 2>&1 &
vg=$!
for _ in $(seq 1200); do
  [ "$(xdotool search --onlyvisible --class zelpa 2>/dev/null | wc -l)" -ge "$windows" ] && break
  sleep 0.25
done
callgrind_control -d "$vg" >/dev/null
kill -TERM "$vg"
wait "$vg" || true
# The first dump is the start-up; the file without a part number is the shutdown.
dump=$(ls "$work"/cg.*.1 2>/dev/null | head -n1)
[ -n "$dump" ] || { echo "no profile was dumped" >&2; exit 1; }
cp "$dump" "$out"
callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$out" 2>/dev/null |
  awk -v pat="$pattern" '
    /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1; print "total instructions to mapped:", $1 }
    total && /^ *[0-9,]+ / && $0 ~ pat && shown < 40 {
      v = $1; gsub(",", "", v); shown++
      printf "%6.2f %%  %s\n", 100 * v / total, substr($0, index($0, $3)) }'
