// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExerciseLists.h"

#include "data/Lists.h"

ExerciseLists::ExerciseLists(QObject* parent) : QObject(parent) {
    // The built-in lists are Big5 lines: decoded here, once for the run.
    for (int n = exercise_id::kBasicShapes; n <= exercise_id::kLastBuiltIn; ++n) lists_[n - 1].items = itemsOfBig5Lines(builtinList(n));
}

ExList& ExerciseLists::list(int exercise) {
    return lists_[qBound(exercise_id::kBasicShapes, exercise, exercise_id::kEndless) - 1];
}

void ExerciseLists::addMissed(const ExItem& item) {
    record_.append(item);
    emit recordChanged();
}

void ExerciseLists::clearRecord() {
    record_.clear();
    emit recordChanged();
}
