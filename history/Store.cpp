// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Store.h"

#include "history/Csv.h"
#include "history/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

#include <limits>

namespace {

// A first answer that missed, as the index of misses is made: the same words, so SQLite uses it.
const QLatin1String kMissed("attempt = 1 AND NOT (correct = 1 AND hints = 0 AND gave_up = 0)");

// Text never bound as NULL: an empty answer is a value of its own.
QVariant text(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// A negative count stands for "not known" and becomes a typed NULL, while 0 is kept as a real
// value. So -1 is stored as NULL and 0 as 0; secondsAt() in readCsv() turns the NULL back into -1.
QVariant secondsOrNull(int seconds) { return seconds < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(seconds); }
// The same rule for milliseconds. answerRowAt() makes the way back for work_ms, so an answer
// without a measured time has -1 on both sides of the database.
QVariant msOrNull(qint64 ms) { return ms < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(ms); }

// The words are stored in quiz_games and read back by resultOf(), so the two functions must change
// together. Stopped leaves the switch and shares the last return, which also serves a value
// outside the enum.
QString resultText(QuizResult r) {
    switch (r) {
    case QuizResult::Won: return QStringLiteral("won");
    case QuizResult::Lost: return QStringLiteral("lost");
    case QuizResult::Stopped: break;
    }
    return QStringLiteral("stopped");
}

// The columns of an answer as AnswerRow holds them, in the order answerRowAt() reads them.
const QLatin1String kAnswerColumns("at, exercise, character, code, typed, attempt, correct, hints, gave_up, work_ms");

// Reads by position, not by name: a query that uses this must select kAnswerColumns first and in
// that order. Further columns can follow, as foldSlice() does with the id at position 10.
AnswerRow answerRowAt(const QSqlQuery& q) {
    AnswerRow r;
    r.at = q.value(0).toLongLong();
    r.exercise = q.value(1).toInt();
    r.character = q.value(2).toString();
    r.code = q.value(3).toString();
    r.typed = q.value(4).toString();
    r.attempt = q.value(5).toInt();
    r.right = q.value(6).toBool();
    r.hints = q.value(7).toInt();
    r.gaveUp = q.value(8).toBool();
    // toLongLong() would turn NULL into 0, which means a measured time of no length. The test
    // keeps "not measured" apart as -1.
    r.workMs = q.value(9).isNull() ? -1 : q.value(9).toLongLong();
    return r;
}

// Text that is neither "won" nor "lost" reads as Stopped, so an unknown word in the file does not
// make the read fail.
QuizResult resultOf(const QString& text) {
    if (text == QLatin1String("won")) return QuizResult::Won;
    if (text == QLatin1String("lost")) return QuizResult::Lost;
    return QuizResult::Stopped;
}

}  // namespace

// The totals of a file from before they were kept, folded from its answers so far.
struct HistoryStore::PendingTotals {
    // Grows slice by slice in foldSlice(). Nothing of it reaches the tables before
    // writeFoldedTotals(), so a program closed in mid-fold starts again from the first answer at
    // the next opening.
    SummaryBuilder built;
    // The last answer folded, in (time, id) order.
    qint64 lastAt = std::numeric_limits<qint64>::min();
    // Together with lastAt this is the place to go on from. Both start at the lowest value, so the
    // first slice has no lower bound.
    qint64 lastId = std::numeric_limits<qint64>::min();
    // The last answer stored before opening: those after it are written while the fold goes on,
    // and are folded at its end.
    qint64 lastOldId = 0;
};

// Only keeps the settings; the connection is made in open(). The name must be this store's own
// among Qt's connections, because close() removes whatever connection is registered under it.
HistoryStore::HistoryStore(const QString& connectionName, int busyTimeoutMs, int maxPages)
    : connection_(connectionName), busyTimeoutMs_(busyTimeoutMs), maxPages_(maxPages) {}

HistoryStore::~HistoryStore() { close(); }

// Can be called at any time, also twice or before open(). It leaves path_, fault_ and the texts
// alone, because fail() closes first and still needs the path afterwards.
void HistoryStore::close() {
    open_ = false;
    pending_.reset();
    if (!QSqlDatabase::contains(connection_)) return;
    {
        // Closing rolls back a transaction left open by a failure.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        // The handle lives in a block of its own: Qt wants no QSqlDatabase copy left when
        // removeDatabase() is called, and warns that the connection is still in use otherwise.
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

// For statements whose failure the caller may ignore. It sets no fault and does not close the
// store; the error is handed out only when a place for it is given.
bool HistoryStore::exec(const QString& sql, QSqlError* error) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError();
    return false;
}

HistoryStore::Failure HistoryStore::failureOf(const QSqlError& error) { return {faultOf(error), error.text()}; }

// The end of the road for a lasting fault. The connection is closed before the file is moved, so
// SQLite no longer holds it under the old name, and open_ is then false, so later calls return at
// once with this fault or with empty results.
HistoryFault HistoryStore::fail(const Failure& failure) {
    close();
    fault_ = failure.fault;
    detail_ = failure.detail;
    QString movedTo;
    // Only a damaged file is moved out of the way; with another fault, such as a file that is too
    // new, it stays where it is. movedTo stays empty when the move failed, and the warning is made
    // from that.
    if (fault_ == HistoryFault::Corrupt) movedTo = moveAside(openedAt_);
    warning_ = faultWarning(fault_, path_, movedTo);
    return fault_;
}

// Sorts a failure of a running store into two ways: a lasting one closes it through fail(), a
// passing one leaves the connection open so the next call can try again. The rollback matters for
// that second way, since a transaction left open would make the next BEGIN fail.
HistoryFault HistoryStore::failOrWait(const Failure& failure) {
    if (!isPassing(failure.fault)) return fail(failure);
    // SQLite may have undone the transaction itself already; then this says so, and that is all.
    exec(QStringLiteral("ROLLBACK"));
    fault_ = failure.fault;
    detail_ = failure.detail;
    warning_ = waitingWarning(fault_);
    return fault_;
}

// Called at the start of each read or write, so the warning of an earlier wait does not outlive
// it: if the trouble is still there, the new call sets it again. A lasting fault is not touched,
// because open_ is false by then.
void HistoryStore::forgetPassingFault() {
    if (!open_ || !isPassing(fault_)) return;
    fault_ = HistoryFault::None;
    warning_.clear();
    detail_.clear();
}

// Renames the file beside itself and returns the new path, or an empty string when the rename
// failed. With STAMP for the time, a.b.db becomes a.b-damaged-STAMP.db: completeBaseName() keeps
// the inner dot and suffix() gives only the last part.
QString HistoryStore::moveAside(qint64 now) {
    const QFileInfo info(path_);
    const QString stamp = QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString target;
    for (int n = 1;; ++n) {
        // The first try has no number; if that name is taken, the next ones end in -2, -3 and so
        // on. An earlier damaged file with the same second in its name is thus kept.
        target = info.dir().filePath(info.completeBaseName() + QStringLiteral("-damaged-") + stamp +
                                     (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + suffix);
        if (!QFileInfo::exists(target)) break;
    }
    // When the main file cannot be moved its companions must stay as well, since SQLite finds them
    // by the main file's name.
    if (!QFile::rename(path_, target)) return QString();
    // The journal or write-ahead log goes with the file: it may hold the last good pages.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        // The ending is added to the whole file name, suffix included, as SQLite does: x.db has
        // x.db-wal. A companion that cannot be moved does not undo the move of the main file.
        const QString from = path_ + QLatin1String(companion);
        if (QFileInfo::exists(from)) QFile::rename(from, target + QLatin1String(companion));
    }
    return target;
}

// The entry for damage found outside the store's own statements. A store that has closed already
// keeps its first fault, and the file is not moved a second time.
HistoryFault HistoryStore::damagedFound(const QString& detail) {
    if (!open_) return fault_;
    return fail(Failure{HistoryFault::Corrupt, detail});
}

// --- checking a big file's pages -----------------------------------------------------------------

struct PageCheck::Shared {
    // Guards the two fields below, which the checking thread and the caller of stop() both use.
    std::mutex mutex;
    // Set only while the checking thread has its connection open and may be interrupted; null
    // before and after that.
    sqlite3* db = nullptr;
    bool stopped = false;
};

// Checks the file on a thread and a read-only connection of its own, so the caller does not wait.
// `damaged` is called on that thread, at most once, and not when the file is sound or cannot be
// opened. It must not call stop(), which would make the thread join itself.
void PageCheck::start(const QString& path, std::function<void(const QString&)> damaged) {
    // Ends an earlier check first: assigning to a std::thread that is still joinable terminates
    // the program.
    stop();
    shared_ = std::make_shared<Shared>();
    // The thread takes its own share of the state and its own copy of the path, so it uses nothing
    // of the PageCheck object itself.
    thread_ = std::thread([shared = shared_, file = QFile::encodeName(path), damaged = std::move(damaged)] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // Not reachable now is no damage: the history's own connection will say what is wrong.
            sqlite3_close(db);
            return;
        }
        {
            // stop() may have come while the file was being opened, when there was no connection
            // to interrupt. Looking at the flag under the same lock that publishes the connection
            // closes that gap; otherwise stop() would wait for the full check.
            std::lock_guard lock(shared->mutex);
            if (shared->stopped) {
                sqlite3_close(db);
                return;
            }
            shared->db = db;
        }
        // Another connection's lock is waited for up to one second. If it lasts longer the step
        // ends as busy, which counts as no complaint.
        sqlite3_busy_timeout(db, 1000);
        QString complaint;
        sqlite3_stmt* check = nullptr;
        // quick_check gives one row "ok" or rows that each name a problem. The first row is enough
        // to know, so the statement is stepped once. Busy and interrupted steps fall through both
        // branches and leave the complaint empty.
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
            const int step = sqlite3_step(check);
            if (step == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                if (text && qstrcmp(text, "ok") != 0) complaint = QString::fromUtf8(text);
            } else if (step == SQLITE_CORRUPT || step == SQLITE_NOTADB) {
                // The message belongs to the connection and changes with later calls on it, so it
                // is copied before the statement is finalized.
                complaint = QString::fromUtf8(sqlite3_errmsg(db));
            }
        }
        // Must come before sqlite3_close(), which refuses to close a connection that still has a
        // statement. After a failed prepare the pointer is null and this does nothing.
        sqlite3_finalize(check);
        {
            // The pointer is cleared and the connection closed under one lock, so stop() cannot
            // interrupt a connection that is already gone.
            std::lock_guard lock(shared->mutex);
            shared->db = nullptr;
            sqlite3_close(db);
            if (shared->stopped) return;
        }
        // Called without the lock. stop() may begin just after the test above, so `damaged` can
        // still run while stop() waits in join(): it must not wait in turn for the thread that
        // called stop(). Once stop() has returned, it is not called any more.
        if (!complaint.isEmpty()) damaged(complaint);
    });
}

