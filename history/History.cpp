// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/History.h"

#include "history/Store.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include <limits>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <vector>

// Takes learners' records and questions about them from the program's threads and does the SQLite
// work for both on one writing thread. Records go into a mutex-guarded queue; run() owns the
// store, empties the queue in batches, and then runs the jobs that came with them, so a query
// follows the records queued before it. Blocking queries go through onWorker(), the others through
// laterOnWorker(). What other threads read back lies under stateMutex_ or in atomics. open() has
// to succeed before anything is recorded, and close() joins the thread before the queue is freed.
struct History::Queue {
    // Guards every field below. It is never held together with stateMutex_ here, so the two cannot
    // lock each other out.
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<PendingRecord> pending;
    // When the oldest of `pending` was queued.
    std::chrono::steady_clock::time_point oldest;
    std::deque<std::function<void(HistoryStore&)>> jobs;
    // Never set back: open() makes a fresh Queue for each run of the thread.
    bool stop = false;
};

History::History(QObject* parent) : History(Options(), parent) {}

History::History(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    // Shared by all History objects, so each has a connection name of its own: history-0, then
    // history-1.
    static std::atomic<int> serial{0};
    connectionName_ = QStringLiteral("history-%1").arg(serial.fetch_add(1));
    // The size is later cast to size_t: 0 would make every queue look full and keep the writer
    // from sleeping, and -1 would become a size never reached.
    if (options_.batchSize < 1) options_.batchSize = 1;
}

// A std::thread destroyed while still joinable ends the program, so the writer is joined here at
// the latest.
History::~History() { close(); }

QString History::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("history.sqlite"));
}

// Wall time, so stamps can be compared between runs. The waits in run() use the steady clock
// instead, which a change of the system time does not move.
qint64 History::now() const { return options_.clock ? options_.clock() : QDateTime::currentMSecsSinceEpoch(); }

QString History::path() const {
    std::lock_guard lock(stateMutex_);
    return path_;
}

HistoryFault History::fault() const {
    std::lock_guard lock(stateMutex_);
    return fault_;
}

QString History::warning() const {
    std::lock_guard lock(stateMutex_);
    return warning_;
}

QString History::faultDetail() const {
    std::lock_guard lock(stateMutex_);
    return detail_;
}

// --- the writing thread --------------------------------------------------------------------------

HistoryFault History::open(const QString& path) {
    // Joins the writer of an earlier open(): assigning to a joinable std::thread would end the
    // program, and that writer still uses the old queue.
    close();
    // Must be in place before the thread starts, as run() locks it at once.
    queue_ = std::make_unique<Queue>();
    worker_ = std::thread([this] { run(); });
    HistoryFault result = HistoryFault::None;
    const qint64 at = now();
    bool unchecked = false;
    // The file is opened on the writing thread because a Qt SQL connection belongs to the thread
    // that made it. The locals can be captured by reference since onWorker() waits.
    onWorker([&](HistoryStore& store) {
        result = store.open(path, at);
        unchecked = store.pagesUnchecked();
        // Set before run() tests it in the same pass, so a file whose totals are already whole
        // causes no totalsReady().
        totalsReady_.store(!store.totalsPending());
        std::lock_guard lock(stateMutex_);
        path_ = store.path();
        fault_ = result;
        warning_ = store.warning();
        detail_ = store.detail();
    });
    // Even a passing fault such as Locked ends the attempt here. on_ is still false, so
    // takeFault() has sent no signal; the caller learns of it from the result, and warning() keeps
    // its text after close().
    if (result != HistoryFault::None) {
        close();
        return result;
    }
    on_.store(true);
    {
        std::lock_guard lock(stateMutex_);
        // Written directly rather than through setState(): a plain opening or closing emits no
        // stateChanged().
        state_ = HistoryState::On;
    }
    if (unchecked) {
        // Damage found later turns the history off as it would have at opening, between writes.
        pageCheck_ = std::make_unique<PageCheck>();
        pageCheck_->start(this->path(), [this](const QString& detail) {
            {
                std::lock_guard lock(queue_->mutex);
                // Queued without waiting, with a copy of the detail, because the job runs after
                // this callback has returned.
                queue_->jobs.push_back([this, detail](HistoryStore& store) {
                    store.damagedFound(detail);
                    takeFault(store);
                });
            }
            queue_->wake.notify_one();
        });
    }
    return result;
}

