#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the learner's keys go with a real Cangjie input method (ibus with the cangjie3 table)
# switched on, on a virtual X display:
#  - in the article window, asking for the report leaves the keyboard in the typing grid;
#  - in the shape quiz, opened afterwards with the input method still on, a letter shows in the
#    letter box at once and one Enter (or Space) checks it.
#   run_focus_test.sh PROBE BUILD_DIR
# PROBE is tests/ime/focus_probe. Exit 0 on success, 1 on a wrong result, 77 (skipped) when the
# display or the input method cannot be started here.
set -u

PROBE=${1:?probe program}
BUILD_DIR=${2:?build dir}

. "$(dirname "$0")/ime_session.sh"

expect() {
    if ! wait_for "$1"; then
        echo "FAIL: $2"; echo "  state: $(state)"; status=1
    fi
}
# Each step waits for its outcome in the probe's state, so keys need no pause of their own.
keys() { for k in "$@"; do xdotool key "$k"; done; }

wait_for '^article active=articleWindow focus=typingGridEditor ' || {
    echo "FAIL: the article window did not take the focus"; cat "$WORK/probe.log"; exit 1; }
ibus engine table:cangjie3 || skip "ibus cannot switch to table:cangjie3"
for _ in $(seq 1 40); do [ "$(ibus engine 2>/dev/null)" = "table:cangjie3" ] && break; sleep 0.05; done
[ "$(ibus engine 2>/dev/null)" = "table:cangjie3" ] || skip "ibus did not switch to table:cangjie3"
WIN=$(xdotool search --sync --onlyvisible --pid "$PROBE_PID" 2>/dev/null | head -1)
[ -n "$WIN" ] || skip "the probe's window cannot be found for a click"

keys q m b space                         # 青, the passage's first character
wait_for 'cells=青,' || skip "the input method committed nothing (is it active?)"
# The report button (成績表) in the toolbar column, clicked as the learner does.
xdotool mousemove --window "$WIN" 498 300 click 1
expect 'report=1' "the report did not open"
expect '^article active=articleWindow focus=typingGridEditor report=1 ' "the report took the keyboard from the typing grid"
keys u space                             # 山, typed on while the report is up
expect 'cells=青,山,' "a character typed after the report did not reach the grid"

touch "$WORK/quiz"
wait_for '^quiz active=shapeQuiz focus=letterBox ' || { echo "FAIL: the quiz did not take the focus"; cat "$WORK/probe.log"; exit 1; }
[ "$(ibus engine 2>/dev/null)" = "table:cangjie3" ] || echo "note: the input method is no longer cangjie3 in the quiz"
answer=$(state | sed -n 's/.* answer=\([a-y]\)$/\1/p')
[ -n "$answer" ] || { echo "FAIL: no answer letter in '$(state)'"; exit 1; }
wrong=a; [ "$answer" = a ] && wrong=b
WRONG=$(echo "$wrong" | tr a-y A-Y); ANSWER=$(echo "$answer" | tr a-y A-Y)
keys "$wrong"
expect " box=$WRONG talk=黑色部份" "a letter typed in the quiz did not show in the box at once"
keys Return
expect " box=$WRONG talk=答錯了，請再試一試！ hits=0 " "one Enter did not check the letter"
keys "$answer"
expect " box=$ANSWER " "the right letter did not replace the wrong one"
keys space
expect " talk=很好，請加油！ hits=1 " "Space did not check the right letter"

touch "$WORK/quit"
wait "$PROBE_PID" 2>/dev/null
PROBE_PID=
echo "--- what the probe saw"; cat "$WORK/probe.log"
[ $status = 0 ] && echo "PASS"
exit $status