// Interrupts the check and waits for the thread to end. The lock is let go before join(), because
// the thread needs it to finish. With no check running, this does nothing.
void PageCheck::stop() {
    if (shared_) {
        std::lock_guard lock(shared_->mutex);
        shared_->stopped = true;
        if (shared_->db) sqlite3_interrupt(shared_->db);
    }
    if (thread_.joinable()) thread_.join();
    shared_.reset();
}

// --- opening -------------------------------------------------------------------------------------

HistoryFault HistoryStore::open(const QString& path, qint64 now) {
    // Closing first lets one store be opened again, on the same path or another, under the same
    // connection name.
    close();
    // Made absolute at once, so a later change of the working directory cannot make moveAside()
    // look for the file elsewhere.
    path_ = QFileInfo(path).absoluteFilePath();
    openedAt_ = now;
    fault_ = HistoryFault::None;
    warning_.clear();
    detail_.clear();
    // While opening, each failure goes to fail(), also a passing one: a store that is only half
    // set up is not kept open to wait.
    if (const Outcome failed = openChecked(now)) return fail(*failed);
    return HistoryFault::None;
}

// The order counts: the file is checked and its version read before the first statement that
// writes, the schema is migrated before its tables are read, and the trial write comes last. It
// returns at the first failure and leaves the cleaning up to open().
HistoryStore::Outcome HistoryStore::openChecked(qint64 now) {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return Failure{HistoryFault::CannotOpen, QStringLiteral("cannot make the folder ") + info.absolutePath()};
    // A path that exists but names a folder or a device is turned away before SQLite sees it.
    if (info.exists() && !info.isFile()) return Failure{HistoryFault::CannotOpen, QStringLiteral("not a regular file")};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        if (!db.isValid()) return Failure{HistoryFault::CannotOpen, QStringLiteral("Qt has no SQLite driver")};
        db.setDatabaseName(path_);
        // Connect options take effect when the connection is opened, so they have to be set before
        // db.open().
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
        if (!db.open()) return failureOf(db.lastError());
    }
    open_ = true;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // A full check reads the whole file and would hold up the start when it is big. Above the
    // limit only the header and the table list are tried here, and the flag says that the pages
    // are still to be checked. A new file takes the other branch.
    pagesUnchecked_ = info.exists() && info.size() > kCheckedAtOpenBytes;
    if (pagesUnchecked_) {
        // A file of random bytes or another program's file fails here, on its header or its tables.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) return failureOf(q.lastError());
    } else {
        // A file of random bytes fails here; a damaged one lists what is wrong with it.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) return failureOf(q.lastError());
        if (q.value(0).toString() != QLatin1String("ok")) return Failure{HistoryFault::Corrupt, q.value(0).toString()};
    }
    // A select that is not finished keeps its read transaction open, and SQLite cannot switch to
    // WAL mode inside one.
    q.finish();

    QSqlError error;
    const int version = history_schema::versionOf(db, &error);
    if (version < 0) return failureOf(error);
    if (version > history_schema::kVersion)
        return Failure{HistoryFault::TooNew, QStringLiteral("version %1").arg(version)};
    // Sets how far the file may grow, in pages; writes beyond that fail as on a full disk. With 0
    // or less SQLite's own limit stays.
    if (maxPages_ > 0 && !q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(maxPages_))) return failureOf(q.lastError());
    // Readers never wait for the writer, and a commit needs no sync of the main file.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) return failureOf(q.lastError());
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"))) return failureOf(q.lastError());
    if (!history_schema::migrate(db, version, &error)) return failureOf(error);
    if (!q.exec(QStringLiteral("SELECT max(at) FROM answers")) || !q.next()) return failureOf(q.lastError());
    // The start for foldIn(), which measures an untimed answer from the one before it. max() over
    // no rows is NULL, kept as -1.
    lastAnswerAt_ = q.value(0).isNull() ? -1 : q.value(0).toLongLong();
    q.finish();
    // The key in meta says that the totals still have to be built from the answers. The highest id
    // parts the answers already stored from those written during this run; with no answers it is
    // NULL, read as 0, and no older ones are looked for.
    q.prepare(QStringLiteral("SELECT (SELECT count(*) FROM meta WHERE key = ?), (SELECT max(id) FROM answers)"));
    q.addBindValue(QLatin1String(history_schema::kTotalsPendingKey));
    if (!q.exec() || !q.next()) return failureOf(q.lastError());
    if (q.value(0).toInt() > 0) {
        pending_ = std::make_unique<PendingTotals>();
        pending_->lastOldId = q.value(1).toLongLong();
    }
    q.finish();
    // Written now, so a folder or file that cannot be written shows at once, not in mid-lesson.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failureOf(q.lastError());
    // If this insert or the commit fails, open() closes the connection, and that rolls back the
    // transaction begun above.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('last_opened', ?)"));
    q.addBindValue(QString::number(now));
    if (!q.exec()) return failureOf(q.lastError());
    if (!q.exec(QStringLiteral("COMMIT"))) return failureOf(q.lastError());
    return std::nullopt;
}

