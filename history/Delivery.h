// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delivery of the learner's rows to the school's class server (PostgreSQL, through Qt's QPSQL
// driver). The history writes each record and, in the same transaction, a line in its outbox
// naming the record and a unique id for it; this thread of its own reads the outbox in batches,
// inserts the rows on the server in one transaction (a row already there is skipped, so a batch
// sent twice counts once) and then takes the delivered lines out of the outbox. The server being
// away, slow or refusing never holds up a keystroke: the lines wait in the outbox, on the disk,
// and are tried again with growing pauses.
#include "core/MachineSettings.h"

#include <QObject>
#include <QString>

class QSqlDatabase;

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Who the rows are of, as the server files them.
struct DeliveryLabel {
    QString className;
    QString pupilNumber;
    QString pupilName;
    QString machine;
};

// Where delivery stands, as the status strip shows it.
enum class DeliveryState {
    Off,        // no class server
    Connected,  // delivering; waiting() rows not yet sent
    Away,       // the server cannot be reached; the rows wait and it is tried again
    Refused,    // the server turned this machine away (account, a later schema); it is tried
                // again now and then, and the rows wait
};

// The version of the server's schema this program delivers to.
inline constexpr int kClassServerVersion = 1;

class Delivery : public QObject {
    Q_OBJECT
public:
    struct Options {
        int batchSize = 500;
        // Pauses before the next try while the server is away: the first, doubling to the longest.
        int firstRetryMs = 1000;
        int longestRetryMs = 60000;
        // How often the outbox is looked at when nothing has been written (the history wakes the
        // thread as it writes).
        int pollMs = 5000;
        int connectTimeoutS = 5;
        // How often the class's lists are fetched while connected (and at each connection).
        int listsEveryMs = 5 * 60 * 1000;
    };

    // `listsClass`: the class whose teacher's lists are fetched from the server into
    // classListsFolder(historyPath) (empty: none).
    Delivery(const QString& historyPath, const ClassServerSettings& server, Options options,
             const QString& listsClass = QString());

    // Where the lists a teacher made for the class on the server are kept for the classroom, as
    // files it reads like any teacher's lists (so they stay while the server is away): beside
    // the history file.
    static QString classListsFolder(const QString& historyPath);
    ~Delivery() override;  // stops the thread; what is not delivered stays in the outbox

    // New lines in the outbox.
    void wake();
    DeliveryState state() const;
    // Outbox lines not delivered yet, as last counted (refused rows not among them).
    int waiting() const { return waiting_.load(); }
    // Rows the server refused: kept in the outbox with the reason, not tried again.
    int refused() const { return refused_.load(); }
    // What the learner is told while the rows cannot go (Chinese), empty when they go.
    QString problem() const;
    // The driver's own words for the last failure.
    QString detail() const;

    // The statement the machine's rows go in with, per kind of row (0 answers, 1 score sheets,
    // 2 quiz games, 3 article reports), `rows` rows at once; a row the server has is skipped.
    static QString insertSql(int kind, int rows = 1);

signals:
    // The state, the waiting count or the problem changed. Emitted in the delivery's thread.
    void changed();
    // The class's lists in classListsFolder() changed. Emitted in the delivery's thread.
    void listsChanged();

private:
    void run();
    // The class's lists from the server into their folder; false when the server failed.
    bool fetchLists(QSqlDatabase& server);
    void setState(DeliveryState state, const QString& problem, const QString& detail);

    QString historyPath_;
    ClassServerSettings server_;
    Options options_;
    QString connectionBase_;
    QString listsClass_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;
    bool stop_ = false;
    mutable std::mutex stateMutex_;
    DeliveryState state_ = DeliveryState::Away;
    QString problem_;
    QString detail_;
    std::atomic<int> waiting_{0};
    std::atomic<int> refused_{0};
};