void History::close() {
    // Stopped first: a damage it finds is handed to the writing thread.
    pageCheck_.reset();
    // From here enqueue() refuses records, while those already queued are still written.
    // takeFault() also finds the history off, so a fault in the last write emits nothing.
    on_.store(false);
    {
        std::lock_guard lock(stateMutex_);
        state_ = HistoryState::Off;
    }
    if (worker_.joinable()) {
        {
            // Under the lock, or the writer could test for stop, miss it, and go to sleep just
            // after the notify.
            std::lock_guard lock(queue_->mutex);
            queue_->stop = true;
        }
        queue_->wake.notify_one();
        worker_.join();
        queue_.reset();
    }
    // After the writer: it holds the delivery only while waking it.
    std::shared_ptr<Delivery> delivery;
    {
        std::lock_guard lock(stateMutex_);
        // Swapped out so that the last reference is let go after the lock is released;
        // deliveryState() and its like do not wait for the teardown.
        delivery.swap(delivery_);
    }
}

void History::deliverTo(const ClassServerSettings& server, const DeliveryLabel& label, const Delivery::Options& options) {
    if (!isOn()) return;
    // Waits until the store has the label, before the delivery that works from the same file is
    // made.
    onWorker([&](HistoryStore& store) { store.deliverAs(label); });
    auto delivery = std::make_shared<Delivery>(path(), server, options, label.className);
    // Queued, so the signal comes out in the history's thread whichever thread the delivery emits
    // it from.
    connect(delivery.get(), &Delivery::changed, this, &History::deliveryChanged, Qt::QueuedConnection);
    connect(delivery.get(), &Delivery::listsChanged, this, &History::classListsChanged, Qt::QueuedConnection);
    std::lock_guard lock(stateMutex_);
    delivery_ = std::move(delivery);
}

DeliveryState History::deliveryState() const {
    std::lock_guard lock(stateMutex_);
    return delivery_ ? delivery_->state() : DeliveryState::Off;
}

int History::deliveryWaiting() const {
    std::lock_guard lock(stateMutex_);
    return delivery_ ? delivery_->waiting() : 0;
}

QString History::deliveryProblem() const {
    std::lock_guard lock(stateMutex_);
    return delivery_ ? delivery_->problem() : QString();
}

