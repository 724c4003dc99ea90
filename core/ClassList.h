// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's class list: a plain CSV file, one learner a line, `class, number, name`, as a
// spreadsheet saves it (UTF-8 with or without a BOM, or Big5; fields may be quoted; a header line
// may come first). A line that cannot be a learner is left out and reported with its number; a
// file that cannot be a class list is refused with its reason, never half-read.
#include <QList>
#include <QString>
#include <QStringList>

struct ClassMember {
    QString className;
    QString number;  // as written (座號 "7", "07"): how the teacher tells pupils apart
    QString name;
    int line = 0;    // where in the file, for the teacher
};

struct ClassList {
    QList<ClassMember> members;  // in the order of the file
    // Lines left out, each with its line number, in the learner's language; at most
    // kMaxClassListProblems of them and then one line counting the rest.
    QStringList problems;
    // Why the whole file was not used; empty when it was read.
    QString refusal;

    bool usable() const { return refusal.isEmpty() && !members.isEmpty(); }
    // The classes, in the order they first appear.
    QStringList classes() const;
    // The members of one class, by number (numerically where numbers are digits).
    QList<ClassMember> membersOf(const QString& className) const;
};

// A whole school's list is a few thousand lines; more than this is not a class list.
inline constexpr int kMaxClassListLines = 10000;
inline constexpr qint64 kMaxClassListBytes = 2 * 1024 * 1024;
inline constexpr int kMaxClassListProblems = 20;

// The file's bytes as a class list.
ClassList parseClassList(const QByteArray& bytes);
// Reads the file (bounded: a device, a pipe or a huge file is refused); the refusal names the file.
ClassList readClassList(const QString& path);
