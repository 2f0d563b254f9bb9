#!/usr/bin/env bash
# Installs what is needed, builds Zelpa with its tests, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh test

jobs=$(nproc)
build=${ZELPA_BUILD_DIR:-build}

# Tests write only into the build tree: what the checkout holds before the run is
# compared with what it holds after it.
checkout_state() {
  git status --porcelain --untracked-files=all 2>/dev/null || true
}
before=$(checkout_state)

# Every test, in the ordinary build.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELPA_WERROR=ON \
  -DZELPA_BUILD_TESTS=ON -DZELPA_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The headless tests again, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer.
sanitize=${build}-sanitize
# With them, each fuzz target runs for a few seconds on its seed corpus.
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELPA_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DZELPA_SANITIZE=ON -DZELPA_FUZZ=ON -DZELPA_BUILD_TESTS=ON -DZELPA_BUILD_BENCH=OFF
# Only what those two tiers run is built.
cmake --build "$sanitize" -j "$jobs" --target zelpa_headless_tests zelpa_fuzzers
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" -L 'headless|fuzz'

after=$(checkout_state)
if [ "$before" != "$after" ]; then
  echo "The test run wrote into the checkout (tests write only into the build tree):" >&2
  diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
  exit 1
fi
