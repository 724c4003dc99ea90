// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/History.h"

#include "history/Store.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <limits>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <vector>

struct History::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<PendingRecord> pending;
    std::deque<std::function<void(HistoryStore&)>> jobs;
    bool stop = false;
};

History::History(QObject* parent) : History(Options(), parent) {}

History::History(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    static std::atomic<int> serial{0};
    connectionName_ = QStringLiteral("history-%1").arg(serial.fetch_add(1));
    if (options_.batchSize < 1) options_.batchSize = 1;
}

History::~History() { close(); }

QString History::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("history.sqlite"));
}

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
    close();
    queue_ = std::make_unique<Queue>();
    worker_ = std::thread([this] { run(); });
    HistoryFault result = HistoryFault::None;
    const qint64 at = now();
    onWorker([&](HistoryStore& store) {
        result = store.open(path, at);
        std::lock_guard lock(stateMutex_);
        path_ = store.path();
        fault_ = result;
        warning_ = store.warning();
        detail_ = store.detail();
    });
    if (result != HistoryFault::None) {
        close();
        return result;
    }
    on_.store(true);
    return result;
}

void History::close() {
    on_.store(false);
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stop = true;
    }
    queue_->wake.notify_one();
    worker_.join();
    queue_.reset();
}

void History::run() {
    HistoryStore store(connectionName_, options_.busyTimeoutMs, options_.maxPages);
    const auto idle = std::chrono::milliseconds(qMax(1, options_.idleFlushMs));
    const size_t batchSize = size_t(options_.batchSize);
    for (;;) {
        std::vector<PendingRecord> batch;
        std::deque<std::function<void(HistoryStore&)>> jobs;
        bool stop = false;
        {
            std::unique_lock lock(queue_->mutex);
            queue_->wake.wait_for(lock, idle, [&] {
                return queue_->stop || !queue_->jobs.empty() || queue_->pending.size() >= batchSize;
            });
            // Woken or idle for long enough: whatever waits is written.
            batch.swap(queue_->pending);
            jobs.swap(queue_->jobs);
            stop = queue_->stop;
        }
        if (!batch.empty() && store.isOpen()) {
            store.write(batch);
            takeFault(store);
        }
        for (auto& job : jobs) job(store);
        if (stop) break;
    }
    store.close();
}

void History::takeFault(HistoryStore& store) {
    if (store.fault() == HistoryFault::None || !on_.exchange(false)) return;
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
    const QString text = store.warning();
    QMetaObject::invokeMethod(this, [this, text] { emit turnedOff(text); }, Qt::QueuedConnection);
}

void History::onWorker(const std::function<void(HistoryStore&)>& job) {
    if (!worker_.joinable()) return;
    std::promise<void> done;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back([&](HistoryStore& store) {
            job(store);
            takeFault(store);
            done.set_value();
        });
    }
    queue_->wake.notify_one();
    done.get_future().wait();
}

void History::flush() {
    onWorker([](HistoryStore&) {});
}

// --- recording -----------------------------------------------------------------------------------

template <class Record>
void History::enqueue(const Record& record) {
    if (!on_.load(std::memory_order_relaxed) || !recording_.load(std::memory_order_relaxed)) return;
    PendingRecord p{now(), record};
    bool full;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->pending.push_back(std::move(p));
        full = queue_->pending.size() == size_t(options_.batchSize);
    }
    if (full) queue_->wake.notify_one();
}

void History::recordAnswer(const GradedAnswer& answer) { enqueue(answer); }
void History::recordScoreSheet(const ScoreSheetRecord& sheet) { enqueue(sheet); }
void History::recordQuizGame(const QuizGameRecord& game) { enqueue(game); }
void History::recordArticleReport(const ArticleReportRecord& report) { enqueue(report); }

// --- the figures ---------------------------------------------------------------------------------

qint64 History::startOfDay(int weeksBack) const {
    if (weeksBack <= 0) return std::numeric_limits<qint64>::min();
    const QDate today = QDateTime::fromMSecsSinceEpoch(now()).date();
    return today.addDays(-7 * weeksBack + 1).startOfDay().toMSecsSinceEpoch();
}

QList<DayActivity> History::activity(int weeks) {
    if (weeks <= 0 || !isOn()) return {};
    const QDate today = QDateTime::fromMSecsSinceEpoch(now()).date();
    const QDate from = today.addDays(-7 * weeks + 1);
    const qint64 fromMs = from.startOfDay().toMSecsSinceEpoch();
    QList<AnswerRow> rows;
    QList<TimedPractice> timed;
    onWorker([&](HistoryStore& store) {
        // From a break earlier, so that the first gap of the first day is measured.
        rows = store.answers(fromMs - kBreakSeconds * 1000LL);
        timed = store.timedPractice(fromMs);
    });
    return activityByDay(rows, timed, from, today);
}

QList<AnswerRow> History::questionsSince(int weeks) {
    QList<AnswerRow> rows;
    const qint64 from = startOfDay(weeks);
    onWorker([&](HistoryStore& store) { rows = store.answers(from, true); });
    return rows;
}

QList<AccuracyPoint> History::accuracyOverTime(int weeks, Period period) {
    return ::accuracyOverTime(questionsSince(weeks), period);
}

QList<LetterMisses> History::missesByLetter(int weeks) { return ::missesByLetter(questionsSince(weeks)); }

QList<MissedCharacter> History::mostMissed(int limit, int weeks) { return ::mostMissed(questionsSince(weeks), limit); }

QList<ExerciseAccuracy> History::exercisesByAccuracy(int weeks) {
    return ::exercisesByAccuracy(questionsSince(weeks));
}

ExList History::weakCharacters(int maxItems) { return ::weakCharacters(questionsSince(0), now(), maxItems); }

// --- the learner's data --------------------------------------------------------------------------

namespace {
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
    QByteArray csv;
    onWorker([&](HistoryStore& store) { csv = store.csv(); });
    if (csv.isEmpty()) {
        if (warning) *warning = this->warning();
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(csv) != csv.size() || !out.commit()) {
        if (warning)
            *warning = QStringLiteral("無法寫入檔案：\n%1\n%2").arg(QDir::toNativeSeparators(file), out.errorString());
        return false;
    }
    if (warning) warning->clear();
    return true;
}
