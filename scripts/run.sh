#!/usr/bin/env bash
# Installs what Zelpa needs, builds it and starts it. Without a display it starts a
# virtual one (Xvfb) and says how to look at it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh run
# A fresh build directory builds only the program, since the tests need packages that
# running does not; a build directory scripts/test.sh made keeps its tests.
options=()
[ -f build/CMakeCache.txt ] || options=(-DZELPA_BUILD_TESTS=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build build -j "$(nproc)" --target zelpa

if [ -z "${DISPLAY:-}" ]; then
  display=:${ZELPA_DISPLAY:-77}
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  # The virtual display goes when the program ends (or this script is stopped).
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY=$display
  echo "No display here: started the virtual display $display (Xvfb, process $xvfb)."
  echo "To look at it:   DISPLAY=$display import -window root zelpa.png   (then open zelpa.png)"
  echo "To stop Zelpa:   kill the zelpa process; it saves everything first."
fi

# Zelpa places its borderless windows itself, which a Wayland session allows only
# through XWayland.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
build/src/app/zelpa "$@"