// --- writing -------------------------------------------------------------------------------------

HistoryFault HistoryStore::write(const std::vector<PendingRecord>& batch) {
    // The batch is kept as a whole or not at all. After a passing fault nothing of it is in the
    // file, so the caller can hand over the same batch again without making duplicates.
    if (!open_) return fault_;
    forgetPassingFault();
    if (batch.empty()) return HistoryFault::None;
    if (const Outcome failed = writeBatch(batch)) return failOrWait(*failed);
    return HistoryFault::None;
}

// Stores each record in its table, its delivery row in the outbox and its share of the totals, all
// in one transaction. The statements are prepared once and used again for each record. An early
// return leaves the transaction open; failOrWait() ends it.
HistoryStore::Outcome HistoryStore::writeBatch(const std::vector<PendingRecord>& batch) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery answer(db), sheet(db), game(db), report(db), day(db), trackRead(db), trackWrite(db), outbox(db);
    // IMMEDIATE asks for the write lock now, so a file that another writer holds shows here,
    // before a row has been bound.
    if (!answer.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failureOf(answer.lastError());
    // The day statement inserts the first answer of a day and exercise and adds each later one. A
    // known question of 5 seconds, then a repeated answer of 3 seconds that is no question, make
    // answers 2, questions 1, known 1, seconds 8.
    const bool prepared =
        answer.prepare(QStringLiteral("INSERT INTO answers (at, exercise, character, code, typed, attempt, correct,"
                                      " hints, gave_up, work_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
        sheet.prepare(QStringLiteral("INSERT INTO score_sheets (at, exercise, tried, correct, given_up, limit_minutes,"
                                     " seconds_used) VALUES (?, ?, ?, ?, ?, ?, ?)")) &&
        game.prepare(QStringLiteral("INSERT INTO quiz_games (at, level, result, correct, questions, duration_ms)"
                                    " VALUES (?, ?, ?, ?, ?, ?)")) &&
        report.prepare(QStringLiteral("INSERT INTO article_reports (at, passage, chars, correct, missed, wrong,"
                                      " limit_minutes, seconds_used, typing_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
        day.prepare(QStringLiteral("INSERT INTO day_totals (day, exercise, answers, questions, known, seconds, work_ms)"
                                   " VALUES (?, ?, 1, ?, ?, ?, ?) ON CONFLICT (day, exercise) DO UPDATE SET"
                                   " answers = answers + 1, questions = questions + excluded.questions,"
                                   " known = known + excluded.known, seconds = seconds + excluded.seconds,"
                                   " work_ms = work_ms + excluded.work_ms")) &&
        trackRead.prepare(QStringLiteral("SELECT questions, misses, last_miss, last_known, streak, weight, weight_at"
                                         " FROM character_tracks WHERE character = ? AND code = ?")) &&
        trackWrite.prepare(history_schema::trackReplaceSql()) &&
        outbox.prepare(QStringLiteral("INSERT INTO outbox (kind, local_id, row_id, class_name, pupil_number, pupil_name,"
                                      " machine) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // The chain stops at the first prepare that fails, so the query holding an error is the one to
    // report.
    if (!prepared)
        for (QSqlQuery* q : {&answer, &sheet, &game, &report, &day, &trackRead, &trackWrite, &outbox})
            if (q->lastError().isValid()) return failureOf(q->lastError());
    // A working copy: lastAnswerAt_ changes only after the commit, so a batch that is rolled back
    // does not shift the time from which the next answer is measured.
    qint64 previousAt = lastAnswerAt_;
    for (const PendingRecord& p : batch) {
        QSqlQuery* q = nullptr;
        QVariantList values;
        // Each branch picks the statement for its kind of record and lists the values in the order
        // of that statement's placeholders. A new kind needs a branch here and a number below,
        // because q is used without a test for null.
        if (const auto* a = std::get_if<GradedAnswer>(&p.record)) {
            q = &answer;
            values = {p.at,       a->exercise, text(a->character), text(a->code), text(a->typed),
                      a->attempt, a->right,    a->hints,           a->gaveUp,     msOrNull(a->workMs)};
        } else if (const auto* s = std::get_if<ScoreSheetRecord>(&p.record)) {
            q = &sheet;
            values = {p.at, s->exercise, s->tried, s->right, s->givenUp, s->limitMinutes, secondsOrNull(s->secondsUsed)};
        } else if (const auto* g = std::get_if<QuizGameRecord>(&p.record)) {
            q = &game;
            values = {p.at, g->level, resultText(g->result), g->rightAnswers, g->questions, g->durationMs};
        } else if (const auto* r = std::get_if<ArticleReportRecord>(&p.record)) {
            q = &report;
            values = {p.at,      r->passage,      r->chars, r->right, r->missed,
                      r->wrong, r->limitMinutes, secondsOrNull(r->secondsUsed), msOrNull(r->typingMs)};
        }
        for (const QVariant& v : values) q->addBindValue(v);
        if (!q->exec()) return failureOf(q->lastError());
        // With a label, each record gets an outbox row in the same transaction, so neither exists
        // without the other. The label is copied into the row: a later change of it does not alter
        // records that are already waiting.
        if (deliveryLabel_) {
            // The number tells which table local_id points into: 0 answers, 1 score_sheets, 2
            // quiz_games, 3 article_reports. Rows already in the outbox carry these numbers, so
            // they must not be reordered.
            const int kind = q == &answer ? 0 : q == &sheet ? 1 : q == &game ? 2 : 3;
            // SQLite keeps one last row id for the whole connection, so it is taken before the
            // outbox insert replaces it.
            for (const QVariant& v : QVariantList{kind, q->lastInsertId(), QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                  text(deliveryLabel_->className), text(deliveryLabel_->pupilNumber),
                                                  text(deliveryLabel_->pupilName), text(deliveryLabel_->machine)})
                outbox.addBindValue(v);
            if (!outbox.exec()) return failureOf(outbox.lastError());
        }
        // Only answers feed the day totals and the character tracks.
        if (q != &answer) continue;
        // While older answers wait to be folded, the tables are not touched here:
        // writeFoldedTotals() empties them and reads these answers again by their ids. The time
        // still moves on, so foldIn() can measure rightly once the fold is done.
        if (pending_)
            previousAt = p.at;  // folded with the older answers, when their turn comes
        else if (Outcome failed = foldIn(p.at, std::get<GradedAnswer>(p.record), previousAt, day, trackRead, trackWrite))
            return failed;
    }
    if (!answer.exec(QStringLiteral("COMMIT"))) return failureOf(answer.lastError());
    lastAnswerAt_ = previousAt;
    return std::nullopt;
}

// Adds one answer to its day and, if it is a question, to its character's track. It runs inside
// the caller's transaction and moves previousAt on, so answers must come in the order they were
// given.
HistoryStore::Outcome HistoryStore::foldIn(qint64 at, const GradedAnswer& a, qint64& previousAt, QSqlQuery& day,
                                           QSqlQuery& trackRead, QSqlQuery& trackWrite) {
    const AnswerRow row{at, a.exercise, a.character, a.code, a.typed, a.attempt, a.right, a.hints, a.gaveUp, a.workMs};
    // A measured time goes to work_ms, and only an answer without one gets seconds estimated from
    // the gap since the last answer. So 4200 ms adds 0 and 4200, never both kinds, and
    // practiceRuns() can add the two columns without counting time twice.
    const bool timed = a.workMs >= 0;
    for (const QVariant& v : QVariantList{dayNumber(at), a.exercise, int(row.isQuestion()), int(row.known()),
                                          timed ? 0 : practiceSeconds(previousAt, at), timed ? a.workMs : 0})
        day.addBindValue(v);
    // Moved on before the returns below, so answers that have no track still count as the previous
    // one.
    previousAt = at;
    if (!day.exec()) return failureOf(day.lastError());
    // The day has its count by now; a repeated try or an answer without a character ends here and
    // leaves the tracks as they are.
    if (!row.isQuestion() || row.character.isEmpty()) return std::nullopt;
    CharacterTrack t;
    t.character = row.character;
    t.code = row.code;
    // Bound through text(), so an empty code is looked up as ''. A NULL would match no row in SQL,
    // and the track would start afresh each time.
    trackRead.addBindValue(text(row.character));
    trackRead.addBindValue(text(row.code));
    if (!trackRead.exec()) return failureOf(trackRead.lastError());
    // Without a row the track keeps its defaults and becomes a new one. With one, the old counts
    // must be loaded first, because trackWrite replaces the whole row.
    if (trackRead.next()) {
        t.questions = trackRead.value(0).toInt();
        t.misses = trackRead.value(1).toInt();
        t.lastMiss = trackRead.value(2).toLongLong();
        t.lastKnown = trackRead.value(3).toLongLong();
        t.streak = trackRead.value(4).toInt();
        t.weight = trackRead.value(5).toDouble();
        t.weightAt = trackRead.value(6).toLongLong();
    }
    trackRead.finish();
    t.fold(row);
    history_schema::bindTrack(trackWrite, t);
    if (!trackWrite.exec()) return failureOf(trackWrite.lastError());
    return std::nullopt;
}

// --- reading -------------------------------------------------------------------------------------

bool HistoryStore::reading(const std::function<Outcome()>& work) {
    // The frame for the reads: it runs the work and passes a failure to failOrWait(). False can
    // come after some rows have been taken, so callers then return an empty result instead of a
    // part.
    if (!open_) return false;
    forgetPassingFault();
    if (const Outcome failed = work()) {
        failOrWait(*failed);
        return false;
    }
    return true;
}

// Binds the values to the placeholders in order and calls `row` for each row. The callback must
// copy what it needs, since the query moves on after it.
HistoryStore::Outcome HistoryStore::select(const QString& sql, const QVariantList& values,
                                           const std::function<void(const QSqlQuery&)>& row) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // Rows are visited once, so Qt need not cache those already passed; that matters when the
    // whole history is read.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return failureOf(q.lastError());
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) return failureOf(q.lastError());
    while (q.next()) row(q);
    // next() returns false at the end and also on an error. Without this test a read broken off
    // halfway would pass for a complete one.
    if (q.lastError().isValid()) return failureOf(q.lastError());
    return std::nullopt;
}

// fromDay is a Julian day number, like the day column, not a time in milliseconds.
QList<DayTotal> HistoryStore::dayTotals(qint64 fromDay) {
    QList<DayTotal> rows;
    const bool ok = reading([&] {
        // The tables cannot be relied on while a fold is pending, so the rest of it is done first.
        // On a big older file the first such read can therefore take much longer than later ones.
        if (Outcome failed = totalsWhole()) return failed;
        return select(QStringLiteral("SELECT day, exercise, answers, questions, known, seconds, work_ms FROM day_totals"
                                     " WHERE day >= ? ORDER BY day, exercise"),
                      {fromDay}, [&](const QSqlQuery& q) {
                          rows.append(DayTotal{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(),
                                               q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                                               q.value(6).toLongLong()});
                      });
    });
    return ok ? rows : QList<DayTotal>();
}

// Puts three tables into one shape: a run per day and exercise, per quiz game and per article
// report. The leading 0, 1 and 2 are cast to PracticeRun::Kind and must match its values. Times
// are whole seconds: 30 seconds and 4500 ms of work make 34.
QList<PracticeRun> HistoryStore::practiceRuns() {
    QList<PracticeRun> rows;
    const bool ok = reading([&] {
        if (Outcome failed = totalsWhole()) return failed;
        return select(QStringLiteral("SELECT 0, day, exercise, questions, known, seconds + work_ms / 1000 FROM day_totals"
                                     " WHERE questions > 0"
                                     " UNION ALL SELECT 1, at, level, questions, correct, duration_ms / 1000"
                                     " FROM quiz_games"
                                     " UNION ALL SELECT 2, at, passage, chars, correct,"
                                     " COALESCE(typing_ms / 1000, seconds_used, 0) FROM article_reports"),
                      {}, [&](const QSqlQuery& q) {
                          PracticeRun r;
                          r.kind = PracticeRun::Kind(q.value(0).toInt());
                          r.at = q.value(1).toLongLong();
                          // A row of day_totals holds a day number, the others milliseconds. The
                          // day becomes its local midnight; left as a number it would sort as a
                          // moment just after the epoch.
                          if (r.kind == PracticeRun::Kind::Exercise)
                              r.at = QDate::fromJulianDay(r.at).startOfDay().toMSecsSinceEpoch();
                          r.what = q.value(2).toInt();
                          r.items = q.value(3).toInt();
                          r.right = q.value(4).toInt();
                          r.seconds = q.value(5).toInt();
                          rows.append(r);
                      });
    });
    if (!ok) return {};
    // Sorted here and not in SQL, where day numbers and milliseconds would be compared with each
    // other. Runs with the same time keep the order in which they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const PracticeRun& a, const PracticeRun& b) { return a.at < b.at; });
    return rows;
}

namespace {
// A character still to be practised: missed, and not yet known often enough since.
const QString kOpenTrack = QStringLiteral("last_miss >= 0 AND streak < %1 AND character <> '' AND code <> ''")
                               .arg(kLearnedStreak);
// When it is due, as CharacterTrack::dueAt() says; `?` is now.
const QLatin1String kDueAt("CASE WHEN streak > 0 THEN last_known + (86400000 << (streak - 1)) ELSE ? END");
}  // namespace

// `now` is bound twice, in kDueAt and in the comparison. A streak of 0 gives now <= now, so the
// character is due at once; a streak of 1 waits 1 day after last_known, and 3 waits 86400000 << 2
// ms, which is 4 days.
QList<CharacterTrack> HistoryStore::dueTracks(qint64 now) {
    QList<CharacterTrack> rows;
    const bool ok = reading([&] {
        if (Outcome failed = totalsWhole()) return failed;
        return select(QStringLiteral("SELECT character, code, questions, misses, last_miss, last_known, streak, weight,"
                                     " weight_at FROM character_tracks WHERE %1 AND %2 <= ?")
                          .arg(kOpenTrack, kDueAt),
                      {now, now}, [&](const QSqlQuery& q) {
                          CharacterTrack t;
                          t.character = q.value(0).toString();
                          t.code = q.value(1).toString();
                          t.questions = q.value(2).toInt();
                          t.misses = q.value(3).toInt();
                          t.lastMiss = q.value(4).toLongLong();
                          t.lastKnown = q.value(5).toLongLong();
                          t.streak = q.value(6).toInt();
                          t.weight = q.value(7).toDouble();
                          t.weightAt = q.value(8).toLongLong();
                          rows.append(t);
                      });
    });
    return ok ? rows : QList<CharacterTrack>();
}

// The earliest due time among the open tracks. It can lie before now when one is overdue, and
// equals now when only fresh misses are open. -1 means that nothing is open, or that the read
// failed.
qint64 HistoryStore::nextDue(qint64 now) {
    qint64 next = -1;
    reading([&] {
        if (Outcome failed = totalsWhole()) return failed;
        // min() gives one row even when no track fits; its value is then NULL.
        return select(QStringLiteral("SELECT min(%1) FROM character_tracks WHERE %2").arg(kDueAt, kOpenTrack), {now},
                      [&](const QSqlQuery& q) { next = q.value(0).isNull() ? -1 : q.value(0).toLongLong(); });
    });
    return next;
}

QList<std::pair<QString, int>> HistoryStore::codeMisses(qint64 fromMs) {
    QList<std::pair<QString, int>> rows;
    // The lowest qint64 is the callers' sign for the whole history. That is answered from the
    // tracks, which hold sums without times; a start date needs the single answers.
    const bool everything = fromMs == std::numeric_limits<qint64>::min();
    const bool ok = reading([&] {
        // Only the tracks depend on the fold. A read from a date goes to the answers themselves
        // and need not wait for it.
        if (everything)
            if (Outcome failed = totalsWhole()) return failed;
        return select(everything ? QStringLiteral("SELECT code, sum(misses) FROM character_tracks WHERE misses > 0"
                                                  " GROUP BY code")
                                 : QStringLiteral("SELECT code, count(*) FROM answers WHERE at >= ? AND %1"
                                                  " GROUP BY code")
                                       .arg(kMissed),
                      everything ? QVariantList() : QVariantList{fromMs},
                      [&](const QSqlQuery& q) { rows.append({q.value(0).toString(), q.value(1).toInt()}); });
    });
    return ok ? rows : QList<std::pair<QString, int>>();
}

QList<AnswerRow> HistoryStore::answers(qint64 fromMs, bool questionsOnly) {
    QList<AnswerRow> rows;
    if (!open_) return rows;
    forgetPassingFault();
    // A failed read may have filled part of the list, so an empty one is returned in its place.
    if (const Outcome failed = readAnswers(fromMs, questionsOnly, rows)) {
        failOrWait(*failed);
        return {};
    }
    return rows;
}

// Without reading()'s frame, so that readCsv() can use it as one step of its own work. Answers
// with the same time are ordered by id, the order in which they were stored.
HistoryStore::Outcome HistoryStore::readAnswers(qint64 fromMs, bool questionsOnly, QList<AnswerRow>& rows) {
    return select(QStringLiteral("SELECT %1 FROM answers WHERE at >= ?%2 ORDER BY at, id")
                      .arg(kAnswerColumns, questionsOnly ? QStringLiteral(" AND attempt = 1") : QString()),
                  {fromMs}, [&](const QSqlQuery& q) { rows.append(answerRowAt(q)); });
}

QList<TimedPractice> HistoryStore::timedPractice(qint64 fromMs) {
    QList<TimedPractice> rows;
    if (!open_) return rows;
    forgetPassingFault();
    if (const Outcome failed = readTimedPractice(fromMs, rows)) {
        failOrWait(*failed);
        return {};
    }
    return rows;
}

// Typing time of 90500 ms gives 90 seconds; without it, seconds_used of 120 gives 120. If both are
// NULL the comparison with 0 is not true, and the report is left out.
HistoryStore::Outcome HistoryStore::readTimedPractice(qint64 fromMs, QList<TimedPractice>& rows) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // An article report counts its typing time; one from before that was kept, its timed run.
    q.prepare(QStringLiteral("SELECT at, duration_ms / 1000 FROM quiz_games WHERE at >= ?"
                             " UNION ALL SELECT at, COALESCE(typing_ms / 1000, seconds_used) FROM article_reports"
                             " WHERE at >= ? AND COALESCE(typing_ms / 1000, seconds_used) > 0 ORDER BY 1"));
    q.addBindValue(fromMs);
    q.addBindValue(fromMs);
    if (!q.exec()) return failureOf(q.lastError());
    while (q.next()) rows.append(TimedPractice{q.value(0).toLongLong(), q.value(1).toInt()});
    if (q.lastError().isValid()) return failureOf(q.lastError());
    return std::nullopt;
}


// False also when the store is closed or the read failed, so it does not prove that nothing was
// missed.
bool HistoryStore::anyMissed() {
    bool any = false;
    if (!open_) return false;
    forgetPassingFault();
    if (const Outcome failed = readAnyMissed(any)) {
        failOrWait(*failed);
        return false;
    }
    return any;
}

// EXISTS stops at the first miss it finds and gives exactly one row, so a missing row is an error
// here.
HistoryStore::Outcome HistoryStore::readAnyMissed(bool& any) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers WHERE %1 AND character <> '')").arg(kMissed)) ||
        !q.next())
        return failureOf(q.lastError());
    any = q.value(0).toBool();
    return std::nullopt;
}

