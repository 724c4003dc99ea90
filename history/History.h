// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learner's history: every graded answer, score sheet, quiz game and article report, kept in
// one SQLite file in the learner's data folder, and the figures read back from it.
//
// Recording never waits on the disk: a record is stamped and queued, and a thread of the history's
// own writes the queue in one transaction when it holds `batchSize` records, `writeWithinMs` after
// the oldest record waiting was queued, before any query, and on close: a killed program or a lost
// display costs at most the answers of that moment. When another program holds the file or the
// disk is full, the records wait (up to `maxWaiting`) and the writing is tried again until it
// goes through. Any other fault (the file cannot be opened or written, it is damaged or foreign)
// switches the history off for the rest of the run with one warning; the lesson goes on as if
// there were no history.
#include "core/AnswerRecorder.h"
#include "core/ExList.h"
#include "history/Delivery.h"
#include "history/Fault.h"
#include "history/Progress.h"
#include "history/Records.h"
#include "history/Summaries.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class HistoryStore;
class PageCheck;

// Everything the progress window shows, read in one go.
struct ProgressFigures {
    QList<DayActivity> activity;
    QList<AccuracyPoint> accuracy;  // by week
    QList<LetterMisses> letters;    // the whole history
    QList<MissedCharacter> missed;  // the whole history
    QList<ExerciseAccuracy> ranking;
    QList<PracticeRun> runs;  // the whole history, the oldest first
};

// What the learner is shown of the history: recording, waiting for a passing fault to clear, or off.
enum class HistoryState { On, Waiting, Off };

class History : public QObject, public AnswerRecorder {
    Q_OBJECT
public:
    struct Options {
        int batchSize = 64;
        // How long a record may wait in the queue before it is written.
        int writeWithinMs = 50;
        // Records kept while a passing fault lasts; later ones are dropped until it clears.
        int maxWaiting = 20000;
        // The first wait before a write that met a passing fault is tried again; it doubles up
        // to two seconds.
        int retryMs = 250;
        // How long another program's hold on the file is waited for before it counts as locked.
        int busyTimeoutMs = 1000;
        // The answers of a file from an earlier version folded into the totals at a time, whenever
        // the history's thread has nothing else to do; small enough that a record waits for a slice
        // no longer than a moment. 0: only when a figure needs the totals.
        int foldSlice = 2000;
        // A cap on the file's pages (SQLite's max_page_count), 0 for none: a way to fill a file up.
        int maxPages = 0;
        // Milliseconds since the epoch: the time records are stamped with and "now" for the
        // queries. The system clock when empty.
        std::function<qint64()> clock;
    };

    explicit History(QObject* parent = nullptr);
    explicit History(Options options, QObject* parent = nullptr);
    ~History() override;  // closes, writing what is queued

    // history.sqlite in the program's data folder (QStandardPaths::AppDataLocation).
    static QString defaultPath();

    // Opens or makes the file. On a fault the history stays off and warning() says why, ready to
    // be shown; a damaged file has been moved aside under a new name by then.
    HistoryFault open(const QString& path = defaultPath());
    // Writes what is queued and closes the file; the history is off until opened again.
    void close();
    // Open, and no fault since but passing ones.
    bool isOn() const { return on_.load(); }
    HistoryState state() const;
    // Records taken from the queue and not yet written (those kept while a passing fault lasts),
    // and those dropped since it began (past maxWaiting).
    int waitingCount() const;
    int droppedCount() const;
    // The file opened last (absolute), whether or not it could be used.
    QString path() const;
    HistoryFault fault() const;
    QString warning() const;
    // The driver's own words for the last fault (English), for whoever wants more than the warning.
    QString faultDetail() const;

    // Whether the day totals and character tracks hold every answer. A file from an earlier version
    // gets them after opening, on the history's thread, without holding up the start; until then
    // a figure that needs them waits for them, and totalsReady() is emitted when they are whole.
    bool totalsAreReady() const { return totalsReady_.load(); }

    // --- delivery to the class server ---
    // From now on every record is also delivered to `server`, labelled with `label`; the rows
    // wait in the history file's outbox while the server is away. Call after open().
    void deliverTo(const ClassServerSettings& server, const DeliveryLabel& label,
                   const Delivery::Options& options = Delivery::Options());
    DeliveryState deliveryState() const;
    // Rows waiting to be delivered, and what the learner is told while they cannot go.
    int deliveryWaiting() const;
    QString deliveryProblem() const;

    // The learner's switch: while off nothing is recorded; what is kept can still be read.
    void setRecording(bool on) { recording_.store(on); }
    bool recording() const { return recording_.load(); }

