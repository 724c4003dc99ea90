#!/bin/bash
# How many answers a kill -9 costs: the real classroom answered at a fast typist's pace, killed
# at a random moment, answers sent against rows stored.
#   bench/kill_answers.sh PROGRAM [RUNS]
set -u
PROGRAM=${1:?program} RUNS=${2:-16}
. "$(dirname "$0")/../tests/signals/classroom_session.sh"
start_display
KEY_DELAY_MS=25  # about 5 answers a second
sent_all=0 stored_all=0 worst=0
for run in $(seq 1 "$RUNS"); do
    start_classroom "$PROGRAM"
    n=$((10 + RANDOM % 21)) sent=0
    for _ in $(seq 1 "$n"); do answer; sent=$((sent + 1)); done
    # A random moment within the next answer's time.
    sleep "0.$(printf '%03d' $((RANDOM % 200)))"
    kill -9 "$CLASSROOM"; wait "$CLASSROOM" 2>/dev/null; CLASSROOM=
    stored=$(rows_stored)
    lost=$((sent - stored))
    [ "$lost" -gt "$worst" ] && worst=$lost
    sent_all=$((sent_all + sent)) stored_all=$((stored_all + stored))
    echo "run $run: $sent answers sent, $stored rows stored, $lost lost"
done
echo "kill -9 over $RUNS runs: $sent_all answers sent, $stored_all stored, $((sent_all - stored_all)) lost, at most $worst in one run"
