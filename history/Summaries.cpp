// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Summaries.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {
// Folds single answers into running totals, then derives figures from those totals.
// SummaryBuilder::add puts each answer into the total of its day and exercise, and passes
// questions that name a character on to CharacterTrack::fold, which keeps the streak and the
// fading weight of misses. Answers must arrive in time order, since gaps and streaks build on the
// one before. The free functions below only read finished totals or tracks.
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
}

// The date is taken in local time, so the same instant can fall on another day in another time
// zone.
qint64 dayNumber(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).date().toJulianDay(); }

int practiceSeconds(qint64 previousAt, qint64 at) {
    if (previousAt < 0) return 0;
    const qint64 gap = (at - previousAt) / 1000;
    return gap > 0 && gap <= kBreakSeconds ? int(gap) : 0;
}

// The wait doubles with the streak: at streak 3 the shift is 2, so 4 days after lastKnown.
// weakListOf asks open() first, which keeps the shift small.
qint64 CharacterTrack::dueAt(qint64 now) const {
    return streak > 0 ? lastKnown + (kDayMs << (streak - 1)) : now;
}

double CharacterTrack::weightNow(qint64 now) const {
    // Clamped at 0 so that a `now` before weightAt cannot make the weight grow.
    const double days = double(qMax<qint64>(0, now - weightAt)) / kDayMs;
    return weight * std::pow(0.5, days / kMissHalfLifeDays);
}

void CharacterTrack::fold(const AnswerRow& a) {
    ++questions;
    if (a.known()) {
        ++streak;
        lastKnown = a.at;
        return;
    }
    ++misses;
    streak = 0;
    lastMiss = a.at;
    // The weight so far carried to this miss's time, and the miss added whole.
    weight = weightNow(a.at) + 1.0;
    // Set only after weightNow() has read the old value, or the earlier misses would not fade. A
    // weight of 1 met by a miss one half-life later becomes 0.5 + 1 = 1.5.
    weightAt = qMax(weightAt, a.at);
}

void SummaryBuilder::add(const AnswerRow& a) {
    const qint64 day = dayNumber(a.at);
    DayTotal& d = days_[{day, a.exercise}];
    d.day = day;
    d.exercise = a.exercise;
    ++d.answers;
    if (a.workMs >= 0)
        d.workMs += a.workMs;
    else
        d.seconds += practiceSeconds(previousAt_, a.at);
    // Moves on for every answer, whatever its exercise or timing, so the next gap starts at the
    // answer just before it.
    previousAt_ = a.at;
    if (!a.isQuestion()) return;
    ++d.questions;
    if (a.known()) ++d.known;
    if (a.character.isEmpty()) return;
    CharacterTrack& t = tracks_[{a.character, a.code}];
    t.character = a.character;
    t.code = a.code;
    t.fold(a);
}

QList<DayActivity> activityFromTotals(const QList<DayTotal>& totals, const QList<TimedPractice>& other, QDate from,
                                      QDate to) {
    QList<DayActivity> days;
    if (!from.isValid() || !to.isValid() || from > to) return days;
    for (QDate d = from; d <= to; d = d.addDays(1)) days.append(DayActivity{d});
    // Days are contiguous from `from`, so the difference in Julian days is the index; dates
    // outside the range give null.
    auto slot = [&](qint64 julian) -> DayActivity* {
        const qint64 i = julian - from.toJulianDay();
        return i >= 0 && i < days.size() ? &days[i] : nullptr;
    };
    // Milliseconds are summed over a day's exercises before dividing: two of 600 ms give 1 second,
    // where dividing each would give 0.
    QList<qint64> workMs(days.size(), 0);
    for (const DayTotal& t : totals)
        if (DayActivity* d = slot(t.day)) {
            d->answers += t.answers;
            d->questions += t.questions;
            d->seconds += t.seconds;
            workMs[d - days.data()] += t.workMs;
        }
    for (qsizetype i = 0; i < days.size(); ++i) days[i].seconds += int(workMs[i] / 1000);
    for (const TimedPractice& t : other)
        if (DayActivity* d = slot(dayNumber(t.at)); d && t.seconds > 0) d->seconds += t.seconds;
    return days;
}

QList<AccuracyPoint> accuracyFromTotals(const QList<DayTotal>& totals, Period period) {
    QMap<std::pair<int, QDate>, AccuracyPoint> points;
    for (const DayTotal& t : totals) {
        if (t.questions == 0) continue;
        QDate d = QDate::fromJulianDay(t.day);
        // dayOfWeek() is 1 on Monday, so a Wednesday (3) moves back 2 days to its week's Monday.
        if (period == Period::Week) d = d.addDays(1 - d.dayOfWeek());
        AccuracyPoint& p = points[{t.exercise, d}];
        p.exercise = t.exercise;
        p.period = d;
        p.questions += t.questions;
        p.known += t.known;
    }
    return points.values();
}

QList<ExerciseAccuracy> exercisesFromTotals(const QList<DayTotal>& totals) {
    QMap<int, ExerciseAccuracy> byExercise;
    for (const DayTotal& t : totals) {
        if (t.questions == 0) continue;
        ExerciseAccuracy& e = byExercise[t.exercise];
        e.exercise = t.exercise;
        e.questions += t.questions;
        e.known += t.known;
    }
    QList<ExerciseAccuracy> out = byExercise.values();
    sortByAccuracy(out);
    return out;
}

QList<LetterMisses> lettersOfMissedCodes(const QList<std::pair<QString, int>>& codeMisses) {
    QList<LetterMisses> out = noLetterMisses();
    for (const auto& [code, misses] : codeMisses) countLetters(out, code, misses);
    return out;
}

ExList weakListOf(const QList<CharacterTrack>& tracks, qint64 now, int maxItems) {
    struct Due {
        const CharacterTrack* track;
        double weight;
    };
    std::vector<Due> due;
    for (const CharacterTrack& t : tracks)
        if (!t.character.isEmpty() && !t.code.isEmpty() && t.open() && t.dueAt(now) <= now)
            due.push_back({&t, t.weightNow(now)});
    // The last tie-break on character and code makes the order independent of that of `tracks`,
    // which SummaryBuilder takes from a hash.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.weight != b.weight) return a.weight > b.weight;
        if (a.track->lastMiss != b.track->lastMiss) return a.track->lastMiss > b.track->lastMiss;
        return std::pair{a.track->character, a.track->code} < std::pair{b.track->character, b.track->code};
    });
    ExList list;
    for (const Due& d : due) {
        if (list.count() >= maxItems) break;
        list.append({d.track->character, d.track->code});
    }
    return list;
}
