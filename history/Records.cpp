// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Records.h"

#include "core/Article.h"
#include "core/ExerciseSession.h"
#include "core/TypingTime.h"

// Copies the figures of an exercise session or a compared article into plain records, leaving the
// objects it reads unchanged.
ScoreSheetRecord scoreSheetOf(const ExerciseSession& session) {
    const ExerciseSession::ScoreFigures f = session.score();
    ScoreSheetRecord r;
    r.exercise = session.exercise();
    r.tried = f.tried;
    r.right = f.right;
    r.givenUp = f.givenUp;
    r.limitMinutes = session.timedTest() ? session.timeLimit() : 0;
    // The score's own `timed` flag decides here, not timedTest(), so a limit can be recorded
    // without a time used.
    r.secondsUsed = f.timed ? session.timeUsed() : -1;
    return r;
}

ArticleReportRecord articleReportOf(int passage, const GridScore& score, const TypingTime& time) {
    ArticleReportRecord r;
    r.passage = passage;
    r.chars = score.total;
    r.right = score.right;
    r.missed = score.missed;
    r.wrong = score.wrong;
    // Timed as the report sees it: a limit in force or the clock running.
    const bool timed = time.timed() || time.running();
    // A clock running without a limit gives 0 here but still records its seconds.
    r.limitMinutes = time.timed() ? time.limitMinutes() : 0;
    r.secondsUsed = timed ? time.secondsUsed() : -1;
    return r;
}