    // --- recording: each only queues ---
    // An answer without a character or a code (an empty item's) is refused: it names no
    // question, and would count in every figure as one.
    void recordAnswer(const GradedAnswer& answer) override;
    static bool acceptsAnswer(const GradedAnswer& answer);
    void recordScoreSheet(const ScoreSheetRecord& sheet);
    void recordQuizGame(const QuizGameRecord& game);
    void recordArticleReport(const ArticleReportRecord& report);

    // Waits until everything recorded so far is written (or dropped by a fault); while a passing
    // fault lasts, only until the records are kept waiting.
    void flush();

    // --- the figures, with everything recorded so far; empty while the history is off ---
    // Each day of the last `weeks` weeks, today the last.
    QList<DayActivity> activity(int weeks);
    // `weeks` 0: the whole history.
    QList<AccuracyPoint> accuracyOverTime(int weeks, Period period);
    QList<LetterMisses> missesByLetter(int weeks = 0);
    // Counted by SQLite from the index of misses: no pass over the whole history.
    QList<MissedCharacter> mostMissed(int limit, int weeks = 0);
    // Whether any character was ever missed, so 常錯字練習 has something to offer; as cheap for a
    // year's history as for a day's.
    bool anyMissed();
    QList<ExerciseAccuracy> exercisesByAccuracy(int weeks = 0);
    // The exercise of the characters missed most often and most recently; empty when none.
    ExList weakCharacters(int maxItems = kWeakItems);
    // When the next weak character is due (see nextWeakDue() in Progress.h); -1 for none.
    qint64 nextWeakDue();

    // The progress window's figures over the last `weeks` weeks (the accuracy by week), with the
    // `mostMissed` characters missed most. readProgress() returns at once and hands them to
    // `done` in `context`'s thread when they are read, unless `context` is gone by then.
    ProgressFigures progressFigures(int weeks, int mostMissed);
    void readProgress(int weeks, int mostMissed, QObject* context, std::function<void(const ProgressFigures&)> done);

    // --- the learner's data ---
    // Deletes every record (the file stays, empty). False when the history is off or a fault
    // came up, with the warning.
    bool clear(QString* warning = nullptr);
    // The whole history as CSV (see history/Csv.h) into `file`. False with a warning when the
    // history is off or the file cannot be written.
    bool exportCsv(const QString& file, QString* warning = nullptr);

signals:
    // A fault came up while the history was on; it is now off. Emitted in the history's thread.
    void turnedOff(const QString& warning);
    // The state changed: a passing fault began (with its one-line warning) or cleared, or the
    // history went off (with its warning). Emitted in the history's thread.
    void stateChanged(HistoryState state, const QString& warning);
    // The totals of a file from an earlier version are whole now (see totalsAreReady()).
    void totalsReady();
    // Delivery's state, its waiting rows or its problem changed.
    void deliveryChanged();
    // The teacher's lists of the class fetched from the class server changed (in
    // Delivery::classListsFolder(path())).
    void classListsChanged();

private:
    struct Queue;
    template <class Record>
    void enqueue(const Record& record);
    void run();
    // Runs `job` on the writing thread after the queue is written, and waits for it.
    void onWorker(const std::function<void(HistoryStore&)>& job);
    // The same without waiting.
    void laterOnWorker(std::function<void(HistoryStore&)> job);
    ProgressFigures figuresIn(HistoryStore& store, int weeks, int mostMissed, qint64 now) const;
    // After each job: a fault the store met turns the history off.
    void takeFault(HistoryStore& store);
    void setState(HistoryState state, const QString& warning);
    qint64 now() const;
    // The start of the first day of the last `weeks` weeks; the beginning of time for 0.
    qint64 startOfDay(int weeks) const;
    // The first day of the last `weeks` weeks as a Julian day number; the beginning of time for 0.
    qint64 firstDay(int weeks) const;
    QList<DayTotal> dayTotals(int weeks);

    Options options_;
    std::unique_ptr<Queue> queue_;
    std::unique_ptr<PageCheck> pageCheck_;
    std::shared_ptr<Delivery> delivery_;  // under stateMutex_
    std::thread worker_;
    std::atomic<bool> on_{false};
    std::atomic<bool> recording_{true};
    std::atomic<bool> totalsReady_{true};
    std::atomic<int> waiting_{0};
    std::atomic<int> dropped_{0};
    HistoryState state_ = HistoryState::Off;
    mutable std::mutex stateMutex_;
    QString path_;
    HistoryFault fault_ = HistoryFault::None;
    QString warning_;
    QString detail_;
    QString connectionName_;
};
