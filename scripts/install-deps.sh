#!/usr/bin/env bash
# Installs the Debian 12 packages Zelpa needs, skipping those already present.
#   install-deps.sh run      what building and running the program needs
#   install-deps.sh package  that, and what building the Debian package needs
#                            (scripts/package.sh)
#   install-deps.sh test     what running needs, and what the tests (the package test's
#                            packages among them), the sanitizer build, the fuzzing and
#                            the benchmarks need (the default)
set -euo pipefail

what=${1:-test}
case $what in
  run | package | test) ;;
  *)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

packages=(
  # build
  cmake g++ make pkg-config
  # the desktop program, and a virtual display when there is no display
  qt6-base-dev qt6-qpa-plugins xvfb xauth fonts-ipafont-gothic fonts-ipafont-mincho
  # the font configuration, read ahead while the program starts
  libfontconfig-dev
  # desktop sounds (libcanberra) and the freedesktop sound theme
  libcanberra-dev sound-theme-freedesktop
  # the desktop's settings (whether event sounds are on), read from the X server
  libxcb1-dev
  # Qt's own buttons and dialogs in Japanese
  qt6-translations-l10n
)
if [ "$what" = package ]; then
  packages+=(
    # packing: dpkg-shlibdeps (dpkg-dev) and file find the library dependencies; lintian
    dpkg-dev file lintian
  )
fi
if [ "$what" = test ]; then
  packages+=(
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # fuzzing and sanitizers
    clang libclang-rt-14-dev
    # the formatting check of the sources
    clang-format
    # the program's tests under a virtual display
    xdotool imagemagick
    # a face with tall line metrics, for the font fallback test
    fonts-urw-base35
    # a window manager for the key and dialog tests under one, and xprop to ask it
    openbox x11-utils
    # a Wayland compositor that places windows itself, with XWayland, for the window
    # places test
    weston xwayland
    # an X server whose monitors can be switched off under the program (Xorg with the
    # dummy driver's RandR outputs, and xrandr), for the monitor test
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    # the Debian package and its test: packing, checks, lintian
    dpkg-dev file desktop-file-utils appstream lintian librsvg2-bin
    # the input-method test with the real fcitx5 on a private session bus
    fcitx5 fcitx5-frontend-qt6 dbus-daemon
    # the accessibility test: the accessibility bus and its Python client
    at-spi2-core python3-pyatspi
    # the scripting test's calls on the session bus (gdbus)
    libglib2.0-bin
    # the benchmarks
    time
  )
fi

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
