// What a long-kept history costs the classroom: a generated history of many answers (a year's,
// 1,000,000 by default) against an empty one, measured in the same run. For each: opening it
// (start-up), deciding whether to offer 常錯字練習 and when it is due (start-up too), the figures the progress window
// asks for, building 常錯字練習, and the peak memory of the work. Each time is the best of three;
// every figure is printed beside the empty history's, with their ratio.
// Run: bench/bench_history_size [answers] [folder for the files, default the system's temp]
#include "core/Big5.h"
#include "core/ExList.h"
#include "data/Lists.h"
#include "history/History.h"
#include "history/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWeeks = 4;  // as the progress window asks
constexpr int kMostMissed = 20;

// The peak resident memory since the last reset, in kB.
long peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// `answers` answers over the last year, written straight into a file the history made.
void generate(const QString& file, int answers) {
    {
        History made;
        if (made.open(file) != HistoryFault::None) {
            std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(file), qPrintable(made.warning()));
            std::exit(1);
        }
    }
    if (answers == 0) return;
    ExList items;
    for (int n = 1; n <= 17; ++n) items.items += itemsOfBig5Lines(builtinList(n));
    QRandomGenerator random(2024);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generate"));
        db.setDatabaseName(file);
        if (!db.open()) std::exit(1);
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        q.prepare(QStringLiteral("INSERT INTO answers (at, exercise, character, code, typed, attempt, correct, hints,"
                                 " gave_up) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const qint64 end = QDateTime::currentMSecsSinceEpoch();
        const qint64 start = end - 365LL * 24 * 3600 * 1000;
        const qint64 step = (end - start) / answers;
        int attempt = 1;
        for (int i = 0; i < answers; ++i) {
            const int at = int(random.bounded(qsizetype(items.items.size())));
            const ExItem& item = items.items[at];
            // Most answered right; a miss is followed by a second try.
            const bool right = random.bounded(100) < 85;
            q.addBindValue(start + i * step);
            q.addBindValue(1 + at % 17);
            q.addBindValue(item.character);
            q.addBindValue(item.code);
            q.addBindValue(right ? item.code : QStringLiteral("ZZ"));
            q.addBindValue(attempt);
            q.addBindValue(right);
            q.addBindValue(0);
            q.addBindValue(false);
            if (!q.exec()) {
                std::fprintf(stderr, "generating: %s\n", qPrintable(q.lastError().text()));
                std::exit(1);
            }
            attempt = right ? 1 : attempt + 1;
            if (attempt > 2) attempt = 1;
        }
        // The totals the writer keeps with each answer are made as an older file gets them: by
        // the history, after it opens the file.
        q.exec(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('%1', '1')")
                   .arg(QLatin1String(history_schema::kTotalsPendingKey)));
        q.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generate"));
    QElapsedTimer totals;
    totals.start();
    History h;
    h.open(file);
    h.mostMissed(1);  // needs the totals whole
    if (!h.totalsAreReady()) std::exit(1);
    std::printf("totals made from the rows in %.1f s\n", totals.elapsed() / 1000.0);
}

// Folding an older file's answers into the totals happens on the history's thread after opening;
// while it goes on, the classroom still records and asks. How long the open took, the fold took,
// and the longest a recorded answer waited to be written during it (the fold must give way).
struct Upgrade {
    double openMs = 0, foldMs = 0, longestWriteMs = 0;
};

// The first open of a copy of `file` taken back to version 4 (no totals, no time at work).
Upgrade upgrade(const QString& file, const QString& copy) {
    QFile::remove(copy);
    if (!QFile::copy(file, copy)) std::exit(1);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("downgrade"));
        db.setDatabaseName(copy);
        if (!db.open()) std::exit(1);
        QSqlQuery q(db);
        for (const char* sql : {"DROP TABLE day_totals", "DROP TABLE character_tracks", "ALTER TABLE answers DROP COLUMN work_ms",
                                "ALTER TABLE article_reports DROP COLUMN typing_ms", "DROP TABLE outbox", "PRAGMA user_version = 4", "VACUUM"})
            if (!q.exec(QLatin1String(sql))) {
                std::fprintf(stderr, "downgrading: %s\n", qPrintable(q.lastError().text()));
                std::exit(1);
            }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("downgrade"));
    Upgrade u;
    QElapsedTimer t;
    t.start();
    History h;
    if (h.open(copy) != HistoryFault::None) std::exit(1);
    u.openMs = t.nsecsElapsed() / 1e6;
    GradedAnswer answer;
    answer.exercise = 1;
    answer.character = QStringLiteral("日");
    answer.code = answer.typed = QStringLiteral("A");
    answer.right = true;
    while (!h.totalsAreReady()) {
        QElapsedTimer w;
        w.start();
        h.recordAnswer(answer);
        h.flush();
        u.longestWriteMs = std::max(u.longestWriteMs, w.nsecsElapsed() / 1e6);
        QThread::msleep(20);
    }
    u.foldMs = t.nsecsElapsed() / 1e6;
    h.close();
    QFile::remove(copy);
    return u;
}

