#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers and runs each one for a while on a
# corpus kept in the build directory, so that every run goes on from where the last one
# stopped. Prints, for each target, the inputs run, the corpus size and whether it found
# a crash or a hang; exits non-zero when any did.
#
#   scripts/fuzz.sh [seconds-per-target] [build-dir]     (defaults: 60, build-fuzz)
#
# A crashing input is kept in <build-dir>/fuzz/artifacts/<name>/; run the target on that
# file alone to see the report again.
set -euo pipefail

usage() {
  echo "usage: $0 [seconds-per-target] [build-dir]" >&2
  exit 2
}

seconds=${1:-60}
case $seconds in '' | *[!0-9]*) usage ;; esac
[ $# -le 2 ] || usage
if [ $# -ge 2 ]; then
  mkdir -p "$2"
  build=$(cd "$2" && pwd)
fi
cd "$(dirname "$0")/.."
build=${build:-$PWD/build-fuzz}

cache="$build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -Eq '^CMAKE_CXX_COMPILER:[A-Z]+=.*clang' "$cache"; then
  echo "$build was configured with another compiler than clang; give another build directory." >&2
  exit 2
fi
if ! grep -q '^ZELPA_FUZZ:BOOL=ON$' "$cache" 2>/dev/null ||
   ! grep -q '^ZELPA_SANITIZE:BOOL=ON$' "$cache" 2>/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZELPA_SANITIZE=ON -DZELPA_FUZZ=ON
fi
cmake --build "$build" --target zelpa_fuzzers -j "$(nproc)"

# The targets write their input files and what the program saves into a directory under
# TMPDIR; a memory file system makes that several times cheaper.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

results=()
failed=0
for source in fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  name=${target#fuzz_}
  corpus="$build/fuzz/corpus/$name"
  artifacts="$build/fuzz/artifacts/$name"
  log="$build/fuzz/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  before=$(find "$artifacts" -type f | sort)

  echo "== $target: $seconds s"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ -z "$runs" ]; then
    # Ended by a finding: the last progress line has the count.
    runs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  fi
  size=$(find "$corpus" -type f | wc -l)
  found=$(comm -13 <(echo "$before") <(find "$artifacts" -type f | sort) |
          grep -E '/(crash|timeout|oom|leak)-' || true)
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    failed=1
    verdict="FOUND (exit $status)"
    grep -E 'ERROR: |invariant broken|runtime error|ALARM' "$log" | head -n 5 | sed 's/^/    /' || true
    [ -z "$found" ] || echo "$found" | sed 's/^/    input: /'
    echo "    log: $log"
  else
    verdict="none"
  fi
  results+=("$(printf '%-16s runs %10s   corpus %6s files   crash or hang: %s' \
    "$target" "${runs:-?}" "$size" "$verdict")")
done

echo
printf '%s\n' "${results[@]}"
exit "$failed"
