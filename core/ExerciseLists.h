// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise data of a run, with no window: the eighteen lists of the catalogue, the record of
// missed characters (which the review asks from and the record window shows) and the list of
// the characters missed most (常錯字練習). The window owner makes one before the classroom and
// keeps it until the classroom is gone; the session asks from its lists, windows show them.
#include "core/AnswerRecorder.h"
#include "core/ExList.h"
#include "core/TeacherList.h"

#include <QObject>

#include <array>

class ExerciseLists : public QObject {
    Q_OBJECT
public:
    // A built-in list is decoded when first asked for (a run uses few of them, and start-up waits
    // for none); the endless list stays empty until read.
    explicit ExerciseLists(QObject* parent = nullptr);

    // The list of catalogue exercise `exercise` (an exercise_id from kBasicShapes to kEndless;
    // anything else gives the nearest of them).
    ExList& list(int exercise);
    ExList& first() { return list(exercise_id::kBasicShapes); }
    // Filled from exall.dta when first chosen; it can never be finished.
    ExList& endless() { return list(exercise_id::kEndless); }
    bool isEndless(const ExList* l) const { return l == &lists_[exercise_id::kEndless - 1]; }

    // The record: whole items, in the order they were missed, duplicates kept. The review runs
    // over it as a list, so it sees items missed while it runs.
    const ExList& record() const { return record_; }
    ExList& reviewList() { return record_; }
    void addMissed(const ExItem& item);
    void clearRecord();

    // The characters missed most, as last built from the history.
    ExList& weak() { return weak_; }

    // The teacher's own lists (老師的練習), from the shared folder and the learner's own.
    teacher_list::ListShelf& teacherLists() { return teacherLists_; }

signals:
    // The record gained an item or was emptied.
    void recordChanged();

private:
    std::array<ExList, exercise_id::kEndless> lists_;
    std::array<bool, exercise_id::kEndless> decoded_{};
    ExList record_;
    ExList weak_;
    teacher_list::ListShelf teacherLists_;
};