void History::run() {
    using Clock = std::chrono::steady_clock;
    // Made, used and closed on this thread alone; other threads reach it only by sending a job.
    HistoryStore store(connectionName_, options_.busyTimeoutMs, options_.maxPages);
    const auto within = std::chrono::milliseconds(qMax(0, options_.writeWithinMs));
    const auto firstRetry = std::chrono::milliseconds(qMax(1, options_.retryMs));
    // With retryMs 250 the waits are 250, 500, 1000 and then 2000 ms each time. With retryMs 3000
    // the cap is 3000, so a wait never gets shorter than the first.
    const auto longestRetry = std::max<std::chrono::milliseconds>(firstRetry, std::chrono::seconds(2));
    const size_t batchSize = size_t(options_.batchSize);
    const size_t maxWaiting = size_t(qMax(1, options_.maxWaiting));
    // What the store has not taken yet: the last batch, and while a passing fault lasts, more.
    std::vector<PendingRecord> unwritten;
    bool retrying = false;
    Clock::time_point retryAt;
    // While this holds the loop does not sleep, so slice follows slice with a look at the queue
    // between them. It is false during a retry, which lets the thread sleep until retryAt.
    auto folding = [&] { return options_.foldSlice > 0 && store.isOpen() && store.totalsPending() && !retrying; };
    auto retryGap = firstRetry;
    for (;;) {
        std::deque<std::function<void(HistoryStore&)>> jobs;
        bool stop = false;
        {
            std::unique_lock lock(queue_->mutex);
            // A full batch hurries the writing, except while a fault holds it back anyway.
            auto asked = [&] {
                return queue_->stop || !queue_->jobs.empty() || (!retrying && queue_->pending.size() >= batchSize);
            };
            // Tested again after every wake, since a wake may be spurious or may change which wait
            // applies: the first record turns the endless wait into a timed one.
            while (!asked() && !folding()) {
                // A record waits a moment for others to share its transaction, no longer.
                if (retrying) {
                    if (queue_->wake.wait_until(lock, retryAt) == std::cv_status::timeout) break;
                } else if (!queue_->pending.empty()) {
                    // With 50 ms, a record queued at 0 and another at 30 are both written at about
                    // 50; later records do not move the deadline.
                    if (queue_->wake.wait_until(lock, queue_->oldest + within) == std::cv_status::timeout) break;
                } else {
                    queue_->wake.wait(lock);
                }
            }
            for (PendingRecord& p : queue_->pending) {
                // The cap counts what earlier passes left. With 19990 held, a cap of 20000 and 20
                // new records, the first 10 are kept and the last 10 dropped: the oldest win.
                if (unwritten.size() < maxWaiting) unwritten.push_back(std::move(p));
                else dropped_.fetch_add(1);
            }
            queue_->pending.clear();
            // Taken out so the jobs run without the lock. takeFault() locks the same mutex, which
            // is not recursive, and callers can go on queueing meanwhile.
            jobs.swap(queue_->jobs);
            stop = queue_->stop;
        }
        waiting_.store(int(unwritten.size()));
        // While a fault lasts, a query does not wait on another try; closing tries once more.
        const bool due = !retrying || stop || Clock::now() >= retryAt;
        if (!unwritten.empty() && store.isOpen() && due) {
            // After a passing fault the same records are handed over again along with newer ones,
            // so a failed write() must leave none of them in the file, or they would be doubled.
            const HistoryFault fault = store.write(unwritten);
            if (fault == HistoryFault::None) {
                unwritten.clear();
                std::shared_ptr<Delivery> delivery;
                {
                    std::lock_guard lock(stateMutex_);
                    // Copied so that wake() runs outside the lock and the object lives through it
                    // even if deliverTo() replaces it.
                    delivery = delivery_;
                }
                if (delivery) delivery->wake();
                // Counted before the state is said, so whoever hears "on" finds nothing waiting.
                waiting_.store(0);
                if (retrying) {
                    retrying = false;
                    retryGap = firstRetry;
                    dropped_.store(0);
                    setState(HistoryState::On, QString());
                }
            } else if (isPassing(fault) && store.isOpen()) {
                // Only the first failure is announced; further failed tries stay silent until the
                // state changes.
                if (!retrying) setState(HistoryState::Waiting, store.warning());
                retrying = true;
                // Counted from the end of the failed try, so time spent waiting on a busy file
                // does not eat up the gap.
                retryAt = Clock::now() + retryGap;
                retryGap = std::min(retryGap * 2, longestRetry);
            } else {
                takeFault(store);
                // These records are given up: the history is off, and keeping them would only
                // bring the same fault back on each pass.
                unwritten.clear();
                retrying = false;
            }
            waiting_.store(int(unwritten.size()));
        }
        for (auto& job : jobs) job(store);
        // Tested after the jobs, so those taken along with stop still run and nobody waiting on
        // one in onWorker() is left hanging.
        if (stop) break;
        if (folding()) {
            store.foldOlderAnswers(options_.foldSlice);
            // Folding is not a job, so nothing else would pick up a fault it meets.
            takeFault(store);
        }
        // Whole by the fold, by a query that needed them, or by clearing.
        if (!totalsReady_.load() && store.isOpen() && !store.totalsPending()) {
            // Set before the signal, so a slot that asks totalsAreReady() gets true, and so that
            // the signal is not sent again on the next pass.
            totalsReady_.store(true);
            QMetaObject::invokeMethod(this, [this] { emit totalsReady(); }, Qt::QueuedConnection);
        }
    }
    store.close();
}

HistoryState History::state() const {
    std::lock_guard lock(stateMutex_);
    return state_;
}

int History::waitingCount() const { return waiting_.load(); }
int History::droppedCount() const { return dropped_.load(); }

