#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start brings the running classroom forward (X11, under Xvfb) and ends, and another
# local user's planted lock keeps neither start from working: that user runs a process named
# quarb16 and plants locks naming it wherever the claim could be looked for in the shared
# temporary folder (where it once lived, and the private folder's name, taken first).
#   run_come_forward_test.sh PROGRAM
# Exit 0 on success, 1 on a failure, 77 (skipped) when no X server can be started here.
set -u
PROGRAM=${1:?program}
. "$(dirname "$0")/x11_session.sh"
x11_require xdotool xmessage
x11_work
XPID= FIRST= SECOND= OTHER= INTRUDER=
cleanup() {
    for p in $SECOND $FIRST $OTHER $INTRUDER $XPID; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

x11_display

# The shared temporary folder, writable by every user as /tmp is.
export TMPDIR=$WORK/tmp
mkdir -m 1777 "$TMPDIR"
uid=$(id -u)
planted=
if [ "$uid" -eq 0 ] && command -v setpriv >/dev/null; then
    # The other user (nobody) runs a process named quarb16 ...
    mkdir -m 755 "$WORK/intruder"
    cp "$(command -v sleep)" "$WORK/intruder/quarb16"
    setpriv --reuid=65534 --regid=65534 --clear-groups "$WORK/intruder/quarb16" 600 &
    INTRUDER=$!
    sleep 0.2
    # ... and plants locks naming it, as a running classroom's lock would read.
    lock="$INTRUDER"$'\n'"quarb16"$'\n'"$(hostname)"$'\n'
    setpriv --reuid=65534 --regid=65534 --clear-groups bash -c '
        umask 077
        printf "%s" "$2" >"$1/StarBridgeQuarb1-$3.lock"
        mkdir "$1/quarb16-$3" && printf "%s" "$2" >"$1/quarb16-$3/StarBridgeQuarb1.lock"
        chmod 777 "$1/quarb16-$3"' planter "$TMPDIR" "$lock" "$uid" || fail "the other user could not plant the locks"
    planted=" despite another user's locks"
fi

classroomWindows() {  # PID: the visible classroom windows of that process (the toolkit may make a new one)
    xdotool search --onlyvisible --pid "$1" --name '星橋字塾' 2>/dev/null
}

"$PROGRAM" >"$WORK/first.log" 2>&1 &
FIRST=$!
room=
for _ in $(seq 1 300); do
    room=$(classroomWindows "$FIRST")
    [ -n "$room" ] && break
    kill -0 "$FIRST" 2>/dev/null || break
    sleep 0.1
done
# It stays open: a copy that is refused ends within 4 s (it tries to reach the running one for
# 3 s, then shows its splash a moment longer).
sleep 5
kill -0 "$FIRST" 2>/dev/null && room=$(classroomWindows "$FIRST") || room=
if [ -z "$room" ]; then
    kill -0 "$FIRST" 2>/dev/null || echo "(the first copy ended with $(wait "$FIRST"; echo $?))"
    cat "$WORK/first.log"
    echo "FAIL: the classroom did not open$planted"
    exit 1
fi
echo "the classroom opened$planted"

# Another window takes the focus.
xmessage -geometry 200x80+600+500 -title another-program 'another program' >/dev/null 2>&1 &
OTHER=$!
other=
for _ in $(seq 1 100); do other=$(xdotool search --onlyvisible --name '^another-program$' 2>/dev/null | head -1); [ -n "$other" ] && break; sleep 0.1; done
[ -n "$other" ] || { echo "FAIL: the other window did not show"; exit 1; }
xdotool windowfocus --sync "$other"
[ "$(xdotool getwindowfocus)" = "$other" ] || fail "the other window did not take the focus"

# The second start asks the first to come forward and ends, without a classroom of its own.
start=$SECONDS
"$PROGRAM" >"$WORK/second.log" 2>&1 &
SECOND=$!
for _ in $(seq 1 150); do kill -0 "$SECOND" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$SECOND" 2>/dev/null; then
    fail "the second start is still running after 15 s"
    [ -n "$(classroomWindows "$SECOND")" ] && fail "the second start opened a classroom of its own"
else
    wait "$SECOND"
    rc=$?
    SECOND=
    [ $rc -eq 0 ] || { fail "the second start ended with $rc"; cat "$WORK/second.log"; }
fi
focused= forward=
for _ in $(seq 1 50); do
    focused=$(xdotool getwindowfocus 2>/dev/null)
    grep -q -x -F "$focused" <<<"$(classroomWindows "$FIRST")" && forward=yes && break
    sleep 0.1
done
[ -n "$forward" ] || fail "the classroom did not come forward: the focus is on $focused, the classroom is $(classroomWindows "$FIRST" | tr '\n' ' ')"
kill -0 "$FIRST" 2>/dev/null || fail "the first classroom ended"
[ $status -eq 0 ] && echo "a second start brought the classroom forward in $((SECONDS - start)) s and ended"
exit $status
