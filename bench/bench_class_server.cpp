// SPDX-License-Identifier: GPL-3.0-or-later
// The class server under a school's load, on a private PostgreSQL this program starts itself.
//
// lesson: machines deliver at once while pupils answer a few times a second each: rows a second
// delivered, the delay from an answer to its row on the server (p50, p99), rows lost or doubled
// (both must be 0). Printed against one machine alone, measured in the same run.
//
// year: a school of 2,000 pupils and its year of answers, generated on the server and added up
// into the day and character totals exactly as the insert trigger adds them; the teacher's class
// view of one class and week, and the class's most-missed characters, timed through ClassView as
// a teacher's login sees them (row-level security on), best of three, at each size against the
// first.
//
// Then the server stopped while the machines keep `--waiting` answers each, and started again: how
// fast every outbox empties, against one machine's.
//
// Run: bench/bench_class_server [--seconds N] [--machines N] [--rate answers-a-second] [--waiting N]
//                               [--sizes 1000000,10000000,50000000] [--only lesson|year] [--explain]
#include "support/PgCluster.h"
#include "history/ClassView.h"
#include "history/History.h"
#include "history/ServerSchema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("bench");
const QString kMachineRole = QStringLiteral("bench_machines");
const QString kMachinePassword = QStringLiteral("bench-machines-pw");
const QString kTeacherRole = QStringLiteral("bench_teacher");
const QString kTeacherPassword = QStringLiteral("bench-teacher-pw");

[[noreturn]] void die(const QString& why) {
    std::fprintf(stderr, "bench_class_server: %s\n", qPrintable(why));
    std::exit(1);
}

void check(bool ok, const PgCluster& cluster) {
    if (!ok) die(cluster.error());
}

// Runs `sql` as the administrator on a connection kept for the run; dies on failure.
QSqlQuery adminRun(const QString& sql) {
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-admin"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) die(q.lastError().text() + QStringLiteral("\n") + sql);
    return q;
}

