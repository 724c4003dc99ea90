// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Progress.h"

#include "core/AnswerRecorder.h"
#include "core/TeacherList.h"
#include "data/Lists.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// Turns plain answer rows into practice time per day, accuracy per exercise and period, miss
// counts per letter or character, and the weak characters now due. The tallies take first attempts
// through isQuestion() and judge them with known(), and days are local calendar days. Nothing is
// kept between calls. activityByDay() and weakTracks() depend on the order of the answers and sort
// a copy by time first; the other tallies accept rows in any order. weakCharacters() and
// nextWeakDue() both build on weakTracks(), so they agree on what is due.
QDate localDay(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).date(); }

// Takes the list by value, so the caller's order is untouched. The sort is stable: answers with
// the same time keep their given order, which decides whether a miss or a known answer counts as
// the later one.
QList<AnswerRow> byTime(QList<AnswerRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const AnswerRow& a, const AnswerRow& b) { return a.at < b.at; });
    return rows;
}

using CharKey = std::pair<QString, QString>;  // character, code

}  // namespace

QString exerciseName(int exercise, const QHash<int, QString>& listTitles) {
    // The group's name appears only when the id has no entry in `listTitles`; an entry with an
    // empty title is returned empty.
    if (teacher_list::isListId(exercise)) return listTitles.value(exercise, QStringLiteral("老師的練習"));
    if (exercise == exercise_id::kReview) return QStringLiteral("錯字重溫");
    if (exercise == exercise_id::kWeak) return QStringLiteral("常錯字練習");
    for (const CatalogueEntry& e : catalogue())
        if (e.list == exercise) return QString::fromUtf8(e.name);
    return QString();
}

QList<DayActivity> activityByDay(const QList<AnswerRow>& answers, const QList<TimedPractice>& other, QDate from,
                                 QDate to) {
    QList<DayActivity> days;
    if (!from.isValid() || !to.isValid() || from > to) return days;
    for (QDate d = from; d <= to; d = d.addDays(1)) days.append(DayActivity{d});
    // Maps a time to its day's entry, or null outside the range: with `from` on 1 March, an answer
    // on 3 March gets index 2. The pointers stay valid because `days` no longer grows after this.
    auto slot = [&](qint64 ms) -> DayActivity* {
        const qint64 i = from.daysTo(localDay(ms));
        return i >= 0 && i < days.size() ? &days[i] : nullptr;
    };
    // Milliseconds are summed per day and cut to seconds once at the end, so fractions add up: two
    // answers of 1600 ms give 3 seconds, not 2.
    QList<qint64> workMs(days.size(), 0);
    qint64 previous = -1;
    // Rows outside the range are walked too, since the first answer inside it may need the one
    // before to measure its gap.
    for (const AnswerRow& a : byTime(answers)) {
        DayActivity* d = slot(a.at);
        if (d) {
            ++d->answers;
            if (a.isQuestion()) ++d->questions;
            // The time belongs to the day the answer was given.
            if (a.workMs >= 0) {
                workMs[d - days.data()] += a.workMs;
            } else {
                // Whole seconds since the answer before: a gap of 120 counts in full, one of 121
                // adds nothing. The very first row has no gap.
                const qint64 gap = previous < 0 ? -1 : (a.at - previous) / 1000;
                if (gap > 0 && gap <= kBreakSeconds) d->seconds += int(gap);
            }
        }
        previous = a.at;
    }
    for (qsizetype i = 0; i < days.size(); ++i) days[i].seconds += int(workMs[i] / 1000);
    // The whole length goes to the day of `at`, even if the practice ran across midnight.
    for (const TimedPractice& t : other)
        if (DayActivity* d = slot(t.at); d && t.seconds > 0) d->seconds += t.seconds;
    return days;
}

QList<AccuracyPoint> accuracyOverTime(const QList<AnswerRow>& answers, Period period) {
    // The key sorts by exercise, then date, and values() returns the points in that order.
    QMap<std::pair<int, QDate>, AccuracyPoint> points;
    for (const AnswerRow& a : answers) {
        if (!a.isQuestion()) continue;
        QDate d = localDay(a.at);
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday moves by 1 - 3 = -2
        // days to its Monday.
        if (period == Period::Week) d = d.addDays(1 - d.dayOfWeek());
        AccuracyPoint& p = points[{a.exercise, d}];
        p.exercise = a.exercise;
        p.period = d;
        ++p.questions;
        if (a.known()) ++p.known;
    }
    return points.values();
}

QList<LetterMisses> noLetterMisses() {
    QList<LetterMisses> out;
    for (char c = 'A'; c <= 'Y'; ++c)
        if (c != 'X') out.append(LetterMisses{c, 0});
    return out;
}

// `letters` must have the layout of noLetterMisses(), because entries are found by position. With
// `misses` 2, the code "aab" adds 2 to A and 2 to B.
void countLetters(QList<LetterMisses>& letters, const QString& code, int misses) {
    bool seen[26] = {};
    for (const QChar ch : code) {
        // Characters beyond ASCII become 0 and fail the range check below, instead of being cut
        // down to some unrelated letter.
        const char c = ch.unicode() < 128 ? char(ch.unicode()) : 0;
        const char u = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        if (u < 'A' || u > 'Y' || u == 'X' || seen[u - 'A']) continue;
        seen[u - 'A'] = true;
        // The list skips X: letters after it sit one place earlier.
        letters[u - 'A' - (u > 'X' ? 1 : 0)].misses += misses;
    }
}

QList<LetterMisses> missesByLetter(const QList<AnswerRow>& answers) {
    QList<LetterMisses> out = noLetterMisses();
    for (const AnswerRow& a : answers)
        if (a.isQuestion() && !a.known()) countLetters(out, a.code, 1);
    return out;
}

