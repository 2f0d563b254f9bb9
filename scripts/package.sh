#!/usr/bin/env bash
# Builds the Debian package zelpa_<version>-1_<arch>.deb into build-package/package/ and
# prints its path. It installs what it needs (scripts/install-deps.sh package), builds
# the program alone (no tests) in a build directory of its own, build-package/, with every
# core, packs it with CPack, checks that the library dependencies were found and runs
# lintian, whose errors fail. Install the package with: sudo apt install ./build-package/package/zelpa_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh package >&2
build="build-package"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELPA_BUILD_TESTS=OFF \
  -DZELPA_BUILD_BENCH=OFF -DZELPA_FUZZ=OFF -DZELPA_SANITIZE=OFF -DZELPA_HARDENING=ON >&2
# Everything CPack's own build step would make, built here first on every core (or as many
# jobs as CMAKE_BUILD_PARALLEL_LEVEL says).
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
out=$PWD/$build/package
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >&2)
deb=$(ls -1 "$out"/zelpa_*.deb | tail -n1)

# Without dpkg-shlibdeps or file CPack only warns and leaves the libraries out.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6widgets6 qt6-translations-l10n; do
  if [[ $depends != *"$needed"* ]]; then
    echo "package.sh: the package's Depends lacks $needed: $depends" >&2
    exit 1
  fi
done
# Its information is shown too. As root lintian says that it is; that line is left out.
if ! lintian --display-info --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2) >&2; then
  echo "package.sh: lintian reports errors in $deb" >&2
  exit 1
fi
echo "$deb"