QList<MissedCharacter> HistoryStore::mostMissed(qint64 fromMs, int limit) {
    QList<MissedCharacter> rows;
    if (!open_) return rows;
    forgetPassingFault();
    if (const Outcome failed = readMostMissed(fromMs, limit, rows)) {
        failOrWait(*failed);
        return {};
    }
    return rows;
}

// A negative limit means no limit, which SQLite takes as -1. The last two columns are read
// crosswise, since MissedCharacter holds the questions before the time of the last miss.
HistoryStore::Outcome HistoryStore::readMissedTracks(int limit, QList<MissedCharacter>& rows) {
    return select(QStringLiteral("SELECT character, code, misses, last_miss, questions FROM character_tracks"
                                 " WHERE misses > 0 AND character <> ''"
                                 " ORDER BY misses DESC, last_miss DESC, character, code LIMIT ?"),
                  {limit < 0 ? -1 : limit}, [&](const QSqlQuery& q) {
                      rows.append(MissedCharacter{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                                                  q.value(4).toInt(), q.value(3).toLongLong()});
                  });
}

HistoryStore::Outcome HistoryStore::readMostMissed(qint64 fromMs, int limit, QList<MissedCharacter>& rows) {
    // The whole history is in the character tracks.
    if (fromMs == std::numeric_limits<qint64>::min()) {
        if (Outcome failed = totalsWhole()) return failed;
        return readMissedTracks(limit, rows);
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // The misses from the index of misses; the questions of only those characters, by character.
    q.prepare(QStringLiteral("SELECT character, code, count(*) AS misses, max(at) AS last,"
                             " (SELECT count(*) FROM answers q WHERE q.character = m.character AND q.code = m.code"
                             "  AND q.attempt = 1 AND q.at >= ?)"
                             " FROM answers m WHERE %1 AND character <> '' AND at >= ?"
                             " GROUP BY character, code ORDER BY misses DESC, last DESC, character, code LIMIT ?")
                  .arg(kMissed));
    // Placeholders are filled in the order they stand in the text: the subquery's start time, the
    // outer one, then the limit. Both times must be equal, or misses and questions would cover
    // different spans.
    q.addBindValue(fromMs);
    q.addBindValue(fromMs);
    q.addBindValue(limit < 0 ? -1 : limit);
    if (!q.exec()) return failureOf(q.lastError());
    while (q.next()) {
        MissedCharacter m;
        m.character = q.value(0).toString();
        m.code = q.value(1).toString();
        m.misses = q.value(2).toInt();
        m.lastMissed = q.value(3).toLongLong();
        m.questions = q.value(4).toInt();
        rows.append(m);
    }
    if (q.lastError().isValid()) return failureOf(q.lastError());
    return std::nullopt;
}

QByteArray HistoryStore::csv() {
    QByteArray out;
    if (!open_) return out;
    forgetPassingFault();
    if (const Outcome failed = readCsv(out)) {
        failOrWait(*failed);
        return {};
    }
    return out;
}

// Collects the four record tables in memory and sets `csv` only when all of them were read, so a
// failure never yields a partial export.
HistoryStore::Outcome HistoryStore::readCsv(QByteArray& csv) {
    QList<AnswerRow> all;
    if (Outcome failed = readAnswers(std::numeric_limits<qint64>::min(), false, all)) return failed;
    QList<ScoreSheetRow> sheets;
    QList<QuizGameRow> games;
    QList<ArticleReportRow> reports;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // Runs one select on the shared query and calls `take` for each row. False leaves the error in
    // q, and as the chain below stops there, q.lastError() is that of the failed select.
    auto read = [&](const char* sql, auto take) {
        if (!q.exec(QLatin1String(sql))) return false;
        while (q.next()) take();
        return !q.lastError().isValid();
    };
    auto secondsAt = [&](int i) { return q.value(i).isNull() ? -1 : q.value(i).toInt(); };
    auto intAt = [&](int i) { return q.value(i).toInt(); };
    const bool ok =
        read("SELECT at, exercise, tried, correct, given_up, limit_minutes, seconds_used FROM score_sheets"
             " ORDER BY at, id",
             [&] {
                 sheets.append({q.value(0).toLongLong(),
                                ScoreSheetRecord{intAt(1), intAt(2), intAt(3), intAt(4), intAt(5), secondsAt(6)}});
             }) &&
        read("SELECT at, level, result, correct, questions, duration_ms FROM quiz_games ORDER BY at, id",
             [&] {
                 games.append({q.value(0).toLongLong(), QuizGameRecord{intAt(1), resultOf(q.value(2).toString()),
                                                                       intAt(3), intAt(4), q.value(5).toLongLong()}});
             }) &&
        read("SELECT at, passage, chars, correct, missed, wrong, limit_minutes, seconds_used FROM article_reports"
             " ORDER BY at, id",
             [&] {
                 reports.append({q.value(0).toLongLong(), ArticleReportRecord{intAt(1), intAt(2), intAt(3), intAt(4),
                                                                              intAt(5), intAt(6), secondsAt(7)}});
             });
    if (!ok) return failureOf(q.lastError());
    csv = historyCsv(all, sheets, games, reports);
    return std::nullopt;
}

// --- clearing ------------------------------------------------------------------------------------

HistoryFault HistoryStore::clear() {
    // Past deleteAll() the clearing has succeeded. VACUUM cannot run inside a transaction, so it
    // has to follow the commit; in WAL mode it writes the rebuilt pages to the log, so the
    // checkpoint that empties the log comes last.
    if (!open_) return fault_;
    forgetPassingFault();
    if (const Outcome failed = deleteAll()) return failOrWait(*failed);
    // The rows are gone; rebuilding the file and emptying the log takes their bytes off the disk.
    // Neither is needed to go on, so a failure here is no fault.
    exec(QStringLiteral("VACUUM"));
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return HistoryFault::None;
}

// Empties the tables in one transaction, the outbox too, so records not yet delivered go as well.
// In meta only the mark of pending totals is removed; last_opened stays.
HistoryStore::Outcome HistoryStore::deleteAll() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failureOf(q.lastError());
    for (const char* table :
         {"answers", "score_sheets", "quiz_games", "article_reports", "day_totals", "character_tracks", "outbox"})
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)))) return failureOf(q.lastError());
    // With no answers left, the empty totals are whole.
    if (!q.exec(QStringLiteral("DELETE FROM meta WHERE key = '%1'").arg(QLatin1String(history_schema::kTotalsPendingKey))))
        return failureOf(q.lastError());
    if (!q.exec(QStringLiteral("COMMIT"))) return failureOf(q.lastError());
    // Changed only after the commit: a failed clearing leaves the answers, and then the fold and
    // the last time must still fit them. -1 is also what opening an empty file gives.
    lastAnswerAt_ = -1;
    pending_.reset();
    return std::nullopt;
}