void History::setState(HistoryState state, const QString& warning) {
    {
        std::lock_guard lock(stateMutex_);
        // No signal for a state already held.
        if (state_ == state) return;
        state_ = state;
    }
    // Posted to the history's event loop, since this runs on the writing thread. The arguments are
    // the state at this moment; state() may have moved on by the time a slot is called.
    QMetaObject::invokeMethod(this, [this, state, warning] { emit stateChanged(state, warning); }, Qt::QueuedConnection);
}

void History::takeFault(HistoryStore& store) {
    // A passing fault met by a query changes nothing: the file is still open and good.
    if (store.fault() == HistoryFault::None || (isPassing(store.fault()) && store.isOpen())) return;
    // The exchange lets one fault through per opening: a second one, or one met during open() or
    // close(), finds false and stops here.
    if (!on_.exchange(false)) return;
    {
        std::lock_guard lock(stateMutex_);
        fault_ = store.fault();
        warning_ = store.warning();
        detail_ = store.detail();
    }
    {
        // Off: what was still queued will not be written.
        std::lock_guard lock(queue_->mutex);
        queue_->pending.clear();
    }
    // Copied now, because the signals go out later, when the store may be gone. stateChanged() is
    // posted before turnedOff().
    const QString text = store.warning();
    setState(HistoryState::Off, text);
    QMetaObject::invokeMethod(this, [this, text] { emit turnedOff(text); }, Qt::QueuedConnection);
}

// Must not be called on the writing thread, which would then wait for itself. Without a thread the
// job is not run at all, so callers give their results a fitting value beforehand.
void History::onWorker(const std::function<void(HistoryStore&)>& job) {
    if (!worker_.joinable()) return;
    std::promise<void> done;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back([&](HistoryStore& store) {
            job(store);
            // Before the promise is kept, so a caller that wakes finds isOn() and warning()
            // already showing a fault that turned the history off.
            takeFault(store);
            done.set_value();
        });
    }
    queue_->wake.notify_one();
    done.get_future().wait();
}

// The job may run after the caller has returned, so it must capture by value whatever belongs to
// the caller.
void History::laterOnWorker(std::function<void(HistoryStore&)> job) {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back([this, job = std::move(job)](HistoryStore& store) {
            job(store);
            takeFault(store);
        });
    }
    queue_->wake.notify_one();
}

void History::flush() {
    // An empty job is enough: a pass tries the records before it runs its jobs, and jobs queued
    // earlier run first.
    onWorker([](HistoryStore&) {});
}

// --- recording -----------------------------------------------------------------------------------

template <class Record>
void History::enqueue(const Record& record) {
    // Relaxed is enough for two switches, as the record itself passes through the mutex. The queue
    // outlives a fault that turns the history off; only close() frees it.
    if (!on_.load(std::memory_order_relaxed) || !recording_.load(std::memory_order_relaxed)) return;
    // Stamped before the lock is taken, so waiting for it does not shift the time.
    PendingRecord p{now(), record};
    bool wake;
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->pending.empty()) queue_->oldest = std::chrono::steady_clock::now();
        queue_->pending.push_back(std::move(p));
        // The first record starts the writer's clock; a full batch is written at once.
        wake = queue_->pending.size() == 1 || queue_->pending.size() == size_t(options_.batchSize);
    }
    // With a batch of 64 the writer is woken for the 1st and the 64th record, not for the 62
    // between. The lock is released first, so it does not wake only to block.
    if (wake) queue_->wake.notify_one();
}

bool History::acceptsAnswer(const GradedAnswer& answer) {
    // Trimmed for the test only: blanks count as empty, but an accepted answer is queued as it
    // came.
    return !answer.character.trimmed().isEmpty() && !answer.code.trimmed().isEmpty();
}

void History::recordAnswer(const GradedAnswer& answer) {
    if (acceptsAnswer(answer)) enqueue(answer);
}
void History::recordScoreSheet(const ScoreSheetRecord& sheet) { enqueue(sheet); }
void History::recordQuizGame(const QuizGameRecord& game) { enqueue(game); }
void History::recordArticleReport(const ArticleReportRecord& report) { enqueue(report); }

// --- the figures ---------------------------------------------------------------------------------

