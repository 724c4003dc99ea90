// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history file on one connection: opening it (checks, migration, the fault handling), writing
// batches of records in one transaction, reading rows back, clearing and exporting. Not thread
// safe: History runs every call of one store on its writing thread.
#include "core/AnswerRecorder.h"
#include "history/Delivery.h"
#include "history/Fault.h"
#include "history/Progress.h"
#include "history/Records.h"
#include "history/Summaries.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <thread>

#include <optional>
#include <variant>
#include <vector>

// SQLite's check of every page of a file, on a thread and connection of its own, so a big file is
// checked without holding anything up; it can be stopped at any moment.
class PageCheck {
public:
    PageCheck() = default;
    ~PageCheck() { stop(); }
    PageCheck(const PageCheck&) = delete;
    PageCheck& operator=(const PageCheck&) = delete;
    // `damaged` is called on the checking thread with SQLite's first complaint, if any.
    void start(const QString& path, std::function<void(const QString& detail)> damaged);
    // Interrupts a check under way and waits for its thread.
    void stop();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

// One record waiting to be written, stamped with the time it was made.
struct PendingRecord {
    qint64 at = 0;
    std::variant<GradedAnswer, ScoreSheetRecord, QuizGameRecord, ArticleReportRecord> record;
};

class HistoryStore {
public:
    // `maxPages`: a cap on the file's pages (SQLite's max_page_count), 0 for none.
    HistoryStore(const QString& connectionName, int busyTimeoutMs, int maxPages = 0);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens or makes the file, brings its tables up to date and makes sure it can be written.
    // `now` names a corrupt file moved aside.
    HistoryFault open(const QString& path, qint64 now);
    void close();
    bool isOpen() const { return open_; }
    // Files up to this size have every page checked at opening. A bigger one is opened on its
    // header and tables alone (reading every page of a year's history would hold up the start for
    // seconds); its pages are checked while it is in use, see PageCheck.
    static constexpr qint64 kCheckedAtOpenBytes = 4 * 1024 * 1024;
    // Opened without its pages checked.
    bool pagesUnchecked() const { return pagesUnchecked_; }
    // The pages were found damaged after opening: closes and moves the file aside, as at opening.
    HistoryFault damagedFound(const QString& detail);
    const QString& path() const { return path_; }

    // Whether the day totals and character tracks still lack the answers stored before they were
    // kept (a file from an earlier version). They are folded in while the file is in use, a slice
    // at a time in time order (the character tracks need that order); answers written meanwhile
    // are stored but folded by the same pass, so none counts twice.
    bool totalsPending() const { return pending_ != nullptr; }
    // Folds up to `rows` more of those answers; after the last, writes the totals and they are
    // whole. False on a fault (handled as a read's).
    bool foldOlderAnswers(int rows);

    // From now on each record written gets a line in the outbox, labelled so (nothing: no more).
    void deliverAs(std::optional<DeliveryLabel> label) { deliveryLabel_ = std::move(label); }

    // The records in one transaction: all or none. A passing fault (see isPassing) leaves the
    // store open, to be tried again; any other closes it.
    HistoryFault write(const std::vector<PendingRecord>& batch);

    // Rows at or after `fromMs`, in time order; with `questionsOnly` the first answers only.
    QList<AnswerRow> answers(qint64 fromMs, bool questionsOnly = false);
    QList<TimedPractice> timedPractice(qint64 fromMs);
    // Whether any character was ever missed at its first answer; false on a fault.
    bool anyMissed();
    // The characters missed most at their first answer since `fromMs`, as mostMissed() counts them.
    QList<MissedCharacter> mostMissed(qint64 fromMs, int limit);
    // The day totals from the day `fromDay` (a Julian day number) on.
    QList<DayTotal> dayTotals(qint64 fromDay);
    // Every past practice, the oldest first.
    QList<PracticeRun> practiceRuns();
    // The characters still to be practised that are due at `now`.
    QList<CharacterTrack> dueTracks(qint64 now);
    // When the first character still to be practised is due (see nextWeakDue()); -1 for none.
    qint64 nextDue(qint64 now);
    // Each missed code with its misses at the first answer since `fromMs` (the beginning of time:
    // read from the character tracks).
    QList<std::pair<QString, int>> codeMisses(qint64 fromMs);
    // The whole history as CSV (see historyCsv).
    QByteArray csv();

    // Every row gone, and the file shrunk so the rows are gone from the disk too.
    HistoryFault clear();

    // The last fault, its warning, and the driver's own words for it.
    HistoryFault fault() const { return fault_; }
    const QString& warning() const { return warning_; }
    const QString& detail() const { return detail_; }

private:
    struct Failure {
        HistoryFault fault = HistoryFault::None;
        QString detail;
    };
    using Outcome = std::optional<Failure>;  // nothing: it went well
    static Failure failureOf(const QSqlError& error);

    // The work of each call with its queries; the caller handles a failure once they are gone,
    // since the connection is closed then.
    Outcome openChecked(qint64 now);
    Outcome writeBatch(const std::vector<PendingRecord>& batch);
    // The day total and the character track of an answer brought up to date with it.
    Outcome foldIn(qint64 at, const GradedAnswer& answer, qint64& previousAt, QSqlQuery& day, QSqlQuery& trackRead,
                   QSqlQuery& trackWrite);
    Outcome readAnswers(qint64 fromMs, bool questionsOnly, QList<AnswerRow>& rows);
    Outcome readTimedPractice(qint64 fromMs, QList<TimedPractice>& rows);
    Outcome readMostMissed(qint64 fromMs, int limit, QList<MissedCharacter>& rows);
    Outcome readAnyMissed(bool& any);
    Outcome readCsv(QByteArray& csv);
    Outcome readMissedTracks(int limit, QList<MissedCharacter>& rows);
    // Runs `sql` with `values` bound, handing each row to `row`.
    Outcome select(const QString& sql, const QVariantList& values, const std::function<void(const QSqlQuery&)>& row);
    // A read: nothing when the store is closed; a failure of `work` handled as every read's.
    bool reading(const std::function<Outcome()>& work);
    Outcome deleteAll();
    struct PendingTotals;
    Outcome foldSlice(int rows);
    Outcome writeFoldedTotals();
    // Every pending answer folded, before a read of the totals.
    Outcome totalsWhole();

    // Closes the connection, moves a corrupt file aside and says why; returns the fault.
    HistoryFault fail(const Failure& failure);
    // A passing fault leaves the connection open, its transaction undone; any other fails.
    HistoryFault failOrWait(const Failure& failure);
    // Each call starts with no fault of its own.
    void forgetPassingFault();
    // The file and its companions moved to a new name beside it; the new name, or empty.
    QString moveAside(qint64 now);
    bool exec(const QString& sql, QSqlError* error = nullptr);

    QString connection_;
    int busyTimeoutMs_;
    int maxPages_;
    QString path_;
    qint64 openedAt_ = 0;
    // When the last answer written was given: the first gap of the next batch is measured from it.
    qint64 lastAnswerAt_ = -1;
    bool pagesUnchecked_ = false;
    std::unique_ptr<PendingTotals> pending_;
    std::optional<DeliveryLabel> deliveryLabel_;
    bool open_ = false;
    HistoryFault fault_ = HistoryFault::None;
    QString warning_;
    QString detail_;
};
