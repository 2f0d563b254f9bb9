#!/usr/bin/env bash
# Installs the Debian 12 packages Zelpa needs to build, run and test, skipping those
# already present.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # the desktop program and its tests under a virtual display
  qt6-base-dev qt6-qpa-plugins xvfb xauth xdotool imagemagick fonts-ipafont-gothic
  fonts-ipafont-mincho
  # Qt's own buttons and dialogs in Japanese
  qt6-translations-l10n
  # the end-to-end tests under a window manager
  openbox
  # the start-up benchmark
  time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "All packages are installed."
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
