// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the history file, each with a real file: a folder that cannot be written, another
// program holding the file, a damaged file, a full disk. At opening each gives one warning and
// leaves the history off for the run; a damaged file is moved aside, never deleted. In the middle
// of a run, another program's hold and a full disk pass: the answers wait and are written once
// the fault clears. The lesson goes on through all of them.
#include "HistorySupport.h"

#include "core/ExerciseSession.h"
#include "data/Lists.h"
#include "history/History.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <functional>

using history_test::Mount;
using history_test::OtherConnection;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

std::string str(const QString& s) { return s.toStdString(); }

// A history of `answers` graded answers, closed.
void writeHistory(const QString& path, int answers) {
    History h;
    ASSERT_EQ(h.open(path), HistoryFault::None);
    GradedAnswer a;
    a.exercise = 6;
    a.character = QStringLiteral("棘");
    a.code = "DBDB";
    a.typed = "DBDA";
    for (int i = 0; i < answers; ++i) h.recordAnswer(a);
}

// A short lesson with the history as recorder: it must go on whatever the history's state.
void lessonGoesOn(History& history) {
    ExerciseSession session;
    ExList basic;
    basic.items = itemsOfBig5Lines(builtinList(1));
    session.setRecorder(&history);
    session.chooseList(&basic, 1);
    EXPECT_FALSE(session.grade("B").right);
    session.giveUp();
    session.nextQuestion();
    EXPECT_TRUE(session.grade("B").right);
    EXPECT_EQ(session.doneCount(), 2);
    EXPECT_TRUE(history.mostMissed(5).isEmpty());  // nothing was kept
    EXPECT_EQ(history.weakCharacters().count(), 0);
    QString why;
    EXPECT_FALSE(history.clear(&why));
    EXPECT_FALSE(why.isEmpty());
}

// The warning names the file and says the lesson goes on.
void expectWarning(const History& history, const char* says, const QString& names) {
    const QString w = history.warning();
    EXPECT_NE(w.indexOf(QString::fromUtf8(says)), -1) << str(w);
    EXPECT_NE(w.indexOf(QDir::toNativeSeparators(names)), -1) << str(w);
    EXPECT_NE(w.indexOf(QStringLiteral("練習照常進行")), -1) << str(w);
}

}  // namespace

// --- a folder that cannot be written -------------------------------------------------------------

TEST(HistoryFaults, AReadOnlyFolderCannotBeOpened) {
    for (bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "a history already there" : "no history yet");
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString file = QDir(dir).filePath(QStringLiteral("history.sqlite"));
        if (fileThere) writeHistory(file, 3);
        const QByteArray before = bytesOf(file);

        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        std::optional<Mount> readOnly;
        // Root writes into any folder: then the folder is mounted again, read-only.
        if (history_test::canWriteIn(dir)) readOnly.emplace(Mount::readOnly(dir));
        if (history_test::canWriteIn(dir)) {
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "no folder can be made read-only here (root, and no right to mount)";
        }

        History history;
        EXPECT_EQ(history.open(file), HistoryFault::CannotOpen) << str(history.faultDetail());
        EXPECT_FALSE(history.isOn());
        expectWarning(history, "無法開啟或寫入學習歷程檔", file);
        lessonGoesOn(history);
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_EQ(filesIn(dir), fileThere ? QStringList{QStringLiteral("history.sqlite")} : QStringList());

        readOnly.reset();
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// --- another program holding the file ------------------------------------------------------------

TEST(HistoryFaults, AFileHeldByAnotherProgramIsLocked) {
    struct Case {
        const char* name;
        bool historyFirst;  // the file was made by the history, else by the other program
        const char* hold;
    };
    const Case cases[] = {
        {"a writing transaction", true, "BEGIN EXCLUSIVE"},
        {"exclusive locking of its own file", false,
         "PRAGMA locking_mode = EXCLUSIVE; CREATE TABLE mine (x); INSERT INTO mine VALUES (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("history.sqlite"));
        if (c.historyFirst) writeHistory(file, 5);
        {
            OtherConnection other(file);
            ASSERT_TRUE(other.exec(c.hold));
            History::Options options;
            options.busyTimeoutMs = 100;
            History history(options);
            EXPECT_EQ(history.open(file), HistoryFault::Locked) << str(history.faultDetail());
            EXPECT_FALSE(history.isOn());
            expectWarning(history, "正被另一個程式使用", file);
            lessonGoesOn(history);
        }
        // Nothing was moved or spoiled: once let go, the file opens.
        EXPECT_EQ(filesIn(tmp.path()), QStringList{QStringLiteral("history.sqlite")});
        History later;
        EXPECT_EQ(later.open(file), HistoryFault::None) << str(later.warning());
        if (c.historyFirst) EXPECT_EQ(later.mostMissed(1).value(0).misses, 5);
    }
}

// The history's state changes as the learner's classroom hears of them.
struct StateLog {
    explicit StateLog(History& history) {
        QObject::connect(&history, &History::stateChanged,
                         [this](HistoryState state, const QString& warning) { changes.push_back({state, warning}); });
        QObject::connect(&history, &History::turnedOff, [this](const QString&) { ++turnedOff; });
    }
    std::vector<HistoryState> states() {
        history_test::needApplication();
        QCoreApplication::processEvents();
        std::vector<HistoryState> out;
        for (const auto& c : changes) out.push_back(c.first);
        return out;
    }
    std::vector<std::pair<HistoryState, QString>> changes;
    int turnedOff = 0;
};

// Waits, at most 10 s, for `done`.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) return false;
        QThread::msleep(10);
    }
    return true;
}