// --- totals of an older file ---------------------------------------------------------------------

bool HistoryStore::foldOlderAnswers(int rows) {
    // Does one slice, so a caller can spread the work and stay responsive. True means that nothing
    // failed, not that the fold is finished; false leaves the place reached, for another try.
    if (!pending_) return true;
    return reading([&] { return foldSlice(rows); });
}

// Finishes the fold in one go, in slices of 20000 answers. The loop ends because each slice moves
// the place forward and the one that comes up short writes the totals and clears pending_.
HistoryStore::Outcome HistoryStore::totalsWhole() {
    while (pending_)
        if (Outcome failed = foldSlice(20000)) return failed;
    return std::nullopt;
}

// Folds the next answers in (time, id) order. After the answer at 500 with id 7, id 6 at 500 is
// passed over, while id 9 at 500 and id 3 at 501 are taken. `at >= ?` lets the index jump there;
// the bracket removes what was folded at that same time.
HistoryStore::Outcome HistoryStore::foldSlice(int rows) {
    int read = 0;
    PendingTotals& p = *pending_;
    // By the index on time: each slice starts where the last one ended, whatever the file's size.
    const Outcome failed =
        select(QStringLiteral("SELECT %1, id FROM answers WHERE id <= ? AND at >= ? AND (at > ? OR id > ?)"
                              " ORDER BY at, id LIMIT ?")
                   .arg(kAnswerColumns),
               {p.lastOldId, p.lastAt, p.lastAt, p.lastId, qMax(1, rows)}, [&](const QSqlQuery& q) {
                   // The place moves with each answer added. If the select breaks off halfway, the
                   // next slice goes on after the last one folded and counts none twice.
                   p.built.add(answerRowAt(q));
                   p.lastAt = q.value(0).toLongLong();
                   p.lastId = q.value(10).toLongLong();
                   ++read;
               });
    if (failed) return failed;
    // A short slice means the older answers are used up. With 140 answers and slices of 100, the
    // second reads 40 and writes the totals; with exactly 200, a third reads 0 and does. A count
    // below 1 is taken as 1, or the fold would not move.
    if (read < qMax(1, rows)) return writeFoldedTotals();
    return std::nullopt;
}