qint64 History::startOfDay(int weeksBack) const {
    // Lower than any stamp, so a query from here on takes in the whole history.
    if (weeksBack <= 0) return std::numeric_limits<qint64>::min();
    const QDate today = QDateTime::fromMSecsSinceEpoch(now()).date();
    // The +1 makes today the last day: one week back from the 14th gives the 8th, and the 8th to
    // the 14th are seven days. Counting in dates rather than in 24-hour steps keeps local midnight
    // right across a clock change.
    return today.addDays(-7 * weeksBack + 1).startOfDay().toMSecsSinceEpoch();
}

qint64 History::firstDay(int weeks) const {
    return weeks <= 0 ? std::numeric_limits<qint64>::min() : QDateTime::fromMSecsSinceEpoch(startOfDay(weeks)).date().toJulianDay();
}

QList<DayTotal> History::dayTotals(int weeks) {
    QList<DayTotal> totals;
    if (!isOn()) return totals;
    const qint64 from = firstDay(weeks);
    onWorker([&](HistoryStore& store) { totals = store.dayTotals(from); });
    return totals;
}

QList<DayActivity> History::activity(int weeks) {
    // Unlike the other figures, 0 does not mean everything here: a row for each day needs a first
    // day.
    if (weeks <= 0 || !isOn()) return {};
    const QDate today = QDateTime::fromMSecsSinceEpoch(now()).date();
    const QDate from = today.addDays(-7 * weeks + 1);
    QList<DayTotal> totals;
    QList<TimedPractice> timed;
    // Both reads share one job, so no write can fall between them and the two lists agree.
    onWorker([&](HistoryStore& store) {
        // The day totals are asked for by Julian day number, the timed practice below by
        // milliseconds.
        totals = store.dayTotals(from.toJulianDay());
        timed = store.timedPractice(from.startOfDay().toMSecsSinceEpoch());
    });
    // Worked out on the caller's thread, which leaves the writer free.
    return activityFromTotals(totals, timed, from, today);
}

QList<AccuracyPoint> History::accuracyOverTime(int weeks, Period period) {
    return accuracyFromTotals(dayTotals(weeks), period);
}

QList<LetterMisses> History::missesByLetter(int weeks) {
    QList<std::pair<QString, int>> codes;
    if (isOn()) {
        const qint64 from = startOfDay(weeks);
        onWorker([&](HistoryStore& store) { codes = store.codeMisses(from); });
    }
    return lettersOfMissedCodes(codes);
}

QList<MissedCharacter> History::mostMissed(int limit, int weeks) {
    QList<MissedCharacter> rows;
    if (!isOn()) return rows;
    const qint64 from = startOfDay(weeks);
    onWorker([&](HistoryStore& store) { rows = store.mostMissed(from, limit); });
    return rows;
}

bool History::anyMissed() {
    bool any = false;
    if (!isOn()) return any;
    onWorker([&](HistoryStore& store) { any = store.anyMissed(); });
    return any;
}

QList<ExerciseAccuracy> History::exercisesByAccuracy(int weeks) { return exercisesFromTotals(dayTotals(weeks)); }

ExList History::weakCharacters(int maxItems) {
    QList<CharacterTrack> due;
    // Read once, so the tracks are chosen and weighed against the same moment.
    const qint64 at = now();
    if (isOn()) onWorker([&](HistoryStore& store) { due = store.dueTracks(at); });
    return weakListOf(due, at, maxItems);
}

qint64 History::nextWeakDue() {
    qint64 next = -1;
    const qint64 at = now();
    if (isOn()) onWorker([&](HistoryStore& store) { next = store.nextDue(at); });
    return next;
}