// Held in the middle of a run for longer than the history waits for a lock: the answers wait,
// and are written once the other program lets go; past the bound, later answers are dropped.
TEST(HistoryFaults, AFileHeldForAWhileDuringTheRunLosesNoAnswer) {
    struct Case {
        const char* name;
        int answers;     // recorded while the file is held
        int maxWaiting;  // the bound of what is kept
        int kept;
    };
    const Case cases[] = {
        {"within the bound", 16, 1000, 16},
        {"past the bound", 16, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("history.sqlite"));
        History::Options options;
        options.busyTimeoutMs = 50;
        options.retryMs = 20;
        options.maxWaiting = c.maxWaiting;
        History history(options);
        ASSERT_EQ(history.open(file), HistoryFault::None);
        StateLog log(history);
        GradedAnswer a;
        a.character = QStringLiteral("日");
        a.code = "A";
        history.recordAnswer(a);
        history.flush();
        {
            OtherConnection other(file);
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
            // A learner's pace, through several tries of the writer.
            for (int i = 0; i < c.answers; ++i) {
                history.recordAnswer(a);
                QThread::msleep(20);
            }
            history.flush();
            EXPECT_TRUE(history.isOn());
            EXPECT_EQ(history.state(), HistoryState::Waiting);
            EXPECT_EQ(history.waitingCount(), c.kept);
            EXPECT_EQ(history.droppedCount(), c.answers - c.kept);
            // What is in the file can still be read while the answers wait.
            EXPECT_EQ(history.mostMissed(1).value(0).misses, 1);
        }
        ASSERT_TRUE(waitFor([&] { return history.state() == HistoryState::On; }));
        EXPECT_EQ(history_test::sqlCount(file, "answers"), 1 + c.kept);
        EXPECT_EQ(history.waitingCount(), 0);
        history.recordAnswer(a);
        history.flush();
        EXPECT_EQ(history_test::sqlCount(file, "answers"), 2 + c.kept);
        // Said twice to the classroom: waiting (with why), and going on; never off.
        const std::vector<HistoryState> said = log.states();
        EXPECT_EQ(said, (std::vector<HistoryState>{HistoryState::Waiting, HistoryState::On}));
        EXPECT_NE(log.changes.front().second.indexOf(QStringLiteral("另一個程式")), -1) << str(log.changes.front().second);
        EXPECT_EQ(log.turnedOff, 0);
        EXPECT_EQ(history.fault(), HistoryFault::None);
    }
}

// --- a damaged file -----------------------------------------------------------------------------

