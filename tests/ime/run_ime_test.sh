#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end typing into the article window's typing grid with a real Cangjie input method
# (ibus with the cangjie3 table) on a virtual X display.
#   run_ime_test.sh PROBE BUILD_DIR
# PROBE is tests/ime/ime_probe (it opens the window on exercise 1). Exit 0 on success, 1 on a
# wrong result, 77 (skipped) when the display or the input method cannot be started here.
set -u

PROBE=${1:?probe program}
BUILD_DIR=${2:?build dir}

. "$(dirname "$0")/ime_session.sh"
for _ in $(seq 1 400); do
    [ -e "$WORK/ready" ] && break
    kill -0 "$PROBE_PID" 2>/dev/null || break
    sleep 0.05
done
if [ ! -e "$WORK/ready" ]; then
    echo "FAIL: the article window did not take the focus"; cat "$WORK/probe.log"; exit 1
fi

# Types keys, then waits until the probe shows what they should have done.
keys_then() {
    local want=$1 what=$2
    shift 2
    for k in "$@"; do xdotool key "$k"; done
    wait_for "$want" || { echo "FAIL: $what"; echo "  state: $(state)"; status=1; }
}

# The engine is chosen once the window has an input context.
ibus engine table:cangjie3 || skip "ibus cannot switch to table:cangjie3"
for _ in $(seq 1 200); do [ "$(ibus engine 2>/dev/null)" = "table:cangjie3" ] && break; sleep 0.025; done
[ "$(ibus engine 2>/dev/null)" = "table:cangjie3" ] || skip "ibus did not switch to table:cangjie3"

WIN=$(xdotool search --sync --onlyvisible --pid "$PROBE_PID" 2>/dev/null | head -1)
[ -n "$WIN" ] && xdotool windowactivate --sync "$WIN" >/dev/null 2>&1

xdotool key o
wait_for 'preedit=.' || skip "the input method composes nothing (is it active?)"
keys_then 'row0=你,\.,' "你 did not stay in the first cell" n f space
keys_then 'row0=你,好,\.,' "好 did not move on to the second cell" v n d space
keys_then 'cursor=3,0 ' "Tab did not skip a cell" Tab
keys_then 'row0=你,好,\.,青,\.,' "青 did not land in the fourth cell" q m b space
# Composing 你 after 青: the candidate shown is 你 only once all three keys are in.
keys_then 'cursor=3,0 preedit=你$' "你 is not being composed after 青" o n f
# A click on another cell while composing: the character belongs to the cell it was composed in
# (it moves on to the next cell), and the cursor goes where the click was.
[ -n "$WIN" ] || skip "the probe's window cannot be found for a click"
X= Y=
eval "$(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
[ -n "$X" ] && [ -n "$Y" ] || skip "the probe's window has no position for a click"
xdotool mousemove $((X + 4 + 14 + 1 + 10 * 21 + 10)) $((Y + 4 + 200 + 1 + 2 * 21 + 10)) click 1
wait_for 'row0=你,好,\.,青,你,.* cursor=10,2 preedit=$' || { echo "FAIL: the click did not end the composition where it began"; echo "  state: $(state)"; status=1; }
keys_then 'row2=(\.,){10}一,' "一 was not typed where the click put the cursor" m space
touch "$WORK/dump"
for _ in $(seq 1 200); do
    [ -e "$WORK/cells.txt" ] && break
    sleep 0.025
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
