// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExerciseLists.h"

#include "data/Lists.h"

// Holds the exercise lists of a run: built-in ones are decoded on first request and then reused,
// while each change to the record made through addMissed() or clearRecord() is signalled.
ExerciseLists::ExerciseLists(QObject* parent) : QObject(parent) {}

ExList& ExerciseLists::list(int exercise) {
    const int n = qBound(exercise_id::kBasicShapes, exercise, exercise_id::kEndless);
    ExList& l = lists_[n - 1];
    // Ids past kLastBuiltIn skip the decoding, so what was loaded into them stays.
    if (n <= exercise_id::kLastBuiltIn && !decoded_[n - 1]) {
        // The built-in lists are Big5 lines: decoded once for the run.
        l.items = itemsOfBig5Lines(builtinList(n));
        decoded_[n - 1] = true;
    }
    return l;
}

void ExerciseLists::addMissed(const ExItem& item) {
    record_.append(item);
    emit recordChanged();
}

void ExerciseLists::clearRecord() {
    record_.clear();
    emit recordChanged();
}
