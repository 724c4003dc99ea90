# SPDX-License-Identifier: GPL-3.0-or-later
# What the X11 tests share, sourced by them: a work folder with a home of its own, and a display
# of its own under Xvfb (the Wayland come-forward test shares the work folder and skip).
#   x11_require TOOL...   skips (exit 77) unless Xvfb and each TOOL are installed
#   x11_work              makes WORK and points HOME and the XDG folders into it
#   x11_display           starts Xvfb (XPID), exports its DISPLAY; skips when it cannot start
# The caller's EXIT trap kills XPID and removes WORK.
skip() { echo "SKIP: $*"; exit 77; }

x11_require() {
    local tool
    for tool in Xvfb "$@"; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
}

x11_work() {
    WORK=$(mktemp -d)
    chmod 755 "$WORK"
    # The program keeps the learner's history and settings under HOME: a home of its own for the test.
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
    export XDG_CACHE_HOME="$WORK/home/.cache"
    mkdir -p "$HOME"
}

x11_display() {
    exec 3>"$WORK/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    for _ in $(seq 1 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || skip "Xvfb did not start"
    DISPLAY=:$(head -1 "$WORK/display")
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
    # No session bus: libdbus would launch one for the display, forking from one of the program's
    # threads; under the sanitizers that child can hang for ever on their allocator's lock.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"
}
