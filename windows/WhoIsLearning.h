// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 誰在上課: asked at start (and at 換人) where learners take turns on one login. With the teacher's
// class list the learner picks a class, then their number and name; without one (or when it cannot
// be read, which it says) they type their name. Everything is reached by keyboard: the class and
// the learner are lists that jump to what is typed, Enter starts, Esc leaves.
#include "core/ClassList.h"
#include "core/LearnerFolder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WhoIsLearning : public QDialog {
    Q_OBJECT
public:
    // `list` is the class list read (a refused one says why), or nullptr when the machine has none.
    explicit WhoIsLearning(const ClassList* list, QWidget* parent = nullptr);

    // Who was chosen; empty until a learner is.
    Learner learner() const;

private:
    void fillLearners();
    void updateStart();

    ClassList list_;
    bool fromList_ = false;
    QComboBox* classChoice = nullptr;
    QComboBox* learnerChoice = nullptr;
    QLineEdit* nameEntry = nullptr;
    QPushButton* startButton = nullptr;
};
