#!/usr/bin/env bash
# Installs what Zelpa needs, builds it and starts it. Without a display it starts a
# virtual one (Xvfb, on the first free display from :77, or on :$ZELPA_DISPLAY) and says
# how to look at it. Arguments go to the program, which is build/src/app/zelpa.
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
  # The X server says which display it took once it is ready (-displayfd): the first free
  # one from 77 up, or exactly $ZELPA_DISPLAY when that is set. A display already taken is
  # never used: the server started for it ends at once and this script with it.
  ready=$(mktemp)
  exec 3<> "$ready"
  if [ -n "${ZELPA_DISPLAY:-}" ]; then
    number=${ZELPA_DISPLAY#:}
    Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  else
    # Xvfb with -displayfd alone would begin at :0, which a desktop may hold.
    number=77
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
      number=$((number + 1))
    done
    Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  fi
  xvfb=$!
  exec 3>&-
  # The virtual display goes when the program ends (or this script is stopped).
  trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$ready"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  for _ in $(seq 100); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$ready" ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "The virtual display :$number could not be started (is it taken by another X server?)." >&2
    echo "Choose another one with ZELPA_DISPLAY, for example: ZELPA_DISPLAY=$((number + 1)) $0" >&2
    exit 1
  fi
  display=:$(head -n1 "$ready")
  export DISPLAY=$display
  echo "No display here: started the virtual display $display (Xvfb, process $xvfb)."
  echo "To look at it:   DISPLAY=$display import -window root zelpa.png   (then open zelpa.png)"
  echo "To stop Zelpa:   kill the zelpa process; it saves everything first."
fi

# Zelpa places its borderless windows itself, which a Wayland session allows only
# through XWayland.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
build/src/app/zelpa "$@"
