# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the input-method end-to-end tests after they set PROBE and BUILD_DIR: runs the
# calling script again inside a virtual X display and a session bus of its own, starts ibus with
# the cangjie3 table there, starts the probe, and gives the helpers that read the probe's state.
# Exits 77 (skipped) when the display or the input method cannot be started here.

skip() { echo "SKIP: $*"; exit 77; }

if [ "${IME_TEST_INNER:-}" != 1 ]; then
    for tool in xvfb-run Xvfb dbus-run-session ibus-daemon ibus xdotool; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
    [ -x "$PROBE" ] || { echo "FAIL: no probe program at $PROBE"; exit 1; }
    MARK=$(mktemp)
    rm -f "$MARK"
    IME_TEST_INNER=1 IME_TEST_MARK="$MARK" \
        xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash "$0" "$PROBE" "$BUILD_DIR"
    rc=$?
    # The inner part leaves the mark as soon as it runs; without it the display never started.
    if [ ! -e "$MARK" ]; then skip "no virtual X display or session bus could be started"; fi
    rm -f "$MARK"
    exit $rc
fi
touch "${IME_TEST_MARK:-/dev/null}"

WORK=$(mktemp -d)
export HOME="$WORK/home"
mkdir -p "$HOME"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
PROBE_PID=
cleanup() {
    [ -n "$PROBE_PID" ] && kill "$PROBE_PID" 2>/dev/null
    ibus exit >/dev/null 2>&1
    rm -rf "$WORK"
}
trap cleanup EXIT

ibus-daemon --daemonize --xim --panel=disable --replace >"$WORK/ibus.log" 2>&1 || skip "ibus-daemon does not start"
for _ in $(seq 1 300); do
    ibus list-engine 2>/dev/null | grep -q 'table:cangjie3' && break
    sleep 0.1
done
ibus list-engine 2>/dev/null | grep -q 'table:cangjie3' || skip "ibus does not list the table:cangjie3 engine"

export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus QT_QPA_PLATFORM=xcb QUARB_APPDIR="$BUILD_DIR/"
"$PROBE" "$WORK" 2>"$WORK/probe.log" &
PROBE_PID=$!

state() { cat "$WORK/state" 2>/dev/null; }
# Waits (up to 10 s) for the probe's state to match an extended regular expression.
wait_for() {
    for _ in $(seq 1 400); do
        state | grep -Eq "$1" && return 0
        kill -0 "$PROBE_PID" 2>/dev/null || break
        sleep 0.025
    done
    return 1
}
status=0
