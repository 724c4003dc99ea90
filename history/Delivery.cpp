// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Delivery.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Each kind of row: its table in the history file and on the server (same name), its columns
// after the label, in both. The first is always the time it was made.
struct Kind {
    const char* table;
    QStringList columns;
};

const Kind& kindOf(int kind) {
    static const Kind kinds[] = {
        {"answers",
         {"at", "exercise", "character", "code", "typed", "attempt", "correct", "hints", "gave_up", "work_ms"}},
        {"score_sheets", {"at", "exercise", "tried", "correct", "given_up", "limit_minutes", "seconds_used"}},
        {"quiz_games", {"at", "level", "result", "correct", "questions", "duration_ms"}},
        {"article_reports",
         {"at", "passage", "chars", "correct", "missed", "wrong", "limit_minutes", "seconds_used", "typing_ms"}},
    };
    return kinds[std::clamp(kind, 0, 3)];
}

// One outbox line with its record, ready to go.
struct Line {
    qint64 id = 0;
    int kind = 0;
    QVariantList values;  // row id, the label, the record's columns
};

// The learner's words for each way the rows cannot go.
const QString kAway = QStringLiteral("連不上班級伺服器，學習記錄先留在這部電腦，稍後再傳。");
const QString kAccount = QStringLiteral("班級伺服器不接受這部電腦的帳號或密碼，請告訴老師；學習記錄先留在這部電腦。");
const QString kNotSetUp = QStringLiteral("班級伺服器還沒設好，請告訴老師；學習記錄先留在這部電腦。");
const QString kLater = QStringLiteral("班級伺服器的資料格式比這個程式新，這部電腦的程式要更新才能傳送；學習記錄先留在這部電腦。");
const QString kNoDriver = QStringLiteral("這部電腦沒有連接班級伺服器的元件（Qt 的 PostgreSQL 驅動程式），請告訴老師；學習記錄先留在這部電腦。");

// A failure of the connection or the server as a whole, to be tried again later, rather than of
// the row sent: no SQLSTATE at all (the connection went), or a class that says so.
bool passing(const QSqlError& e) {
    const QString code = e.nativeErrorCode();
    if (code.size() != 5) return true;
    for (const char* cls : {"08", "53", "57", "58", "40", "55"})
        if (code.startsWith(QLatin1String(cls))) return true;
    return false;
}

// The server turned the account away rather than being out of reach.
bool accountRefused(const QSqlError& e) {
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("28P01") || code == QLatin1String("28000")) return true;
    const QString text = e.text();
    return text.contains(QLatin1String("password authentication failed")) ||
           text.contains(QLatin1String("no password supplied")) ||
           (text.contains(QLatin1String("role \"")) && text.contains(QLatin1String("does not exist"))) ||
           text.contains(QLatin1String("no pg_hba.conf entry"));
}

// Why a statement failed. Qt's PostgreSQL driver can fail one without a word (no answer came:
// the connection went mid-statement), and an empty error must never read as success.
QSqlError failureOf(const QSqlQuery& q) {
    if (q.lastError().isValid()) return q.lastError();
    return QSqlError(QStringLiteral("the server gave no answer"), QString(), QSqlError::ConnectionError);
}

bool databaseMissing(const QSqlError& e) {
    return e.nativeErrorCode() == QLatin1String("3D000") ||
           (e.text().contains(QLatin1String("database \"")) && e.text().contains(QLatin1String("does not exist")));
}

}  // namespace