struct Figures {
    double openMs = 0, offerMs = 0, progressMs = 0, weakMs = 0;
    long peakKb = 0;      // added by the work
    long processKb = 0;   // the process's whole peak during it
};

double bestMs(const std::function<void()>& work) {
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

Figures measure(const QString& file) {
    Figures f;
    resetPeak();
    const long before = peakKb();
    f.openMs = bestMs([&] {
        History h;
        h.open(file);
    });
    History h;
    h.open(file);
    // As the classroom decides at start-up: whether anything was missed, then when it is due.
    f.offerMs = bestMs([&] {
        if (h.anyMissed()) h.nextWeakDue();
    });
    f.progressMs = bestMs([&] {
        h.activity(kWeeks);
        h.accuracyOverTime(kWeeks, Period::Week);
        h.missesByLetter();
        h.mostMissed(kMostMissed);
        h.exercisesByAccuracy();
    });
    f.weakMs = bestMs([&] { h.weakCharacters(); });
    f.processKb = peakKb();
    f.peakKb = f.processKb - before;
    return f;
}

void line(const char* what, double empty, double full, const char* unit) {
    std::printf("%-34s %10.1f %s %12.1f %s   ratio %8.2f\n", what, empty, unit, full, unit, empty > 0 ? full / empty : 0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int answers = argc > 1 ? std::max(0, atoi(argv[1])) : 1000000;
    QTemporaryDir tmp(argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("bench-XXXXXX"))
                               : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    const QString emptyFile = tmp.filePath(QStringLiteral("empty.sqlite"));
    const QString fullFile = tmp.filePath(QStringLiteral("full.sqlite"));
    generate(emptyFile, 0);
    QElapsedTimer made;
    made.start();
    generate(fullFile, answers);
    std::printf("generated %d answers in %.1f s (%.0f MB)\n", answers, made.elapsed() / 1000.0,
                QFileInfo(fullFile).size() / 1e6);
    // A file of the version before the totals, as a learner's year of history would come to the
    // upgrade: its first open brings it up to date.
    const Upgrade upgradeEmpty = upgrade(emptyFile, tmp.filePath(QStringLiteral("empty-v4.sqlite")));
    const Upgrade upgradeFull = upgrade(fullFile, tmp.filePath(QStringLiteral("full-v4.sqlite")));
    const Figures empty = measure(emptyFile);
    const Figures full = measure(fullFile);
    std::printf("%-34s %13s %15s\n", "", "empty", QString::number(answers).toLatin1().constData());
    line("first open after the upgrade", upgradeEmpty.openMs, upgradeFull.openMs, "ms");
    line("  its totals whole (background)", upgradeEmpty.foldMs, upgradeFull.foldMs, "ms");
    line("  longest answer write meanwhile", upgradeEmpty.longestWriteMs, upgradeFull.longestWriteMs, "ms");
    line("open (start-up)", empty.openMs, full.openMs, "ms");
    line("offer 常錯字練習? (start-up)", empty.offerMs, full.offerMs, "ms");
    line("progress window's figures", empty.progressMs, full.progressMs, "ms");
    line("常錯字練習 built", empty.weakMs, full.weakMs, "ms");
    line("peak memory added", empty.peakKb / 1024.0, full.peakKb / 1024.0, "MB");
    line("peak memory of the process", empty.processKb / 1024.0, full.processKb / 1024.0, "MB");
    return 0;
}
