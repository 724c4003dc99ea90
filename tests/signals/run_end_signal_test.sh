#!/bin/bash
# What a shutdown, a logout, a closed terminal and Ctrl+C send ends the classroom as its menu
# does: every answer graded before the signal is in the history, and the program ends by itself.
#   run_end_signal_test.sh PROGRAM
# Exit 0 on success, 1 on a lost answer or a program that did not end, 77 (skipped) without X.
set -u
PROGRAM=${1:?program}
. "$(dirname "$0")/classroom_session.sh"
start_display
fail=0
for signal in TERM HUP INT; do
    start_classroom "$PROGRAM"
    for _ in 1 2 3 4 5 6; do answer; done
    # Sent at once after the last Enter: the answer may still be in the queue.
    kill -s "$signal" "$CLASSROOM"
    ended=
    for _ in $(seq 1 100); do kill -0 "$CLASSROOM" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
    if [ -z "$ended" ]; then
        echo "FAIL: SIG$signal did not end the classroom"; fail=1; kill -9 "$CLASSROOM"
    fi
    wait "$CLASSROOM"; rc=$?
    CLASSROOM=
    stored=$(rows_stored)
    echo "SIG$signal: 6 answers, $stored rows stored, exit status $rc"
    if [ "$stored" != 6 ]; then echo "FAIL: SIG$signal lost answers"; cat "$CLASSROOM_LOG"; fail=1; fi
    if [ "$rc" != 0 ]; then echo "FAIL: SIG$signal did not end the program normally"; fail=1; fi
done
exit $fail