// Replaces both totals tables with the finished fold in one transaction. Until its commit pending_
// stays, so after a failure the next call finds no older answers left and comes straight back
// here.
HistoryStore::Outcome HistoryStore::writeFoldedTotals() {
    PendingTotals& p = *pending_;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // The write lock is taken before the newer answers are read, so no other connection can add
    // one between that read and the totals.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failureOf(q.lastError());
    // The answers stored since opening come last: they were given after every older one. Read
    // into a copy, so a failure leaves the fold where it was, to be tried again.
    SummaryBuilder built = p.built;
    if (Outcome failed = select(QStringLiteral("SELECT %1 FROM answers WHERE id > ? ORDER BY at, id").arg(kAnswerColumns),
                                {p.lastOldId}, [&](const QSqlQuery& row) { built.add(answerRowAt(row)); }))
        return failed;
    QSqlQuery day(db), track(db);
    // The tables are built anew, not added to. The plain insert into day_totals would fail on a
    // row left for the same day and exercise.
    if (!q.exec(QStringLiteral("DELETE FROM day_totals")) || !q.exec(QStringLiteral("DELETE FROM character_tracks")))
        return failureOf(q.lastError());
    if (!day.prepare(QStringLiteral("INSERT INTO day_totals (day, exercise, answers, questions, known, seconds, work_ms)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?)")))
        return failureOf(day.lastError());
    if (!track.prepare(history_schema::trackReplaceSql())) return failureOf(track.lastError());
    for (const DayTotal& d : built.days()) {
        for (const QVariant& v : QVariantList{d.day, d.exercise, d.answers, d.questions, d.known, d.seconds, d.workMs})
            day.addBindValue(v);
        if (!day.exec()) return failureOf(day.lastError());
    }
    for (const CharacterTrack& t : built.tracks())
        if (!history_schema::bindTrack(track, t) || !track.exec()) return failureOf(track.lastError());
    // The mark goes in the same commit as the totals. The next opening thus finds either whole
    // totals, or the mark and a fold to be done from the start.
    if (!q.exec(QStringLiteral("DELETE FROM meta WHERE key = '%1'").arg(QLatin1String(history_schema::kTotalsPendingKey))) ||
        !q.exec(QStringLiteral("COMMIT")))
        return failureOf(q.lastError());
    // Only after the commit: from here writeBatch() folds new answers in directly. This also
    // destroys what p refers to, so p must not be used after it.
    pending_.reset();
    return std::nullopt;
}
