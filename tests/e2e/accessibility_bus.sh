# Sourced first, with the script's arguments, by a test that reads the accessibility bus:
#   . "$(dirname "$0")/accessibility_bus.sh" "$@"
# It skips the test (exit code 77) where the bus or its Python client is missing, and runs
# the test again on a session bus of its own. After virtual_display.sh,
#   own_runtime_for_the_bus
# gives the test a home, settings and runtime directory of its own and tells the session
# bus, so that the accessibility bus it starts when first asked for keeps its socket in the
# test's runtime directory, not in the one parallel runs would share.
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in dbus-run-session dbus-send xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
if [ -z "${ZELPA_PRIVATE_BUS:-}" ]; then
  exec env ZELPA_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
export LC_ALL=C.UTF-8  # names are compared as UTF-8
atspi="$(dirname "$0")/atspi.py"

own_runtime_for_the_bus() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/zelpa" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.UpdateActivationEnvironment \
    "dict:string:string:XDG_RUNTIME_DIR,$XDG_RUNTIME_DIR,HOME,$HOME" > /dev/null
}

# The centre of a control, from its place on the screen as the tree gives it.
centre() {
  "$atspi" geometry "$1" "$2" | awk '{print int($1 + $3 / 2), int($2 + $4 / 2)}'
}
# Waits for a control (ROLE NAME [SECONDS]); fails saying what the tree holds instead,
# with a screenshot through the test's own shot().
expect() {
  if ! "$atspi" wait "$1" "$2" "${3:-10}" > /dev/null; then
    shot failed
    "$atspi" tree || true
    fail "no $1 \"$2\" in the accessibility tree"
  fi
}