TEST(HistoryFaults, ADamagedFileIsMovedAsideAndANewOneIsMadeNextTime) {
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray& good)> damage;
    };
    const Case cases[] = {
        {"cut in half", [](const QByteArray& good) { return good.left(good.size() / 2); }},
        {"cut inside its header", [](const QByteArray& good) { return good.left(60); }},
        {"random bytes",
         [](const QByteArray&) {
             QRandomGenerator random(13);
             QByteArray b(16384, Qt::Uninitialized);
             for (char& c : b) c = char(random.bounded(256));
             return b;
         }},
        {"a page overwritten",
         [](const QByteArray& good) {
             QByteArray b = good;
             // The second page is the first table's root.
             for (int i = 4096; i < 8192 && i < b.size(); ++i) b[i] = char(0xA5);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("history.sqlite"));
        writeHistory(file, 2000);
        const QByteArray damaged = c.damage(bytesOf(file));
        ASSERT_TRUE(writeBytes(file, damaged));

        // Stamped with a fixed time, so the name it gets is known.
        const qint64 at = QDateTime(QDate(2024, 3, 20), QTime(18, 5, 9)).toMSecsSinceEpoch();
        History::Options options;
        options.clock = [at] { return at; };
        History history(options);
        EXPECT_EQ(history.open(file), HistoryFault::Corrupt) << str(history.faultDetail());
        EXPECT_FALSE(history.isOn());
        const QString aside = tmp.filePath(QStringLiteral("history-damaged-20240320-180509.sqlite"));
        expectWarning(history, "學習歷程檔已經損壞，已改名保留為", aside);
        EXPECT_EQ(filesIn(tmp.path()), QStringList{QFileInfo(aside).fileName()});
        EXPECT_EQ(bytesOf(aside), damaged);
        lessonGoesOn(history);

        // The next run starts a new history; a second damaged file keeps the first one's name free.
        History next(options);
        EXPECT_EQ(next.open(file), HistoryFault::None);
        next.close();
        ASSERT_TRUE(writeBytes(file, damaged));
        History third(options);
        EXPECT_EQ(third.open(file), HistoryFault::Corrupt);
        EXPECT_EQ(filesIn(tmp.path()), (QStringList{QStringLiteral("history-damaged-20240320-180509-2.sqlite"),
                                                    QFileInfo(aside).fileName()}));
        EXPECT_EQ(bytesOf(aside), damaged);
    }
}

// A file too big to read whole at opening is opened on its header and tables; damage in its pages
// is found while it is in use and turns the history off as it would have at opening.
TEST(HistoryFaults, ADamagedBigFileIsFoundAfterOpeningAndMovedAside) {
    history_test::needApplication();
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("history.sqlite"));
    writeHistory(file, 1);
    {
        OtherConnection db(file);
        ASSERT_TRUE(db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)"
                            " INSERT INTO answers (at, exercise, character, code, typed, attempt, correct, hints,"
                            " gave_up) SELECT i, 6, '棘', 'DBDB', 'DBDA', 1, 0, 0, 0 FROM n;"
                            " PRAGMA wal_checkpoint(TRUNCATE);"));
    }
    const QByteArray good = bytesOf(file);
    ASSERT_GT(good.size(), 4 * 1024 * 1024);
    QByteArray bytes = good;
    // A page in the middle of the answers, past the header and the tables' roots.
    for (qsizetype i = bytes.size() / 2 / 4096 * 4096, end = i + 4096; i < end; ++i) bytes[i] = char(0xA5);
    ASSERT_TRUE(writeBytes(file, bytes));

    const qint64 at = QDateTime(QDate(2024, 3, 20), QTime(18, 5, 9)).toMSecsSinceEpoch();
    History::Options options;
    options.clock = [at] { return at; };
    History history(options);
    QElapsedTimer opening;
    opening.start();
    ASSERT_EQ(history.open(file), HistoryFault::None) << str(history.warning());
    QElapsedTimer waited;
    waited.start();
    while (history.isOn() && waited.elapsed() < 20000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(history.isOn());
    EXPECT_EQ(history.fault(), HistoryFault::Corrupt) << str(history.faultDetail());
    const QString aside = tmp.filePath(QStringLiteral("history-damaged-20240320-180509.sqlite"));
    expectWarning(history, "學習歷程檔已經損壞，已改名保留為", aside);
    // Kept whole beside, under its new name (the page written at opening included).
    EXPECT_EQ(filesIn(tmp.path()), QStringList{QFileInfo(aside).fileName()});
    EXPECT_EQ(QFileInfo(aside).size(), bytes.size());
    lessonGoesOn(history);

    // The same file undamaged stays in use once its pages are checked (a tenth of this is plenty).
    const QString whole = tmp.filePath(QStringLiteral("whole.sqlite"));
    ASSERT_TRUE(writeBytes(whole, good));
    History kept(options);
    ASSERT_EQ(kept.open(whole), HistoryFault::None);
    for (waited.start(); waited.elapsed() < 3000;) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(kept.isOn()) << str(kept.faultDetail());
}

