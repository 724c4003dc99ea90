// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's view of the class server: the classes a teacher's login teaches, a week of a
// class pupil by pupil, the characters the class misses most, one pupil's progress in the shape
// the progress window shows, and a teacher's list written for a class. Everything is read from
// the per-day and per-character totals the server keeps as answers arrive, through their keys,
// so a year of a school's answers costs no more than a week of one class. The server's
// row-level security decides what a login sees: a class it does not teach reads as empty.
#include "core/MachineSettings.h"
#include "history/History.h"
#include "history/Progress.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace class_view {

// How far back the weak keys and exercises of a pupil look: the whole record, since a week's
// few answers say little about where a pupil is stuck.
inline constexpr int kWeakLetters = 3;
inline constexpr int kWeakExercises = 2;

struct PupilWeek {
    QString number;
    QString name;
    qint64 workMs = 0;     // time at work in the week
    int answers = 0;       // graded answers and give-ups in the week
    int questions = 0;     // first tries in the week
    int known = 0;         // first tries right without a hint
    qint64 lastAt = -1;    // ms since the epoch of the latest answer ever; -1: none
    QList<LetterMisses> weakLetters;        // the radical keys missed most, at most kWeakLetters, each missed
    QList<ExerciseAccuracy> weakExercises;  // the lowest first-try accuracy, at most kWeakExercises
    double accuracy() const { return questions ? double(known) / questions : 0.0; }
    int minutes() const { return int(workMs / 60000); }
};

struct ClassMissed {
    QString character;
    QString code;
    int misses = 0;      // missed first tries, the whole class
    int pupils = 0;      // pupils who missed it
    qint64 lastMissed = 0;
};

// The Monday of the week `day` lies in.
QDate mondayOf(QDate day);

// A teacher's list of `missed` in the form a list file takes: the title line, then one
// character and the code the pupils missed a line.
QString listText(const QString& title, const QList<ClassMissed>& missed);

}  // namespace class_view

class ClassView {
public:
    // Opens a connection named `connection` to the server `server` names, as `user`. A wrong
    // user or password gives error() in the teacher's words; isOpen() says whether it worked.
    ClassView(const ClassServerSettings& server, const QString& user, const QString& password,
              const QString& connection = QStringLiteral("quarb16-teacher"));
    ~ClassView();
    ClassView(const ClassView&) = delete;
    ClassView& operator=(const ClassView&) = delete;

    bool isOpen() const;
    // The last failure in one sentence for the teacher; empty when the last call worked.
    QString error() const { return error_; }
    // Whether the last failure was the server refusing the user name or password.
    bool accountRefused() const { return accountRefused_; }

    // The classes the login teaches, sorted.
    QStringList classes();
    // Every pupil the class has figures for, by number then name, with their figures for the
    // week that starts on `monday` (pupils without practice that week included, at nought).
    QList<class_view::PupilWeek> week(const QString& className, QDate monday);
    // The characters the class missed most: most misses first, then the latest.
    QList<class_view::ClassMissed> mostMissed(const QString& className, int limit);
    // One pupil's progress as the progress window shows it, the activity of the `weeks` weeks up
    // to `today`.
    ProgressFigures pupilFigures(const QString& className, const QString& number, const QString& name, QDate today,
                                 int weeks, int mostMissed);
    // Writes a teacher's list for the class (one of that title is replaced). False with error().
    bool saveList(const QString& className, const QString& title, const QString& items);

private:
    bool fail(const class QSqlError& e);
    QSqlDatabase db() const;

    QString connection_;
    QString error_;
    bool accountRefused_ = false;
};
