// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learner's history: every graded answer, score sheet, quiz game and article report, kept in
// one SQLite file in the learner's data folder, and the figures read back from it.
//
// Recording never waits on the disk: a record is stamped and queued, and a thread of the history's
// own writes the queue in one transaction when it holds `batchSize` records, when nothing came for
// `idleFlushMs`, before any query, and on close. A fault (the file cannot be opened or written,
// another program holds it, it is damaged, the disk is full) switches the history off for the
// rest of the run with one warning; the lesson goes on as if there were no history.
#include "core/AnswerRecorder.h"
#include "core/ExList.h"
#include "history/Fault.h"
#include "history/Progress.h"
#include "history/Records.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class HistoryStore;

class History : public QObject, public AnswerRecorder {
    Q_OBJECT
public:
    struct Options {
        int batchSize = 64;
        int idleFlushMs = 2000;
        // How long another program's hold on the file is waited for before it counts as locked.
        int busyTimeoutMs = 1000;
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
    // Open, and no fault since.
    bool isOn() const { return on_.load(); }
    // The file opened last (absolute), whether or not it could be used.
    QString path() const;
    HistoryFault fault() const;
    QString warning() const;
    // The driver's own words for the last fault (English), for whoever wants more than the warning.
    QString faultDetail() const;

    // The learner's switch: while off nothing is recorded; what is kept can still be read.
    void setRecording(bool on) { recording_.store(on); }
    bool recording() const { return recording_.load(); }

    // --- recording: each only queues ---
    void recordAnswer(const GradedAnswer& answer) override;
    void recordScoreSheet(const ScoreSheetRecord& sheet);
    void recordQuizGame(const QuizGameRecord& game);
    void recordArticleReport(const ArticleReportRecord& report);

    // Waits until everything recorded so far is written (or dropped by a fault).
    void flush();

    // --- the figures, with everything recorded so far; empty while the history is off ---
    // Each day of the last `weeks` weeks, today the last.
    QList<DayActivity> activity(int weeks);
    // `weeks` 0: the whole history.
    QList<AccuracyPoint> accuracyOverTime(int weeks, Period period);
    QList<LetterMisses> missesByLetter(int weeks = 0);
    QList<MissedCharacter> mostMissed(int limit, int weeks = 0);
    QList<ExerciseAccuracy> exercisesByAccuracy(int weeks = 0);
    // The exercise of the characters missed most often and most recently; empty when none.
    ExList weakCharacters(int maxItems = kWeakItems);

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

private:
    struct Queue;
    template <class Record>
    void enqueue(const Record& record);
    void run();
    // Runs `job` on the writing thread after the queue is written, and waits for it.
    void onWorker(const std::function<void(HistoryStore&)>& job);
    // After each job: a fault the store met turns the history off.
    void takeFault(HistoryStore& store);
    qint64 now() const;
    // The start of the first day of the last `weeks` weeks; the beginning of time for 0.
    qint64 startOfDay(int weeks) const;
    QList<AnswerRow> questionsSince(int weeks);

    Options options_;
    std::unique_ptr<Queue> queue_;
    std::thread worker_;
    std::atomic<bool> on_{false};
    std::atomic<bool> recording_{true};
    mutable std::mutex stateMutex_;
    QString path_;
    HistoryFault fault_ = HistoryFault::None;
    QString warning_;
    QString detail_;
    QString connectionName_;
};
