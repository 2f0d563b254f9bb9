# Sourced by the benchmark scripts: a work directory and a virtual display of their own
# (Xvfb through -displayfd, so that parallel runs never share a display), both gone when
# the script ends, and the stores the program starts from.
#   work                      the work directory
#   zelpa                     the program measured: $ZELPA when set (to compare two
#                             builds), else the build directory's
#   make_store NAME full|empty   a settings and data directory pair under $work/NAME
#   fresh_store NAME          a copy of store NAME in $work/run, as XDG_CONFIG_HOME wants it;
#                             every run starts from the same files
work=$(mktemp -d)
xvfb=""
cleanup() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -s "$work/xvfb.log" ]; then
    echo "The virtual display said:" >&2
    tail -n 20 "$work/xvfb.log" >&2
  fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display number at random from a wide range, not the lowest free one, so that the
# benchmark never takes a number another X server (a test's) is just giving up.
for _ in 1 2 3 4 5 6 7 8; do
  number=$((1000 + RANDOM % 30000))
  [ -e "/tmp/.X$number-lock" ] || break
done
exec 3<> "$work/display"
Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER

zelpa=${ZELPA:-$build/src/app/zelpa}

make_store() {
  "$build/bench/bench_make_store" "$work/$1/config/zelpa/" "$work/$1/data/" "$2"
}

fresh_store() {
  local src=$work/$1 run=$work/run
  rm -rf "$run"
  mkdir -p "$run/config/zelpa"
  cp -a "$src/data" "$run/data"
  LC_ALL=C sed "s#$src/data/#$run/data/#" "$src/config/zelpa/ZELPA.INI" \
    > "$run/config/zelpa/ZELPA.INI"
}