QString Delivery::insertSql(int kind, int rows) {
    const Kind& k = kindOf(kind);
    QStringList marks;
    for (int i = 0; i < 5 + k.columns.size(); ++i) marks << QStringLiteral("?");
    const QString row = QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
    QStringList values;
    for (int i = 0; i < std::max(1, rows); ++i) values << row;
    return QStringLiteral("INSERT INTO quarb16.%1 (row_id, class_name, pupil_number, pupil_name, machine, %2)"
                          " VALUES %3 ON CONFLICT DO NOTHING")
        .arg(QLatin1String(k.table), k.columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

Delivery::Delivery(const QString& historyPath, const ClassServerSettings& server, Options options,
                   const QString& listsClass)
    : historyPath_(historyPath), server_(server), options_(options), listsClass_(listsClass) {
    static std::atomic<int> serial{0};
    connectionBase_ = QStringLiteral("delivery-%1").arg(serial.fetch_add(1));
    options_.batchSize = std::max(1, options_.batchSize);
    options_.firstRetryMs = std::max(1, options_.firstRetryMs);
    options_.longestRetryMs = std::max(options_.firstRetryMs, options_.longestRetryMs);
    thread_ = std::thread([this] { run(); });
}

Delivery::~Delivery() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wakeUp_.notify_one();
    if (thread_.joinable()) thread_.join();
}

QString Delivery::classListsFolder(const QString& historyPath) {
    return QFileInfo(historyPath).absoluteDir().filePath(QStringLiteral("class-lists"));
}

bool Delivery::fetchLists(QSqlDatabase& server) {
    QSqlQuery q(server);
    q.prepare(QStringLiteral("SELECT title, items FROM quarb16.lists_for(?)"));
    q.addBindValue(listsClass_);
    if (!q.exec()) return false;
    // Each list a file named by its title, written only when it changed; a list the teacher took
    // away goes from the folder too.
    QDir folder(classListsFolder(historyPath_));
    if (!folder.mkpath(QStringLiteral("."))) return true;
    QSet<QString> kept;
    bool changed = false;
    while (q.next()) {
        const QString title = q.value(0).toString();
        const QByteArray text = (QStringLiteral("# ") + title + QLatin1Char('\n') + q.value(1).toString()).toUtf8();
        const QString name = QStringLiteral("class-%1.txt")
                                 .arg(QString::fromLatin1(QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1)
                                                              .toHex()
                                                              .left(16)));
        kept.insert(name);
        QFile old(folder.filePath(name));
        if (old.open(QIODevice::ReadOnly) && old.readAll() == text) continue;
        old.close();
        QSaveFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) changed = true;
    }
    for (const QString& name : folder.entryList({QStringLiteral("class-*.txt")}, QDir::Files))
        if (!kept.contains(name) && folder.remove(name)) changed = true;
    if (changed) emit listsChanged();
    return true;
}

void Delivery::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_one();
}

DeliveryState Delivery::state() const {
    std::lock_guard lock(stateMutex_);
    return state_;
}

QString Delivery::problem() const {
    std::lock_guard lock(stateMutex_);
    return problem_;
}

QString Delivery::detail() const {
    std::lock_guard lock(stateMutex_);
    return detail_;
}

void Delivery::setState(DeliveryState state, const QString& problem, const QString& detail) {
    {
        std::lock_guard lock(stateMutex_);
        if (state_ == state && problem_ == problem) {
            detail_ = detail;
            return;
        }
        state_ = state;
        problem_ = problem;
        detail_ = detail;
    }
    emit changed();
}

