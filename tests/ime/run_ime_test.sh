#!/bin/bash
# End-to-end typing into the article window's typing grid with a real Cangjie input method
# (ibus with the cangjie3 table) on a virtual X display.
#   run_ime_test.sh PROBE BUILD_DIR
# PROBE is tests/ime/ime_probe (it opens the window on exercise 1). Exit 0 on success, 1 on a
# wrong result, 77 (skipped) when the display or the input method cannot be started here.
set -u

PROBE=${1:?probe program}
BUILD_DIR=${2:?build dir}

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
for _ in $(seq 1 60); do
    ibus list-engine 2>/dev/null | grep -q 'table:cangjie3' && break
    sleep 0.5
done
ibus list-engine 2>/dev/null | grep -q 'table:cangjie3' || skip "ibus does not list the table:cangjie3 engine"

export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus QT_QPA_PLATFORM=xcb QUARB_APPDIR="$BUILD_DIR/"
"$PROBE" "$WORK" 2>"$WORK/probe.log" &
PROBE_PID=$!
for _ in $(seq 1 100); do
    [ -e "$WORK/ready" ] && break
    kill -0 "$PROBE_PID" 2>/dev/null || break
    sleep 0.2
done
if [ ! -e "$WORK/ready" ]; then
    echo "FAIL: the article window did not take the focus"; cat "$WORK/probe.log"; exit 1
fi

# The engine is chosen once the window has an input context.
ibus engine table:cangjie3 || skip "ibus cannot switch to table:cangjie3"
sleep 1
[ "$(ibus engine 2>/dev/null)" = "table:cangjie3" ] || skip "ibus did not switch to table:cangjie3"

WIN=$(xdotool search --sync --onlyvisible --pid "$PROBE_PID" 2>/dev/null | head -1)
[ -n "$WIN" ] && xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
keys() { for k in "$@"; do xdotool key --delay 60 "$k"; sleep 0.15; done; }

keys o n f space        # 你: stays in the first cell
keys v n d space        # 好: a second character in the cell moves on
keys Tab                # skip a cell
keys q m b space        # 青
keys o n f              # composing 你 in the fourth cell
sleep 0.5
# A click on another cell while composing: the character belongs to the cell it was composed in
# (it joins 青 there and moves on to the next cell), and the cursor goes where the click was.
[ -n "$WIN" ] || skip "the probe's window cannot be found for a click"
X= Y=
eval "$(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
[ -n "$X" ] && [ -n "$Y" ] || skip "the probe's window has no position for a click"
xdotool mousemove $((X + 4 + 14 + 1 + 10 * 21 + 10)) $((Y + 4 + 200 + 1 + 2 * 21 + 10)) click 1
sleep 0.5
keys m space            # 一, typed where the click put the cursor
sleep 0.5
touch "$WORK/dump"
for _ in $(seq 1 50); do
    [ -e "$WORK/cells.txt" ] && break
    sleep 0.2
done
wait "$PROBE_PID" 2>/dev/null
PROBE_PID=

echo "--- events seen by the cell editor"; cat "$WORK/probe.log"
echo "--- typing grid"; cat "$WORK/cells.txt" 2>/dev/null
[ -e "$WORK/cells.txt" ] || { echo "FAIL: the probe wrote no cells"; exit 1; }
grep -q '^commit ' "$WORK/probe.log" || skip "the input method committed nothing (is it active?)"

row0=$(head -1 "$WORK/cells.txt")
cursor=$(grep '^cursor' "$WORK/cells.txt")
expect_row0="你 好 . 青 你 . . . . . . . . . . . . . . ."
expect_row2=". . . . . . . . . . 一 . . . . . . . . ."
status=0
if [ "$row0" != "$expect_row0" ]; then
    echo "FAIL: first row is '$row0', expected '$expect_row0'"; status=1
fi
row2=$(sed -n 3p "$WORK/cells.txt")
if [ "$row2" != "$expect_row2" ]; then
    echo "FAIL: third row is '$row2', expected '$expect_row2'"; status=1
fi
if [ "$cursor" != "cursor 10 2" ]; then
    echo "FAIL: $cursor, expected cursor 10 2"; status=1
fi
if [ "$(sed -n '2p;4,7p' "$WORK/cells.txt" | tr -d ' .\n')" != "" ]; then
    echo "FAIL: text outside the first and third rows"; status=1
fi
grep -q '^preedit' "$WORK/probe.log" || { echo "FAIL: no preedit reached the cell editor"; status=1; }
# For the record: whether the releases of the composing keys reached the grid (ibus passes them on).
if grep -q '^release 0x4f' "$WORK/probe.log"; then
    echo "note: key releases of composing keys reach the cell editor"
else
    echo "note: this input method keeps the key releases; commits alone drive the cells"
fi
[ $status = 0 ] && echo "PASS"
exit $status