// Runs on the writing thread, so it asks the store directly: dayTotals() and the other public
// queries go through onWorker() and would wait for the very thread they are on.
ProgressFigures History::figuresIn(HistoryStore& store, int weeks, int mostMissed, qint64 at) const {
    ProgressFigures f;
    const QDate today = QDateTime::fromMSecsSinceEpoch(at).date();
    // Needs weeks above 0, which both callers check; 0 would put the first day at tomorrow.
    const QDate from = today.addDays(-7 * weeks + 1);
    const QList<DayTotal> totals = store.dayTotals(from.toJulianDay());
    f.activity = activityFromTotals(totals, store.timedPractice(from.startOfDay().toMSecsSinceEpoch()), from, today);
    f.accuracy = accuracyFromTotals(totals, Period::Week);
    // Read a second time without a limit, as the ranking covers the whole history and `totals`
    // only the chosen weeks.
    f.ranking = exercisesFromTotals(store.dayTotals(std::numeric_limits<qint64>::min()));
    f.letters = lettersOfMissedCodes(store.codeMisses(std::numeric_limits<qint64>::min()));
    f.missed = store.mostMissed(std::numeric_limits<qint64>::min(), mostMissed);
    f.runs = store.practiceRuns();
    return f;
}

ProgressFigures History::progressFigures(int weeks, int mostMissed) {
    ProgressFigures f;
    const qint64 at = now();
    if (isOn() && weeks > 0) onWorker([&](HistoryStore& store) { f = figuresIn(store, weeks, mostMissed, at); });
    return f;
}

void History::readProgress(int weeks, int mostMissed, QObject* context,
                           std::function<void(const ProgressFigures&)> done) {
    // The moment of asking, not the later one when the job gets its turn.
    const qint64 at = now();
    // Through the history's own thread of events, where the context is still known to be there
    // or not: a window closed before its figures came must not be reached.
    QPointer<QObject> receiver(context);
    // Called from the writing thread or, when there is nothing to read, from the caller's. Either
    // way `done` comes later through the event loop, never from inside readProgress().
    auto hand = [this, receiver, done](const ProgressFigures& f) {
        QMetaObject::invokeMethod(
            this,
            [receiver, done, f] {
                // This runs in the history's thread, so `context` has to live there too for the
                // test to hold.
                if (receiver) done(f);
            },
            Qt::QueuedConnection);
    };
    if (!isOn() || weeks <= 0) {
        hand(ProgressFigures());
        return;
    }
    laterOnWorker([this, weeks, mostMissed, at, hand](HistoryStore& store) {
        hand(figuresIn(store, weeks, mostMissed, at));
    });
}

// --- the learner's data --------------------------------------------------------------------------

namespace {
// A text of its own, since the history can be off without any fault for warning() to tell of, as
// before the first open().
QString offWarning() { return QStringLiteral("這次上課沒有使用學習歷程。"); }
}  // namespace

bool History::clear(QString* warning) {
    if (!isOn()) {
        if (warning) *warning = offWarning();
        return false;
    }
    {
        // What is queued is part of what the learner asked to clear.
        std::lock_guard lock(queue_->mutex);
        queue_->pending.clear();
    }
    HistoryFault result = HistoryFault::None;
    onWorker([&](HistoryStore& store) { result = store.clear(); });
    if (warning) *warning = result == HistoryFault::None ? QString() : this->warning();
    return result == HistoryFault::None;
}

bool History::exportCsv(const QString& file, QString* warning) {
    if (!isOn()) {
        if (warning) *warning = offWarning();
        return false;
    }
    // The whole text is built in memory on the writing thread, while the slower writing of the
    // file happens on the caller's, so records are not held up by it.
    QByteArray csv;
    onWorker([&](HistoryStore& store) { csv = store.csv(); });
    // Nothing at all is taken as a failed read, not as an empty history.
    if (csv.isEmpty()) {
        if (warning) *warning = this->warning();
        return false;
    }
    // Unbuffered, so a full disk shows as a short write here rather than as a flush failing with
    // no reason the learner could act on.
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an older
    // export survives any failure before that.
    const bool opened = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const bool whole = opened && out.write(csv) == csv.size();
    if (!whole || !out.commit()) {
        // A short write is reported as a full disk; a failed open or commit gives Qt's own reason,
        // which is read before the writing is cancelled.
        const QString why = opened && !whole ? QStringLiteral("磁碟已滿，檔案沒有寫完，已經取消。") : out.errorString();
        out.cancelWriting();
        if (warning) *warning = QStringLiteral("無法寫入檔案：\n%1\n%2").arg(QDir::toNativeSeparators(file), why);
        return false;
    }
    // Wipes what an earlier call may have left in the caller's string.
    if (warning) warning->clear();
    return true;
}
