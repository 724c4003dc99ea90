// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What can go wrong with the history file, and the one warning the learner is shown for it. A
// passing fault (another program holds the file, the disk is full) keeps the answers waiting until
// it clears; any other switches the history off for the rest of the run. The lesson goes on.
#include <QSqlError>
#include <QString>

enum class HistoryFault {
    None,
    CannotOpen,   // no file can be made or written there (a read-only folder or file, a bad path)
    Locked,       // another program holds the file
    Corrupt,      // not a database, or a damaged one: it is moved aside, never deleted
    DiskFull,
    TooNew,       // written by a later version of the program: left as it is
    WriteFailed,  // any other error of the disk
};

// Another program's hold on the file and a full disk end by themselves: the writing is retried.
inline bool isPassing(HistoryFault fault) { return fault == HistoryFault::Locked || fault == HistoryFault::DiskFull; }

// Which fault an error of the SQLite driver is.
HistoryFault faultOf(const QSqlError& error);

// The warning, Traditional Chinese. `path` is the history file; for Corrupt, `movedTo` is where
// it was moved, or empty when it could not be moved.
QString faultWarning(HistoryFault fault, const QString& path, const QString& movedTo = QString());

// What the learner is told while the answers wait for a passing fault to clear; one line.
QString waitingWarning(HistoryFault fault);