double adminNumber(const QString& sql) {
    QSqlQuery q = adminRun(sql);
    return q.next() ? q.value(0).toDouble() : -1;
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

double ratio(double value, double base) { return base > 0 ? value / base : 0.0; }

// The distinct rows of the machines tagged `tag` on the server, and the answers the day totals
// count for their pupils, read in one snapshot.
std::pair<long long, long long> onServer(const QString& tag) {
    QSqlQuery q = adminRun(
        QStringLiteral("SELECT (SELECT count(DISTINCT row_id) FROM quarb16.answers WHERE machine LIKE '%1-pc-%'),"
                       " (SELECT coalesce(sum(answers), 0) FROM quarb16.pupil_days WHERE pupil_name LIKE '%1-%')")
            .arg(tag));
    if (!q.next()) die(QStringLiteral("no count"));
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// Waits until every row recorded is on the server (or `ms` passed); the outboxes' counts lag
// behind the sending, so the server is asked.
bool waitForServer(const QString& tag, long long recorded, int ms) {
    return waitFor([&] { return onServer(tag).first >= recorded; }, ms);
}

// ---------------------------------------------------------------- a lesson

struct LessonFigures {
    int machines = 0;
    long long recorded = 0;
    long long delivered = 0;  // distinct rows on the server
    long long counted = 0;    // answers the day totals count for them
    double seconds = 0;       // a lesson: first answer to last arrival; after an outage: the server back to all arrived
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    bool drained = false;
    double rowsPerSecond() const { return seconds > 0 ? delivered / seconds : 0; }
    long long lost() const { return recorded - delivered; }
    long long doubled() const { return counted - delivered; }
};

// `machines` machines each with a history file of its own, delivering as the classroom does, each
// answering `rate` times a second for `seconds` seconds. Machine m is pupil m % 30 of three
// classes, so with more than 30 machines some pupils answer on two machines at once (a pupil
// who moved seat), and their totals take rows from both.
LessonFigures lesson(PgCluster& cluster, const QString& tag, int machines, double rate, int seconds) {
    QTemporaryDir dir;
    if (!dir.isValid()) die(QStringLiteral("no temporary folder"));
    ClassServerSettings server;
    server.host = cluster.host();
    server.port = cluster.port();
    server.database = kDatabase;
    server.sslMode = QStringLiteral("disable");
    server.user = kMachineRole;
    server.password = kMachinePassword;

    const QStringList classes{QStringLiteral("四甲"), QStringLiteral("四乙"), QStringLiteral("四丙")};
    std::vector<std::unique_ptr<History>> histories;
    for (int m = 0; m < machines; ++m) {
        auto h = std::make_unique<History>();
        if (h->open(dir.filePath(QStringLiteral("pc-%1.sqlite").arg(m))) != HistoryFault::None)
            die(QStringLiteral("cannot open a history: ") + h->warning());
        const int pupil = m % 30;
        server.className = classes[pupil % 3];
        server.machine = QStringLiteral("%1-pc-%2").arg(tag).arg(m);
        h->deliverTo(server, DeliveryLabel{classes[pupil % 3], QString::number(pupil / 3 + 1),
                                           QStringLiteral("%1-學生%2").arg(tag).arg(pupil), server.machine});
        histories.push_back(std::move(h));
    }
    if (!waitFor([&] {
            return std::all_of(histories.begin(), histories.end(),
                               [](const auto& h) { return h->deliveryState() == DeliveryState::Connected; });
        }, 30000))
        die(QStringLiteral("the machines did not connect: ") + histories.front()->deliveryProblem());

    // Answers spread evenly: answer k at k / (machines * rate) seconds, by machine k % machines.
    const long long total = static_cast<long long>(machines * rate * seconds);
    const double gapMs = 1000.0 / (machines * rate);
    const QString characters = QStringLiteral("日月金木水火土竹戈十大中一弓人心手口尸廿山女田卜");
    QElapsedTimer clock;
    clock.start();
    for (long long k = 0; k < total; ++k) {
        const qint64 due = static_cast<qint64>(k * gapMs);
        while (clock.elapsed() < due) {
            QCoreApplication::processEvents();
            QThread::msleep(std::max<qint64>(1, std::min<qint64>(due - clock.elapsed(), 20)));
        }
        GradedAnswer a;
        a.exercise = 1 + int(k % 18);
        a.character = characters.at(int(k % characters.size()));
        a.code = QStringLiteral("a");
        a.right = k % 7 != 0;
        a.typed = a.right ? a.code : QStringLiteral("b");
        a.attempt = 1;
        a.workMs = 300;
        histories[k % machines]->recordAnswer(a);
    }
    LessonFigures f;
    f.machines = machines;
    f.recorded = total;
    for (auto& h : histories) h->flush();
    f.drained = waitForServer(tag, total, 120000);
    // A moment more, for any row that would come twice.
    waitFor([] { return false; }, 1000);
    std::tie(f.delivered, f.counted) = onServer(tag);

    const QString mine = QStringLiteral("machine LIKE '%1-pc-%'").arg(tag);
    QSqlQuery q = adminRun(QStringLiteral(
        "SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY d), percentile_cont(0.99) WITHIN GROUP (ORDER BY d), max(d),"
        " extract(epoch FROM max(delivered_at) - min(at))"
        " FROM (SELECT extract(epoch FROM delivered_at - at) * 1000 AS d, delivered_at, at FROM quarb16.answers WHERE %1) s")
                               .arg(mine));
    if (q.next()) {
        f.p50Ms = q.value(0).toDouble();
        f.p99Ms = q.value(1).toDouble();
        f.maxMs = q.value(2).toDouble();
        f.seconds = q.value(3).toDouble();
    }
    histories.clear();
    return f;
}

void printLesson(const LessonFigures& f, const LessonFigures& base) {
    std::printf("  %2d machine(s): %7lld answers, %8.1f rows/s delivered (x%.2f), delay p50 %7.1f ms (x%.2f),"
                " p99 %7.1f ms (x%.2f), max %7.1f ms; lost %lld, doubled %lld%s\n",
                f.machines, f.recorded, f.rowsPerSecond(), ratio(f.rowsPerSecond(), base.rowsPerSecond()), f.p50Ms,
                ratio(f.p50Ms, base.p50Ms), f.p99Ms, ratio(f.p99Ms, base.p99Ms), f.maxMs, f.lost(), f.doubled(),
                f.drained ? "" : "  (not all on the server within two minutes)");
}

// The server away for a while (stopped), each machine keeping `rowsEach` answers in its outbox,
// then up again: how fast the outboxes empty, counted from when it takes connections again.
LessonFigures catchUp(PgCluster& cluster, const QString& tag, int machines, int rowsEach) {
    QTemporaryDir dir;
    if (!dir.isValid()) die(QStringLiteral("no temporary folder"));
    ClassServerSettings server;
    server.host = cluster.host();
    server.port = cluster.port();
    server.database = kDatabase;
    server.sslMode = QStringLiteral("disable");
    server.user = kMachineRole;
    server.password = kMachinePassword;
    // Tried again soon, so the time measured is the sending, not the pause before the next try.
    Delivery::Options options;
    options.firstRetryMs = 100;
    options.longestRetryMs = 200;
    options.connectTimeoutS = 2;

    std::vector<std::unique_ptr<History>> histories;
    for (int m = 0; m < machines; ++m) {
        auto h = std::make_unique<History>();
        if (h->open(dir.filePath(QStringLiteral("pc-%1.sqlite").arg(m))) != HistoryFault::None)
            die(QStringLiteral("cannot open a history: ") + h->warning());
        server.className = QStringLiteral("四甲");
        server.machine = QStringLiteral("%1-pc-%2").arg(tag).arg(m);
        h->deliverTo(server, DeliveryLabel{server.className, QString::number(m % 30 + 1),
                                           QStringLiteral("%1-學生%2").arg(tag).arg(m % 30), server.machine},
                     options);
        histories.push_back(std::move(h));
    }
    if (!waitFor([&] {
            return std::all_of(histories.begin(), histories.end(),
                               [](const auto& h) { return h->deliveryState() == DeliveryState::Connected; });
        }, 30000))
        die(QStringLiteral("the machines did not connect: ") + histories.front()->deliveryProblem());
    check(cluster.stop(PgCluster::Stop::Fast), cluster);
    for (int i = 0; i < rowsEach; ++i)
        for (auto& h : histories) {
            GradedAnswer a;
            a.exercise = 1 + i % 18;
            a.character = QString(QChar(0x4e00 + i % 5000));
            a.code = QStringLiteral("a");
            a.typed = a.code;
            a.right = true;
            a.workMs = 300;
            h->recordAnswer(a);
        }
    for (auto& h : histories) h->flush();
    waitFor([&] {
        return std::all_of(histories.begin(), histories.end(),
                           [&](const auto& h) { return h->deliveryWaiting() == rowsEach; });
    }, 20000);

    LessonFigures f;
    f.machines = machines;
    f.recorded = static_cast<long long>(machines) * rowsEach;
    check(cluster.start(), cluster);
    QElapsedTimer t;
    t.start();
    QSqlDatabase admin = QSqlDatabase::database(QStringLiteral("bench-admin"), false);
    admin.close();
    if (!admin.open()) die(admin.lastError().text());
    f.drained = waitForServer(tag, f.recorded, 300000);
    f.seconds = t.elapsed() / 1000.0;
    waitFor([] { return false; }, 1000);
    std::tie(f.delivered, f.counted) = onServer(tag);
    histories.clear();
    return f;
}

void printCatchUp(const LessonFigures& f, const LessonFigures& base) {
    std::printf("  %2d machine(s): %7lld rows waiting, all on the server %6.2f s after it takes connections again:"
                " %8.1f rows/s (x%.2f); lost %lld, doubled %lld%s\n",
                f.machines, f.recorded, f.seconds, f.rowsPerSecond(), ratio(f.rowsPerSecond(), base.rowsPerSecond()),
                f.lost(), f.doubled(), f.drained ? "" : "  (not all on the server within five minutes)");
}

// ---------------------------------------------------------------- a school's year

constexpr int kPupils = 2000;
constexpr int kClassSize = 25;  // 80 classes
constexpr int kSchoolDays = 200;

// Answer k of the year, a pure function of k (so the first million answers of the ten-million
// year are the million-answer year). hashint8extended(k, seed) gives each field its own draw.
QString generatedAnswers(long long count) {
    return QStringLiteral(
               "SELECT format('%s班', lpad((p / %2)::text, 2, '0')) AS class_name, (p % %2 + 1)::text AS pupil_number,"
               "  '學生' || p AS pupil_name, day, exercise,"
               "  (day + time '08:00' + (abs(hashint8extended(k, 5)) % 28800) * interval '1 second')::timestamptz AS at,"
               "  chr(19968 + ch * 3) AS character,"
               "  chr(97 + ch % 25) || chr(97 + (ch / 25) % 25) || chr(97 + (ch / 625) % 25) AS code,"
               "  CASE WHEN abs(hashint8extended(k, 6)) % 100 < 85 THEN 1 ELSE 2 END AS attempt,"
               "  abs(hashint8extended(k, 7)) % 100 < 80 AS knew,"
               "  1000 + abs(hashint8extended(k, 8)) % 4000 AS work_ms"
               " FROM (SELECT k, p, d,"
               "         date '2025-09-01' + (d / 5) * 7 + d % 5 AS day,"
               "         1 + (p + d / 10 + (abs(hashint8extended(k, 3)) % 2)::int) % 18 AS exercise,"
               // The common characters come up far more often than the rare ones.
               "         (5000 * power((abs(hashint8extended(k, 4)) % 1000000) / 1000000.0, 2))::int AS ch"
               "       FROM (SELECT k, (abs(hashint8extended(k, 1)) % %3)::int AS p,"
               "                    (abs(hashint8extended(k, 2)) % %4)::int AS d"
               "             FROM generate_series(1::bigint, %1::bigint) AS k) drawn) a")
        .arg(count)
        .arg(kClassSize)
        .arg(kPupils)
        .arg(kSchoolDays);
}

// The year's totals, added up as the insert trigger adds each statement's answers (a first try
// is known when right without a hint and not given up; here no answer is a give-up or hinted).
void generateYear(long long answers) {
    adminRun(QStringLiteral("TRUNCATE quarb16.pupil_days, quarb16.pupil_misses"));
    adminRun(QStringLiteral(
                 "INSERT INTO quarb16.pupil_days (class_name, pupil_number, pupil_name, day, exercise, answers, questions,"
                 " known, work_ms, last_at)"
                 " SELECT class_name, pupil_number, pupil_name, day, exercise, count(*),"
                 "  count(*) FILTER (WHERE attempt = 1), count(*) FILTER (WHERE attempt = 1 AND knew),"
                 "  sum(work_ms), max(at)"
                 " FROM (%1) g GROUP BY 1, 2, 3, 4, 5")
                 .arg(generatedAnswers(answers)));
    adminRun(QStringLiteral(
                 "INSERT INTO quarb16.pupil_misses (class_name, pupil_number, pupil_name, character, code, misses, last_miss)"
                 " SELECT class_name, pupil_number, pupil_name, character, code, count(*), max(at)"
                 " FROM (%1) g WHERE attempt = 1 AND NOT knew GROUP BY 1, 2, 3, 4, 5")
                 .arg(generatedAnswers(answers)));
    adminRun(QStringLiteral("VACUUM ANALYZE quarb16.pupil_days"));
    adminRun(QStringLiteral("VACUUM ANALYZE quarb16.pupil_misses"));
}

struct YearFigures {
    long long answers = 0;
    double generateS = 0;
    long long dayRows = 0, missRows = 0;
    double weekMs = 0, missedMs = 0;
    int pupilsShown = 0, missedShown = 0;
};

double bestOfThree(const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// The class and week timed: one class of the middle of the school, a week in the middle of the year.
const QString kTimedClass = QStringLiteral("40班");
const QDate kTimedMonday(2026, 1, 12);

YearFigures year(const PgCluster& cluster, long long answers, bool explain) {
    YearFigures f;
    f.answers = answers;
    QElapsedTimer t;
    t.start();
    generateYear(answers);
    f.generateS = t.elapsed() / 1000.0;
    f.dayRows = static_cast<long long>(adminNumber(QStringLiteral("SELECT count(*) FROM quarb16.pupil_days")));
    f.missRows = static_cast<long long>(adminNumber(QStringLiteral("SELECT count(*) FROM quarb16.pupil_misses")));

    ClassServerSettings server;
    server.host = cluster.host();
    server.port = cluster.port();
    server.database = kDatabase;
    server.sslMode = QStringLiteral("disable");
    ClassView view(server, kTeacherRole, kTeacherPassword, QStringLiteral("bench-teacher"));
    if (!view.isOpen()) die(view.error());
    f.weekMs = bestOfThree([&] { f.pupilsShown = int(view.week(kTimedClass, kTimedMonday).size()); });
    if (!view.error().isEmpty()) die(view.error());
    f.missedMs = bestOfThree([&] { f.missedShown = int(view.mostMissed(kTimedClass, 50).size()); });
    if (!view.error().isEmpty()) die(view.error());

    if (explain) {
        // The plans as the teacher's login runs them, policies included.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-teacher"));
        const QStringList statements{
            QStringLiteral("SELECT pupil_number, pupil_name, exercise, sum(work_ms) FILTER (WHERE day BETWEEN '%1' AND '%2'),"
                           " max(last_at), sum(questions) FROM quarb16.pupil_days WHERE class_name = '%3'"
                           " GROUP BY pupil_number, pupil_name, exercise")
                .arg(kTimedMonday.toString(Qt::ISODate), kTimedMonday.addDays(6).toString(Qt::ISODate), kTimedClass),
            QStringLiteral("SELECT character, code, sum(misses), count(*), max(last_miss) FROM quarb16.pupil_misses"
                           " WHERE class_name = '%1' AND character <> '' GROUP BY character, code"
                           " ORDER BY 3 DESC, 5 DESC, 1, 2 LIMIT 50")
                .arg(kTimedClass)};
        for (const QString& s : statements) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + s)) die(q.lastError().text());
            while (q.next()) std::printf("      %s\n", qPrintable(q.value(0).toString()));
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int seconds = 30, machines = 40, catchUpRows = 500;
    double rate = 3;
    QList<long long> sizes{1000000, 10000000, 50000000};
    QString only;
    bool explain = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--seconds")) seconds = next.toInt(), ++i;
        else if (a == QLatin1String("--machines")) machines = next.toInt(), ++i;
        else if (a == QLatin1String("--rate")) rate = next.toDouble(), ++i;
        else if (a == QLatin1String("--waiting")) catchUpRows = next.toInt(), ++i;
        else if (a == QLatin1String("--only")) only = next, ++i;
        else if (a == QLatin1String("--explain")) explain = true;
        else if (a == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& s : next.split(QLatin1Char(','), Qt::SkipEmptyParts)) sizes << s.toLongLong();
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_class_server [--seconds N] [--machines N] [--rate R] [--waiting N] [--sizes A,B,...]"
                                 " [--only lesson|year] [--explain]\n");
            return 2;
        }
    }
    if (seconds < 1 || machines < 1 || rate <= 0 || catchUpRows < 1 || sizes.isEmpty()) die(QStringLiteral("nothing to measure"));

    if (const QString why = PgCluster::notInstalled(); !why.isEmpty()) die(why);
    PgCluster cluster;
    check(cluster.start(), cluster);
    check(cluster.freshDatabase(kDatabase), cluster);
    {
        QSqlDatabase admin = cluster.adminConnection(QStringLiteral("bench-admin"), kDatabase);
        if (!admin.isOpen()) die(admin.lastError().text());
        const server_schema::Outcome made = server_schema::apply(admin);
        if (made.kind != server_schema::Outcome::Kind::Created) die(QStringLiteral("schema: ") + made.error);
    }
    check(cluster.createLogin(kMachineRole, kMachinePassword, QStringLiteral("quarb16_machine")), cluster);
    check(cluster.createLogin(kTeacherRole, kTeacherPassword, QStringLiteral("quarb16_teacher")), cluster);
    adminRun(QStringLiteral("INSERT INTO quarb16.class_machines VALUES ('%1', '*')").arg(kMachineRole));
    adminRun(QStringLiteral("INSERT INTO quarb16.class_teachers VALUES ('%1', '%2'), ('%1', '41班')").arg(kTeacherRole, kTimedClass));
    // Large sorts and groupings of the generator stay in memory.
    adminRun(QStringLiteral("SET work_mem = '512MB'"));

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QString load = loadavg.open(QIODevice::ReadOnly)
                             ? QString::fromLatin1(loadavg.readAll()).section(QLatin1Char(' '), 0, 2)
                             : QStringLiteral("?");
    QSqlQuery version = adminRun(QStringLiteral("SHOW server_version"));
    std::printf("PostgreSQL %s; load average at start (1, 5, 15 min) %s on %d cores\n",
                qPrintable(version.next() ? version.value(0).toString() : QString()),
                qPrintable(load), QThread::idealThreadCount());

    if (only.isEmpty() || only == QLatin1String("lesson")) {
        std::printf("\nA lesson: %d s, %.1f answers a second a machine (each its own history file, delivering"
                    " on its own thread)\n", seconds, rate);
        std::fflush(stdout);
        const LessonFigures alone = lesson(cluster, QStringLiteral("one"), 1, rate, seconds);
        printLesson(alone, alone);
        std::fflush(stdout);
        const LessonFigures all = lesson(cluster, QStringLiteral("all"), machines, rate, seconds);
        printLesson(all, alone);
        std::printf("  (ratios against the one machine alone)\n");
        std::printf("\nThe server stopped while each machine keeps %d answers, then started again\n", catchUpRows);
        std::fflush(stdout);
        const LessonFigures oneBack = catchUp(cluster, QStringLiteral("oneback"), 1, catchUpRows);
        printCatchUp(oneBack, oneBack);
        std::fflush(stdout);
        const LessonFigures allBack = catchUp(cluster, QStringLiteral("allback"), machines, catchUpRows);
        printCatchUp(allBack, oneBack);
        std::printf("  (ratios against the one machine alone)\n");
        std::fflush(stdout);
    }

    if (only.isEmpty() || only == QLatin1String("year")) {
        std::printf("\nA school's year: %d pupils in %d classes, %d school days; class %s, week of %s"
                    " (best of 3, as the teacher's login)\n",
                    kPupils, kPupils / kClassSize, kSchoolDays, qPrintable(kTimedClass),
                    qPrintable(kTimedMonday.toString(Qt::ISODate)));
        std::fflush(stdout);
        YearFigures base;
        for (long long n : sizes) {
            const YearFigures f = year(cluster, n, explain);
            if (base.answers == 0) base = f;
            std::printf("  %11lld answers (generated in %6.1f s; %9lld day rows, %9lld character rows):"
                        " class week %8.2f ms (x%.2f, %d pupils), most missed %8.2f ms (x%.2f, %d characters)\n",
                        f.answers, f.generateS, f.dayRows, f.missRows, f.weekMs, ratio(f.weekMs, base.weekMs),
                        f.pupilsShown, f.missedMs, ratio(f.missedMs, base.missedMs), f.missedShown);
            std::fflush(stdout);
        }
        std::printf("  (ratios against the %lld-answer year)\n", base.answers);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-teacher"));
    QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    return 0;
}
