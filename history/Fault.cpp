// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Fault.h"

#include <QDir>

// Sorts SQLite errors reported through Qt into a few kinds of fault, and words those faults for
// the person at the screen. faultOf picks the kind from the error code; None and TooNew never come
// from it. faultWarning tells that the session goes on without being saved, while waitingWarning
// tells that answers are held in memory to be written later.
HistoryFault faultOf(const QSqlError& error) {
    bool ok = false;
    // The driver may give extended codes; the primary code is the low byte.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    // An empty or non-numeric code lands here, so an error that carries no code counts as a failed
    // write, not as no fault.
    if (!ok) return HistoryFault::WriteFailed;
    // For example, the extended code 261 is 256 + 5, so it is handled as 5, busy.
    switch (code) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return HistoryFault::Locked;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return HistoryFault::Corrupt;
    case 13:  // SQLITE_FULL
        return HistoryFault::DiskFull;
    case 3:   // SQLITE_PERM
    case 8:   // SQLITE_READONLY
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
        return HistoryFault::CannotOpen;
    default:
        return HistoryFault::WriteFailed;
    }
}

// movedTo matters only for Corrupt; the other faults ignore it.
QString faultWarning(HistoryFault fault, const QString& path, const QString& movedTo) {
    const QString file = QDir::toNativeSeparators(path);
    const QString goesOn = QStringLiteral("這次上課不保存學習歷程，練習照常進行。");
    switch (fault) {
    case HistoryFault::None:
        return QString();
    case HistoryFault::CannotOpen:
        return QStringLiteral("無法開啟或寫入學習歷程檔：\n%1\n").arg(file) + goesOn;
    case HistoryFault::Locked:
        return QStringLiteral("學習歷程檔正被另一個程式使用：\n%1\n").arg(file) + goesOn;
    case HistoryFault::Corrupt:
        // An empty movedTo means the damaged file is still under its old name, so the text shows
        // that path and asks for it to be moved away. Otherwise the new name is shown.
        if (movedTo.isEmpty())
            return QStringLiteral("學習歷程檔已經損壞，也無法改名保留：\n%1\n").arg(file) + goesOn +
                   QStringLiteral("請把這個檔案移走，下次上課會建立新的學習歷程檔。");
        return QStringLiteral("學習歷程檔已經損壞，已改名保留為：\n%1\n").arg(QDir::toNativeSeparators(movedTo)) +
               goesOn + QStringLiteral("下次上課會建立新的學習歷程檔。");
    case HistoryFault::DiskFull:
        return QStringLiteral("磁碟已滿，學習歷程無法寫入：\n%1\n").arg(file) + goesOn;
    case HistoryFault::TooNew:
        return QStringLiteral("學習歷程檔是較新版本的星橋字塾寫的，這個版本不能使用：\n%1\n").arg(file) + goesOn;
    case HistoryFault::WriteFailed:
        return QStringLiteral("學習歷程無法寫入：\n%1\n").arg(file) + goesOn;
    }
    return QString();
}

// Only a full disk has its own wording; any other fault gets the text about another program using
// the file.
QString waitingWarning(HistoryFault fault) {
    if (fault == HistoryFault::DiskFull) return QStringLiteral("磁碟已滿，答案先記在記憶體裏，有空間時再寫入學習歷程。");
    return QStringLiteral("學習歷程檔正被另一個程式使用，答案先記在記憶體裏，稍後再寫入。");
}