// --- a full disk ----------------------------------------------------------------------------------

namespace {

// Records answers until the history waits for room, or gives up after `most`.
int recordUntilWaiting(History& history, int most) {
    ExerciseSession session;
    ExList basic;
    basic.items = itemsOfBig5Lines(builtinList(1));
    session.setRecorder(&history);
    session.chooseList(&basic, 1);
    int n = 0;
    while (history.state() == HistoryState::On && n < most) {
        for (int i = 0; i < 100; ++i, ++n) {
            session.grade("WRONG");
            session.giveUp();
            session.nextQuestion();
        }
        history.flush();
    }
    // The lesson is untouched by what happened below it.
    EXPECT_EQ(session.giveUpCount(), n);
    return n;
}

// Fills the history until the disk is full, makes room with `makeRoom` (which says how many rows
// it took away), and expects every answer that waited in the file, and the history going on.
void fullThenRoomAgain(History& history, const QString& file, const std::function<int()>& makeRoom) {
    StateLog log(history);
    const int recorded = recordUntilWaiting(history, 200000);
    ASSERT_LT(recorded, 200000);
    EXPECT_TRUE(history.isOn());
    const int waiting = history.waitingCount();
    EXPECT_GT(waiting, 0);
    EXPECT_EQ(history.droppedCount(), 0);
    // Not damaged: what was written before stays readable.
    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA quick_check"), std::vector<std::string>{"ok"});

    const int before = history_test::sqlCount(file, "answers") - makeRoom();
    ASSERT_TRUE(waitFor([&] { return history.state() == HistoryState::On; }));
    EXPECT_EQ(history_test::sqlCount(file, "answers"), before + waiting);
    EXPECT_EQ(history.waitingCount(), 0);
    const std::vector<HistoryState> said = log.states();
    EXPECT_EQ(said, (std::vector<HistoryState>{HistoryState::Waiting, HistoryState::On}));
    EXPECT_NE(log.changes.front().second.indexOf(QStringLiteral("磁碟已滿")), -1) << str(log.changes.front().second);
    EXPECT_EQ(log.turnedOff, 0);
    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
}

}  // namespace

TEST(HistoryFaults, AFullFileSystemKeepsTheAnswersUntilThereIsRoom) {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(dir));
    Mount small = Mount::tmpfs(dir, "256k");
    if (!small.ok()) GTEST_SKIP() << "no right to mount a small file system here";
    const QString file = QDir(dir).filePath(QStringLiteral("history.sqlite"));
    // Another program's file takes part of the disk, and is then deleted.
    QFile other(QDir(dir).filePath(QStringLiteral("other")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    ASSERT_EQ(other.write(QByteArray(96 * 1024, 'x')), 96 * 1024);
    other.close();

    History::Options options;
    options.retryMs = 20;
    History history(options);
    ASSERT_EQ(history.open(file), HistoryFault::None) << str(history.warning());
    fullThenRoomAgain(history, file, [&] {
        EXPECT_TRUE(other.remove());
        return 0;
    });
    history.close();

    // Opening on a disk that is full already.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile filler(QDir(dir).filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    History full;
    EXPECT_EQ(full.open(file), HistoryFault::DiskFull) << str(full.faultDetail());
    expectWarning(full, "磁碟已滿", file);
    lessonGoesOn(full);
}

// Where no file system can be mounted, the same fault comes from a cap on the file's size; room
// comes back when rows are deleted (by another program here), their pages free for new ones.
TEST(HistoryFaults, AFileThatCannotGrowKeepsTheAnswersUntilThereIsRoom) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("history.sqlite"));
    History::Options options;
    options.maxPages = 40;
    options.retryMs = 20;
    History history(options);
    ASSERT_EQ(history.open(file), HistoryFault::None) << str(history.warning());
    fullThenRoomAgain(history, file, [&] {
        const int half = std::stoi(history_test::sqlColumn(file, "SELECT max(id) / 2 FROM answers").at(0));
        // It waits its turn: the history keeps trying its own writes meanwhile.
        OtherConnection other(file, 5000);
        EXPECT_TRUE(other.exec("DELETE FROM answers WHERE id <= (SELECT max(id) / 2 FROM answers)"));
        return half;
    });
}
