// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running totals kept beside the answers, so no figure needs a pass over every answer: one row per
// day and exercise (answers, questions, known, practice seconds) and one per character asked
// (its questions, misses, and where it stands in the weak-character practice). The writer folds
// each answer in as it stores it; a file from before the totals gets them once, from its rows.
#include "history/Progress.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// One day (a local date, as a Julian day number) of one exercise.
struct DayTotal {
    qint64 day = 0;
    int exercise = -1;
    int answers = 0;
    int questions = 0;
    int known = 0;
    int seconds = 0;    // answers stored before the time at work was kept: by the gap rule
    qint64 workMs = 0;  // time at work on the later answers
};

// One item (character and code) asked at least once, as its first answers have gone so far.
struct CharacterTrack {
    QString character, code;
    int questions = 0;
    int misses = 0;
    qint64 lastMiss = -1;
    qint64 lastKnown = -1;
    int streak = 0;  // known since the last miss
    // The misses weighed as at `weightAt` (each halves every kMissHalfLifeDays); see weightAt().
    double weight = 0;
    qint64 weightAt = 0;

    // Missed, and not yet known often enough since to be left out.
    bool open() const { return lastMiss >= 0 && streak < kLearnedStreak; }
    // At once after a miss (`now`), then after 1, 2, 4 and 8 days.
    qint64 dueAt(qint64 now) const;
    // The weight of the misses at `now`.
    double weightNow(qint64 now) const;
    // Takes in a first answer given at `a.at`, the latest so far.
    void fold(const AnswerRow& a);
};

// The seconds of practice an answer without a time at work, given at `at`, adds, the answer before
// it given at `previousAt` (-1: none): the gap, unless it was a break.
int practiceSeconds(qint64 previousAt, qint64 at);

// One past practice as the progress window lists it: a day's answers in one exercise, a quiz
// game, or an article report.
struct PracticeRun {
    enum class Kind { Exercise, Quiz, Article };
    Kind kind = Kind::Exercise;
    qint64 at = 0;    // ms since the epoch; for an exercise, the start of its day
    int what = -1;    // the exercise, the quiz level (0 初學, 1 中級, 2 高手) or the passage (1..5)
    int items = 0;    // questions, or the passage's characters compared
    int right = 0;    // known at the first try, answered right, or typed right
    int seconds = 0;  // time at work (see DayActivity)

    double accuracy() const { return items ? double(right) / items : 0.0; }
    // Questions a minute, or for an article characters typed right a minute, as its report counts
    // speed (the passage's characters left untyped are no speed); 0 when no time was counted.
    double perMinute() const {
        const int counted = kind == Kind::Article ? right : items;
        return seconds > 0 ? counted * 60.0 / seconds : 0.0;
    }
};

// The local date of a time (ms since the epoch) as a Julian day number.
qint64 dayNumber(qint64 ms);

// The totals of answers folded in time order; used where totals are made from rows.
class SummaryBuilder {
public:
    void add(const AnswerRow& a);
    QList<DayTotal> days() const { return days_.values(); }
    QList<CharacterTrack> tracks() const { return tracks_.values(); }

private:
    qint64 previousAt_ = -1;
    QHash<std::pair<qint64, int>, DayTotal> days_;
    QHash<std::pair<QString, QString>, CharacterTrack> tracks_;
};

// The figures of the progress window from the totals.
QList<DayActivity> activityFromTotals(const QList<DayTotal>& totals, const QList<TimedPractice>& other, QDate from,
                                      QDate to);
QList<AccuracyPoint> accuracyFromTotals(const QList<DayTotal>& totals, Period period);
QList<ExerciseAccuracy> exercisesFromTotals(const QList<DayTotal>& totals);
// Letters of the missed codes, each code counted as often as it was missed.
QList<LetterMisses> lettersOfMissedCodes(const QList<std::pair<QString, int>>& codeMisses);
// The due items of `tracks`, the weightiest first (as weakCharacters() chooses them).
ExList weakListOf(const QList<CharacterTrack>& tracks, qint64 now, int maxItems);