void Delivery::run() {
    const QString localName = connectionBase_ + QStringLiteral("-history");
    const QString serverName = connectionBase_ + QStringLiteral("-server");
    {
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), localName);
        local.setDatabaseName(historyPath_);
        local.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        local.open();
        QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), serverName);
        if (server.isValid()) {
            server.setHostName(server_.host);
            server.setPort(server_.port);
            server.setDatabaseName(server_.database);
            server.setUserName(server_.user);
            server.setPassword(server_.password);
            // A network that drops mid-batch is noticed in seconds, not at TCP's own timeout.
            QString options = QStringLiteral("connect_timeout=%1;application_name=quarb16;keepalives=1;"
                                             "keepalives_idle=5;keepalives_interval=2;keepalives_count=2;"
                                             "tcp_user_timeout=10000")
                                  .arg(std::max(1, options_.connectTimeoutS));
            if (!server_.sslMode.isEmpty()) options += QStringLiteral(";sslmode=") + server_.sslMode;
            server.setConnectOptions(options);
        }
    }
    QSqlDatabase local = QSqlDatabase::database(localName, false);
    QSqlDatabase server = QSqlDatabase::database(serverName, false);

    int retryGap = options_.firstRetryMs;
    bool listsFetched = false;
    QElapsedTimer listsClock;
    auto countWaiting = [&] {
        QSqlQuery q(local);
        if (q.exec(QStringLiteral("SELECT count(*) FROM outbox WHERE refused IS NULL")) && q.next())
            waiting_.store(q.value(0).toInt());
        if (q.exec(QStringLiteral("SELECT count(*) FROM outbox WHERE refused IS NOT NULL")) && q.next())
            refused_.store(q.value(0).toInt());
    };
    // Waits `ms`, or less when woken (new rows) where `hurried`, or until stopped. Woken while
    // not hurried (the server is away), the rows waiting are counted again for the sign. False: stop.
    auto pause = [&](int ms, bool hurried) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            bool counting = false;
            {
                std::unique_lock lock(mutex_);
                wakeUp_.wait_until(lock, until, [&] { return stop_ || woken_; });
                if (stop_) return false;
                if (!woken_ || hurried) {
                    woken_ = false;
                    return true;
                }
                woken_ = false;
                counting = true;
            }
            if (counting) {
                countWaiting();
                emit changed();
            }
        }
    };
    auto backOff = [&](DeliveryState state, const QString& problem, const QString& detail) {
        server.close();
        countWaiting();
        setState(state, problem, detail);
        const int gap = state == DeliveryState::Refused ? options_.longestRetryMs : retryGap;
        retryGap = std::min(retryGap * 2, options_.longestRetryMs);
        return pause(gap, false);
    };

    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
        }
        if (!server.isValid()) {
            if (!backOff(DeliveryState::Refused, kNoDriver, QStringLiteral("no QPSQL driver"))) break;
            continue;
        }
        if (!local.isOpen() && !local.open()) {
            if (!backOff(DeliveryState::Away, kAway, local.lastError().text())) break;
            continue;
        }
        if (!server.isOpen()) {
            if (!server.open()) {
                const QSqlError e = server.lastError();
                const DeliveryState s = accountRefused(e) || databaseMissing(e) ? DeliveryState::Refused : DeliveryState::Away;
                const QString why = accountRefused(e) ? kAccount : databaseMissing(e) ? kNotSetUp : kAway;
                if (!backOff(s, why, e.text())) break;
                continue;
            }
            QSqlQuery version(server);
            if (!version.exec(QStringLiteral("SELECT quarb16.server_version()")) || !version.next()) {
                const QSqlError e = failureOf(version);
                if (!backOff(passing(e) ? DeliveryState::Away : DeliveryState::Refused, passing(e) ? kAway : kNotSetUp,
                             e.text()))
                    break;
                continue;
            }
            if (version.value(0).toInt() > kClassServerVersion) {
                if (!backOff(DeliveryState::Refused, kLater,
                             QStringLiteral("server version %1").arg(version.value(0).toInt())))
                    break;
                continue;
            }
            listsFetched = false;
        }
        if (!listsClass_.isEmpty() && (!listsFetched || listsClock.hasExpired(options_.listsEveryMs))) {
            // A failure here is the connection's: the batch below meets it too.
            if (fetchLists(server)) {
                listsFetched = true;
                listsClock.start();
            }
        }

        // The next batch, oldest first.
        std::vector<Line> lines;
        {
            QSqlQuery outbox(local), record(local);
            outbox.setForwardOnly(true);
            outbox.prepare(QStringLiteral("SELECT id, kind, local_id, row_id, class_name, pupil_number, pupil_name,"
                                          " machine FROM outbox WHERE refused IS NULL ORDER BY id LIMIT ?"));
            outbox.addBindValue(options_.batchSize);
            if (!outbox.exec()) {
                if (!backOff(DeliveryState::Away, kAway, outbox.lastError().text())) break;
                continue;
            }
            std::vector<qint64> gone;  // lines whose record was taken away since (cleared)
            bool unread = false;
            while (outbox.next()) {
                Line line;
                line.id = outbox.value(0).toLongLong();
                line.kind = std::clamp(outbox.value(1).toInt(), 0, 3);
                const Kind& k = kindOf(line.kind);
                record.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                                   .arg(k.columns.join(QStringLiteral(", ")), QLatin1String(k.table)));
                record.addBindValue(outbox.value(2));
                // Only a record surely not there any more takes its line away; a read that
                // failed (the file busy) leaves it for the next round.
                if (!record.exec()) {
                    unread = true;
                    break;
                }
                if (!record.next()) {
                    gone.push_back(line.id);
                    continue;
                }
                line.values << outbox.value(3) << outbox.value(4) << outbox.value(5) << outbox.value(6) << outbox.value(7);
                for (int i = 0; i < k.columns.size(); ++i) {
                    QVariant v = record.value(i);
                    if (i == 0) v = QDateTime::fromMSecsSinceEpoch(v.toLongLong(), QTimeZone::utc());
                    else if (line.kind == 0 && (k.columns[i] == QLatin1String("correct") ||
                                                k.columns[i] == QLatin1String("gave_up")))
                        v = v.toBool();
                    line.values << v;
                }
                lines.push_back(std::move(line));
                record.finish();
            }
            outbox.finish();
            if (unread && lines.empty() && gone.empty()) {
                if (!backOff(DeliveryState::Away, kAway, record.lastError().text())) break;
                continue;
            }
            for (const qint64 id : gone) {
                QSqlQuery drop(local);
                drop.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
                drop.addBindValue(id);
                drop.exec();
            }
        }
        if (lines.empty()) {
            countWaiting();
            retryGap = options_.firstRetryMs;
            setState(DeliveryState::Connected, QString(), QString());
            emit changed();
            if (!pause(options_.pollMs, true)) break;
            continue;
        }

        // Sent in one transaction (a row the server has is skipped: no conflict target, which would need
        // the right to read the ids); a row the server refuses is found by sending them one by one,
        // each behind a savepoint, and set aside with the server's reason; the rest go.
        std::vector<qint64> delivered;
        std::vector<std::pair<qint64, QString>> refused;
        QSqlError lost;
        auto send = [&](bool oneByOne) {
            delivered.clear();
            refused.clear();
            QSqlQuery q(server);
            if (!q.exec(QStringLiteral("BEGIN"))) return failureOf(q);
            if (!oneByOne) {
                // One statement a kind, its rows in the order of their ids: two machines adding
                // to one pupil's totals take their locks in the same order, and the server does
                // one round trip a kind.
                for (int kind = 0; kind < 4; ++kind) {
                    std::vector<const Line*> rows;
                    for (const Line& line : lines)
                        if (line.kind == kind) rows.push_back(&line);
                    if (rows.empty()) continue;
                    std::sort(rows.begin(), rows.end(), [](const Line* a, const Line* b) {
                        return a->values.at(0).toString() < b->values.at(0).toString();
                    });
                    QSqlQuery insert(server);
                    if (!insert.prepare(insertSql(kind, int(rows.size())))) return failureOf(insert);
                    for (const Line* line : rows)
                        for (const QVariant& v : line->values) insert.addBindValue(v);
                    if (!insert.exec()) return failureOf(insert);
                    for (const Line* line : rows) delivered.push_back(line->id);
                }
            } else {
                std::vector<QSqlQuery> inserts;
                for (int kind = 0; kind < 4; ++kind) {
                    inserts.emplace_back(server);
                    if (!inserts.back().prepare(insertSql(kind))) return failureOf(inserts.back());
                }
                for (const Line& line : lines) {
                    if (!q.exec(QStringLiteral("SAVEPOINT line"))) return failureOf(q);
                    QSqlQuery& insert = inserts[size_t(line.kind)];
                    for (const QVariant& v : line.values) insert.addBindValue(v);
                    if (insert.exec()) {
                        delivered.push_back(line.id);
                        continue;
                    }
                    const QSqlError e = failureOf(insert);
                    if (passing(e)) return e;
                    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT line"))) return failureOf(q);
                    refused.emplace_back(line.id, e.databaseText().isEmpty() ? e.text() : e.databaseText());
                }
            }
            if (!q.exec(QStringLiteral("COMMIT"))) return failureOf(q);
            return QSqlError();
        };
        QSqlError failed = send(false);
        if (failed.isValid() && !passing(failed)) {
            QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
            failed = send(true);
        }
        if (failed.isValid()) {
            // Whether the last commit went through is not known: the rows are sent again, and
            // the server skips those it has.
            if (!backOff(DeliveryState::Away, kAway, failed.text())) break;
            continue;
        }
        retryGap = options_.firstRetryMs;
        {
            // A failure here leaves the lines to be sent again: the server skips them.
            QSqlQuery done(local);
            local.transaction();
            done.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
            for (const qint64 id : delivered) {
                done.addBindValue(id);
                done.exec();
            }
            done.prepare(QStringLiteral("UPDATE outbox SET refused = ? WHERE id = ?"));
            for (const auto& [id, why] : refused) {
                qWarning("class server refused a row: %s", qPrintable(why));
                done.addBindValue(why);
                done.addBindValue(id);
                done.exec();
            }
            local.commit();
        }
        countWaiting();
        setState(DeliveryState::Connected, QString(), QString());
        emit changed();
    }
    server.close();
    local.close();
    server = QSqlDatabase();
    local = QSqlDatabase();
    QSqlDatabase::removeDatabase(serverName);
    QSqlDatabase::removeDatabase(localName);
}
