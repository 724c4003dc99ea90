// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures the progress window shows and the weak-character choice, computed from rows of the
// history. Pure functions over plain rows: History reads the rows and hands them here.
//
// A question is the first answer to it (attempt 1). It is known when that answer was right and no
// hint had been asked for; otherwise (a wrong answer, a give-up, or a hint first) it was missed.
#include "core/ExList.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// One graded answer or give-up as the history keeps it.
struct AnswerRow {
    qint64 at = 0;  // ms since the epoch
    int exercise = -1;
    QString character;
    QString code;
    QString typed;
    int attempt = 1;
    bool right = false;
    int hints = 0;
    bool gaveUp = false;
    qint64 workMs = -1;  // time at work on it (see GradedAnswer); -1: counted by the gap rule

    bool isQuestion() const { return attempt == 1; }
    bool known() const { return attempt == 1 && right && !gaveUp && hints == 0; }
};

// Practice outside the code-taking exercise that has a length: a quiz game, a timed report.
struct TimedPractice {
    qint64 at = 0;
    int seconds = 0;
};

// The name of an exercise as the selectors show it; 錯字重溫 for the review, 常錯字練習 for the
// weak characters; empty for anything else.
// A teacher's list goes by its title in `listTitles`, or, once the list is gone, by the group's
// name, 老師的練習.
QString exerciseName(int exercise, const QHash<int, QString>& listTitles = {});

// Answers stored before the time at work was kept count the gap since the answer before, when it
// is up to this long; a longer one was a break.
inline constexpr int kBreakSeconds = 120;

struct DayActivity {
    QDate day;
    int questions = 0;
    int answers = 0;   // every graded answer and give-up
    int seconds = 0;   // practice time: time at work on answers, quiz games and article typing
};
// Every day from `from` to `to` (local dates), days without practice included.
QList<DayActivity> activityByDay(const QList<AnswerRow>& answers, const QList<TimedPractice>& other, QDate from,
                                 QDate to);

enum class Period { Day, Week };  // a week starts on Monday
struct AccuracyPoint {
    int exercise = -1;
    QDate period;  // the day, or the Monday of the week
    int questions = 0;
    int known = 0;
    double accuracy() const { return questions ? double(known) / questions : 0.0; }
};
// For each exercise and each period with questions: by exercise, then by period.
QList<AccuracyPoint> accuracyOverTime(const QList<AnswerRow>& answers, Period period);

// The 24 radical keys, A to Y without X (X is the key of characters that cannot be split).
struct LetterMisses {
    char letter = 0;
    int misses = 0;  // missed questions whose code holds the letter (once per question)
};
QList<LetterMisses> missesByLetter(const QList<AnswerRow>& answers);
// Every radical key with no miss, in the order missesByLetter() lists them.
QList<LetterMisses> noLetterMisses();
// Adds `misses` to each radical key of `code` (once per key, however often the code holds it).
void countLetters(QList<LetterMisses>& letters, const QString& code, int misses);

struct MissedCharacter {
    QString character;
    QString code;
    int misses = 0;
    int questions = 0;
    qint64 lastMissed = 0;
};
// Characters with at least one miss: most misses first, then the latest miss first.
QList<MissedCharacter> mostMissed(const QList<AnswerRow>& answers, int limit);

struct ExerciseAccuracy {
    int exercise = -1;
    int questions = 0;
    int known = 0;
    double accuracy() const { return questions ? double(known) / questions : 0.0; }
};
// Exercises with questions, the lowest accuracy first (more questions first among equals).
QList<ExerciseAccuracy> exercisesByAccuracy(const QList<AnswerRow>& answers);
// In that order: the lowest accuracy first, more questions first among equals.
void sortByAccuracy(QList<ExerciseAccuracy>& exercises);

// --- the weak characters --------------------------------------------------------------------

// After a miss, a character comes back at once; each time it is known again it waits twice as
// long before it is asked again: 1 day after the first time, then 2, 4 and 8 days. Known this
// many times in a row since its last miss, it is left out.
inline constexpr int kLearnedStreak = 5;
// A miss weighs half as much after this many days.
inline constexpr int kMissHalfLifeDays = 14;
inline constexpr int kWeakItems = 30;

// An exercise list (items as in ExList: the character, then its code) of the characters missed
// most often and most recently that are due at `now`, the weightiest first; at most `maxItems`.
// Empty when nothing was missed, or nothing missed is due.
ExList weakCharacters(const QList<AnswerRow>& answers, qint64 now, int maxItems = kWeakItems);
// When the first of the characters still to be practised is due (ms since the epoch; at or
// before `now` when one is due already); -1 when none is left to practise.
qint64 nextWeakDue(const QList<AnswerRow>& answers, qint64 now);
