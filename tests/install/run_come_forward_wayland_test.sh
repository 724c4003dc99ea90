#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start hands its launcher's activation token to the running classroom and ends, under a
# headless Wayland compositor (weston) with the classroom on Qt's Wayland plugin:
#   - the first copy opens its classroom natively on Wayland and stays;
#   - another client's window opens over it;
#   - a second copy, started with XDG_ACTIVATION_TOKEN, ends at once (exit 0) without a
#     classroom of its own;
#   - the first copy received that very token and asked the window system to activate with it;
#   - when the compositor offers xdg_activation_v1, the activate request with the token is on
#     the wire (protocol log, WAYLAND_DEBUG).
# What it cannot show: that the compositor then gave the classroom the focus. weston's headless
# back end has no seat (nothing there ever has the keyboard focus), weston 10 offers no
# xdg_activation_v1, and a compositor that does honours only tokens it issued itself.
#   run_come_forward_wayland_test.sh PROGRAM
# Exit 0 on success, 1 on a failure, 77 (skipped) when weston is missing or cannot start here.
set -u
PROGRAM=${1:?program}
. "$(dirname "$0")/x11_session.sh"
command -v weston >/dev/null || skip "weston is not installed"
x11_work
WESTON= FIRST= SECOND= OTHER=
cleanup() {
    # The clients first, so none of them sees its compositor go.
    for p in $SECOND $OTHER $FIRST; do kill "$p" 2>/dev/null; done
    for p in $SECOND $OTHER $FIRST; do wait "$p" 2>/dev/null; done
    [ -n "$WESTON" ] && kill "$WESTON" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# A session of its own: a private runtime folder (where the compositor's socket, and the
# classroom's lock and socket, live) and no X display to fall back on.
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY XDG_ACTIVATION_TOKEN
export WAYLAND_DISPLAY=quarb-test
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config \
    --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
WESTON=$!
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$WESTON" 2>/dev/null || break
    sleep 0.05
done
if ! [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    cat "$WORK/weston.log" "$WORK/weston.out" 2>/dev/null | tail -20
    skip "weston could not start a headless compositor here"
fi

# Every copy runs on the Wayland plugin, with its requests to the compositor logged and the
# classroom's own account of a come-forward switched on.
export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client QT_LOGGING_RULES="quarb16.instance.info=true"
shownTitle='xdg_toplevel@[0-9]+\.set_title\("[^"]*星橋字塾'

"$PROGRAM" >"$WORK/first.log" 2>&1 &
FIRST=$!
for _ in $(seq 1 300); do
    grep -q -E "$shownTitle" "$WORK/first.log" && break
    kill -0 "$FIRST" 2>/dev/null || break
    sleep 0.1
done
# It stays open (a copy that finds another running ends within a second or two).
sleep 2
if ! grep -q -E "$shownTitle" "$WORK/first.log" || ! kill -0 "$FIRST" 2>/dev/null; then
    kill -0 "$FIRST" 2>/dev/null || echo "(the first copy ended with $(wait "$FIRST"; echo $?))"
    grep -v -E '^\[ *[0-9.]+\] ' "$WORK/first.log" | tail -20
    echo "FAIL: the classroom did not open on Wayland"
    exit 1
fi
echo "the classroom opened on Wayland"

# Another client's window opens over it (weston puts the newest window on top).
if command -v weston-simple-shm >/dev/null; then
    WAYLAND_DEBUG= weston-simple-shm >"$WORK/other.log" 2>&1 &
    OTHER=$!
    sleep 0.5
    kill -0 "$OTHER" 2>/dev/null || fail "another client's window did not open: $(cat "$WORK/other.log")"
fi

token="quarb-test-$$-$RANDOM.token"
start=$SECONDS
XDG_ACTIVATION_TOKEN=$token "$PROGRAM" >"$WORK/second.log" 2>&1 &
SECOND=$!
for _ in $(seq 1 50); do kill -0 "$SECOND" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$SECOND" 2>/dev/null; then
    fail "the second start is still running after 5 s"
else
    wait "$SECOND"
    rc=$?
    SECOND=
    [ $rc -eq 0 ] || { fail "the second start ended with $rc"; grep -v -E '^\[ *[0-9.]+\] ' "$WORK/second.log" | tail -20; }
fi
grep -q -E "$shownTitle" "$WORK/second.log" && fail "the second start opened a classroom of its own"
grep -q -F "$token" "$WORK/second.log" && fail "the second start used the token itself"

# The first copy's account of the request, and what it asked of the compositor.
asked="a later start asked to come forward, activation token: $token"
activating="asking the window system (wayland) to activate the classroom, with the token"
for _ in $(seq 1 30); do grep -q -F "$activating" "$WORK/first.log" && break; sleep 0.1; done
grep -q -F -- "$asked" "$WORK/first.log" || fail "the classroom did not receive the token: $(grep -F 'quarb16.instance' "$WORK/first.log" || grep -F 'come forward' "$WORK/first.log")"
grep -q -F -- "$activating" "$WORK/first.log" || fail "the classroom did not ask to be activated with the token"
if grep -q -E 'wl_registry@[0-9]+\.global\([0-9]+, "xdg_activation_v1"' "$WORK/first.log"; then
    grep -q -E "xdg_activation_v1@[0-9]+\.activate\(\"${token//./\\.}\", wl_surface@[0-9]+\)" "$WORK/first.log" ||
        fail "the compositor offers xdg_activation_v1, but the classroom did not send it the token"
    [ $status -eq 0 ] && echo "the classroom sent the compositor its activation request with the token"
else
    echo "NOTE: this compositor offers no xdg_activation_v1: checked up to the window system's plugin"
fi
kill -0 "$FIRST" 2>/dev/null || fail "the first classroom ended"
[ $status -eq 0 ] && echo "a second start handed its activation token to the classroom in $((SECONDS - start)) s and ended"
exit $status