QList<MissedCharacter> mostMissed(const QList<AnswerRow>& answers, int limit) {
    QMap<CharKey, MissedCharacter> chars;
    for (const AnswerRow& a : answers) {
        if (!a.isQuestion() || a.character.isEmpty()) continue;
        MissedCharacter& m = chars[{a.character, a.code}];
        m.character = a.character;
        m.code = a.code;
        // Counted before the known() test, so `questions` covers known and missed ones alike.
        ++m.questions;
        if (a.known()) continue;
        ++m.misses;
        m.lastMissed = qMax(m.lastMissed, a.at);
    }
    QList<MissedCharacter> out;
    for (const MissedCharacter& m : chars)
        if (m.misses > 0) out.append(m);
    // Full ties keep the map's order, by character and then code.
    std::stable_sort(out.begin(), out.end(), [](const MissedCharacter& a, const MissedCharacter& b) {
        if (a.misses != b.misses) return a.misses > b.misses;
        return a.lastMissed > b.lastMissed;
    });
    // A negative limit returns the whole list.
    if (limit >= 0 && out.size() > limit) out.resize(limit);
    return out;
}

QList<ExerciseAccuracy> exercisesByAccuracy(const QList<AnswerRow>& answers) {
    QMap<int, ExerciseAccuracy> byExercise;
    for (const AnswerRow& a : answers) {
        if (!a.isQuestion()) continue;
        ExerciseAccuracy& e = byExercise[a.exercise];
        e.exercise = a.exercise;
        ++e.questions;
        if (a.known()) ++e.known;
    }
    QList<ExerciseAccuracy> out = byExercise.values();
    sortByAccuracy(out);
    return out;
}

// Cross-multiplying keeps equal ratios exactly equal: 1 of 3 against 2 of 6 gives 6 on both sides,
// so the one with 6 questions comes first. The products are 64-bit to avoid overflow.
void sortByAccuracy(QList<ExerciseAccuracy>& exercises) {
    std::stable_sort(exercises.begin(), exercises.end(), [](const ExerciseAccuracy& a, const ExerciseAccuracy& b) {
        // known/questions compared without rounding
        const qint64 l = qint64(a.known) * b.questions, r = qint64(b.known) * a.questions;
        if (l != r) return l < r;
        return a.questions > b.questions;
    });
}

namespace {
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// The history of one item, built up in time order. Check open() before dueAt(): it holds the
// streak to at most 4, and so the shift to at most 3. With a streak of 3, the item is due 4 days
// after `lastKnown`.
struct WeakTrack {
    QString character, code;
    double weight = 0;
    qint64 lastMiss = -1;
    qint64 lastKnown = -1;
    int streak = 0;  // known since the last miss

    // Still to be practised at all: missed, and not yet known often enough since.
    bool open() const { return lastMiss >= 0 && streak < kLearnedStreak; }
    // When it is asked again: at once after a miss (`now`), then after 1, 2, 4 and 8 days.
    qint64 dueAt(qint64 now) const { return streak > 0 ? lastKnown + (kDayMs << (streak - 1)) : now; }
};

// Every item (character and code) asked, with its misses weighed at `now`.
QHash<CharKey, WeakTrack> weakTracks(const QList<AnswerRow>& answers, qint64 now) {
    QHash<CharKey, WeakTrack> tracks;
    // Time order is essential, as each miss resets the streak that later known answers build up.
    for (const AnswerRow& a : byTime(answers)) {
        if (!a.isQuestion() || a.character.isEmpty() || a.code.isEmpty()) continue;
        WeakTrack& t = tracks[{a.character, a.code}];
        t.character = a.character;
        t.code = a.code;
        // Known answers before any miss also raise the streak, but open() stays false until
        // `lastMiss` is set.
        if (a.known()) {
            ++t.streak;
            t.lastKnown = a.at;
            continue;
        }
        t.streak = 0;
        t.lastMiss = a.at;
        // An answer dated after `now` counts as age 0, so no miss weighs more than 1.
        const double ageDays = double(qMax<qint64>(0, now - a.at)) / kDayMs;
        // Misses 14 and 28 days old weigh 0.5 and 0.25, together 0.75, less than a single miss
        // made today.
        t.weight += std::pow(0.5, ageDays / kMissHalfLifeDays);
    }
    return tracks;
}
}  // namespace

ExList weakCharacters(const QList<AnswerRow>& answers, qint64 now, int maxItems) {
    const QHash<CharKey, WeakTrack> tracks = weakTracks(answers, now);
    // The pointers refer into `tracks`, which must stay alive and unchanged until the list is
    // filled.
    QList<const WeakTrack*> due;
    for (const WeakTrack& t : tracks)
        if (t.open() && t.dueAt(now) <= now) due.append(&t);
    // The last comparison, by character and code, leaves no ties, so the result doesn't depend on
    // the hash's iteration order.
    std::sort(due.begin(), due.end(), [](const WeakTrack* a, const WeakTrack* b) {
        if (a->weight != b->weight) return a->weight > b->weight;
        if (a->lastMiss != b->lastMiss) return a->lastMiss > b->lastMiss;
        return CharKey{a->character, a->code} < CharKey{b->character, b->code};
    });
    ExList list;
    for (const WeakTrack* t : due) {
        if (list.count() >= maxItems) break;
        list.append({t->character, t->code});
    }
    return list;
}

qint64 nextWeakDue(const QList<AnswerRow>& answers, qint64 now) {
    qint64 next = -1;
    // Takes the earliest due time among open items. An item just missed gives `now` itself; an
    // overdue one gives a time in the past.
    for (const WeakTrack& t : weakTracks(answers, now))
        if (t.open() && (next < 0 || t.dueAt(now) < next)) next = t.dueAt(now);
    return next;
}
