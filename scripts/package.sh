#!/usr/bin/env bash
# Builds the Debian package zelpa_<version>-1_<arch>.deb from the build in build/ (or
# $ZELPA_BUILD_DIR), configuring and building it first when needed, and prints its path.
# Install it with: apt install ./zelpa_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZELPA_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$build" -j "$(nproc)" --target zelpa zelpa_compressed_docs >&2
out=$build/package
mkdir -p "$out"
# dpkg-shlibdeps and fakeroot-free packing; the files belong to root in the package.
(cd "$build" && cpack -G DEB -B "$PWD/package" >&2)
ls -1 "$(cd "$out" && pwd)"/zelpa_*.deb | tail -n1
