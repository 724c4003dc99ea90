// SPDX-License-Identifier: GPL-3.0-or-later
// A machine's rows reach the class server once each, whatever the server does meanwhile: away at
// the start, stopped mid-lesson, killed in the middle of a batch, turning the account or a row
// away, a later schema; and two machines delivering one pupil's rows at once.
#include "ServerTests.h"

#include "history/History.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <functional>

namespace {

const QString kDatabase = QStringLiteral("delivery");
const QString kMachineRole = QStringLiteral("pc_delivery");
const QString kMachinePassword = QStringLiteral("pw-delivery");

ClassServerSettings serverSettings(const QString& password = kMachinePassword) {
    ClassServerSettings s;
    s.host = testCluster().host();
    s.port = testCluster().port();
    s.database = kDatabase;
    s.user = kMachineRole;
    s.password = password;
    s.sslMode = QStringLiteral("disable");
    return s;
}

// Quick to notice and to try again, so a case takes seconds.
Delivery::Options quickly() {
    Delivery::Options o;
    o.batchSize = 50;
    o.firstRetryMs = 100;
    o.longestRetryMs = 400;
    o.pollMs = 200;
    o.connectTimeoutS = 2;
    return o;
}

DeliveryLabel pupil(const QString& name, const QString& machine = QStringLiteral("pc-01")) {
    return DeliveryLabel{QStringLiteral("四甲"), QStringLiteral("7"), name, machine};
}

GradedAnswer answer(const QString& character, bool right = true) {
    GradedAnswer a;
    a.exercise = 3;
    a.character = character;
    a.code = QStringLiteral("A");
    a.typed = right ? a.code : QStringLiteral("B");
    a.attempt = 1;
    a.right = right;
    a.workMs = 1500;
    return a;
}

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// One number from the server, read as the administrator.
long long serverCount(const QString& sql) {
    long long n = -1;
    {
        QSqlDatabase db = testCluster().adminConnection(QStringLiteral("count"), kDatabase);
        QSqlQuery q(db);
        if (q.exec(sql) && q.next()) n = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

long long answersOf(const QString& name) {
    return serverCount(QStringLiteral("SELECT count(*) FROM quarb16.answers WHERE pupil_name = '%1'").arg(name));
}

// The outbox lines set aside as refused, and the first reason.
std::string refusedLines(const QString& path) {
    std::string out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refused"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*), min(refused) FROM outbox WHERE refused IS NOT NULL")) && q.next())
            out = q.value(0).toString().toStdString() + " " + q.value(1).toString().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refused"));
    return out;
}

class DeliveryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PgCluster& c = testCluster();
        ASSERT_TRUE(c.isRunning() || c.start()) << str(c.error());
        ASSERT_TRUE(databaseWithSchema(kDatabase));
        ASSERT_TRUE(c.createLogin(kMachineRole, kMachinePassword, QStringLiteral("quarb16_machine"))) << str(c.error());
        ASSERT_TRUE(c.adminExec(kDatabase, QStringLiteral("INSERT INTO quarb16.class_machines VALUES ('%1', '四甲')")
                                               .arg(kMachineRole)))
            << str(c.error());
    }
    void SetUp() override {
        // Every case starts with the server up, whatever the last one did.
        if (!testCluster().isRunning()) ASSERT_TRUE(testCluster().start()) << str(testCluster().error());
        ASSERT_TRUE(dir.isValid());
    }
    std::unique_ptr<History> history(const QString& file, const DeliveryLabel& label,
                                     const ClassServerSettings& server = serverSettings()) {
        auto h = std::make_unique<History>();
        EXPECT_EQ(h->open(dir.filePath(file)), HistoryFault::None);
        h->deliverTo(server, label, quickly());
        return h;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(DeliveryTest, EveryKindOfRowArrivesOnceWithItsLabel) {
    auto h = history(QStringLiteral("a.sqlite"), pupil(QStringLiteral("陳一")));
    h->recordAnswer(answer(QStringLiteral("日")));
    h->recordAnswer(answer(QStringLiteral("月"), false));
    h->recordScoreSheet(ScoreSheetRecord{3, 20, 18, 1, 5, 290});
    h->recordQuizGame(QuizGameRecord{2, QuizResult::Won, 9, 10, 61000});
    h->recordArticleReport(ArticleReportRecord{1, 40, 35, 3, 2, 0, -1, 95000});
    ASSERT_TRUE(waitFor([&] {
        return h->deliveryState() == DeliveryState::Connected && h->deliveryWaiting() == 0 && answersOf("陳一") == 2;
    })) << str(h->deliveryProblem());
    EXPECT_EQ(serverCount("SELECT count(*) FROM quarb16.answers WHERE pupil_name = '陳一' AND class_name = '四甲'"
                          " AND pupil_number = '7' AND machine = 'pc-01' AND exercise = 3 AND code = 'A'"
                          " AND work_ms = 1500"),
              2);
    EXPECT_EQ(serverCount("SELECT count(*) FROM quarb16.answers WHERE pupil_name = '陳一' AND character = '月'"
                          " AND typed = 'B' AND NOT correct"),
              1);
    EXPECT_EQ(serverCount("SELECT count(*) FROM quarb16.score_sheets WHERE pupil_name = '陳一' AND tried = 20"
                          " AND correct = 18 AND seconds_used = 290"),
              1);
    EXPECT_EQ(serverCount("SELECT count(*) FROM quarb16.quiz_games WHERE pupil_name = '陳一' AND result = 'won'"
                          " AND duration_ms = 61000"),
              1);
    EXPECT_EQ(serverCount("SELECT count(*) FROM quarb16.article_reports WHERE pupil_name = '陳一' AND chars = 40"
                          " AND seconds_used IS NULL AND typing_ms = 95000"),
              1);
    // The time the answer was given, not when it arrived.
    EXPECT_LT(serverCount("SELECT max(abs(extract(epoch FROM delivered_at - at))) FROM quarb16.answers"
                          " WHERE pupil_name = '陳一'"),
              60);
}

// The server away when the lesson starts, then up: the rows wait, then arrive, none twice; the
// same when it stops in mid-lesson and comes back.
TEST_F(DeliveryTest, RowsWaitWhileTheServerIsAwayAndArriveOnceWhenItIsBack) {
    ASSERT_TRUE(testCluster().stop());
    auto h = history(QStringLiteral("b.sqlite"), pupil(QStringLiteral("林二")));
    for (int i = 0; i < 30; ++i) h->recordAnswer(answer(QStringLiteral("日")));
    ASSERT_TRUE(waitFor([&] { return h->deliveryState() == DeliveryState::Away && h->deliveryWaiting() == 30; }));
    EXPECT_FALSE(h->deliveryProblem().isEmpty());
    // The learner's own history has every answer meanwhile.
    EXPECT_EQ(h->exercisesByAccuracy().value(0).questions, 30);
    ASSERT_TRUE(testCluster().start()) << str(testCluster().error());
    ASSERT_TRUE(waitFor([&] { return answersOf("林二") == 30 && h->deliveryWaiting() == 0; }));
    EXPECT_EQ(h->deliveryState(), DeliveryState::Connected);
    EXPECT_TRUE(h->deliveryProblem().isEmpty());

    ASSERT_TRUE(testCluster().stop());
    for (int i = 0; i < 10; ++i) h->recordAnswer(answer(QStringLiteral("月")));
    ASSERT_TRUE(waitFor([&] { return h->deliveryState() == DeliveryState::Away; }));
    ASSERT_TRUE(testCluster().start()) << str(testCluster().error());
    ASSERT_TRUE(waitFor([&] { return answersOf("林二") == 40 && h->deliveryWaiting() == 0; }));
    EXPECT_EQ(serverCount("SELECT count(DISTINCT row_id) FROM quarb16.answers WHERE pupil_name = '林二'"), 40);
}

// Stopped while batches are on their way; and a batch the server took whose lines came back into
// the outbox (the machine stopped before taking them out): each row once.
void stoppedMidBatch(PgCluster::Stop how, const QString& name, const QString& file, const std::function<std::unique_ptr<History>()>& make) {
    auto h = make();
    for (int i = 0; i < 600; ++i) h->recordAnswer(answer(i % 2 ? QStringLiteral("日") : QStringLiteral("月")));
    ASSERT_TRUE(waitFor([&] { return answersOf(name) > 0; }));
    ASSERT_TRUE(testCluster().stop(how));
    const long long before = h->deliveryWaiting();
    ASSERT_TRUE(testCluster().start()) << str(testCluster().error());
    ASSERT_TRUE(waitFor([&] { return h->deliveryWaiting() == 0 && answersOf(name) == 600; }))
        << "waiting " << h->deliveryWaiting() << " of " << before << ", on the server " << answersOf(name)
        << ", first and last at on the server "
        << serverCount("SELECT min(extract(epoch from at) * 1000)::bigint % 100000 FROM quarb16.answers WHERE pupil_name = '" + name + "'")
        << " " << serverCount("SELECT max(extract(epoch from at) * 1000)::bigint % 100000 FROM quarb16.answers WHERE pupil_name = '" + name + "'")
        << " deliveries logged " << serverCount("SELECT count(DISTINCT delivered_at) FROM quarb16.answers WHERE pupil_name = '" + name + "'")
        << " refused: " << refusedLines(file);

    // The same rows again, as if the lines had never been taken out.
    h->flush();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("again"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM outbox")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        q.finish();
        // Each answer's id as delivered, back in the outbox.
        QSqlDatabase server = testCluster().adminConnection(QStringLiteral("ids"), kDatabase);
        QSqlQuery ids(server);
        ASSERT_TRUE(ids.exec(QStringLiteral("SELECT row_id FROM quarb16.answers WHERE pupil_name = '%1' LIMIT 100").arg(name)));
        int n = 0;
        while (ids.next()) {
            QSqlQuery put(db);
            put.prepare(QStringLiteral("INSERT INTO outbox (kind, local_id, row_id, class_name, pupil_number, pupil_name,"
                                       " machine) VALUES (0, ?, ?, '四甲', '7', ?, 'pc-01')"));
            put.addBindValue(++n);
            put.addBindValue(ids.value(0).toString());
            put.addBindValue(name);
            ASSERT_TRUE(put.exec()) << str(put.lastError().text());
        }
        EXPECT_EQ(n, 100);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("again"));
    QSqlDatabase::removeDatabase(QStringLiteral("ids"));
    h->recordAnswer(answer(QStringLiteral("木")));  // wakes the delivery
    ASSERT_TRUE(waitFor([&] { return h->deliveryWaiting() == 0 && answersOf(name) == 601; }));
    EXPECT_EQ(serverCount("SELECT count(DISTINCT row_id) FROM quarb16.answers WHERE pupil_name = '" + name + "'"), 601);
}

// The server stopped in the middle of batches: a statement the server never answered must not
// count as delivered (Qt's driver can fail one without an error to show).
TEST_F(DeliveryTest, AServerStoppedMidBatchLosesAndDoublesNothing) {
    stoppedMidBatch(PgCluster::Stop::Fast, QStringLiteral("張三"), dir.filePath(QStringLiteral("c.sqlite")),
                    [&] { return history(QStringLiteral("c.sqlite"), pupil(QStringLiteral("張三"))); });
}

// As if the server crashed mid-batch.
TEST_F(DeliveryTest, AServerKilledMidBatchLosesAndDoublesNothing) {
    stoppedMidBatch(PgCluster::Stop::Immediate, QStringLiteral("張四"), dir.filePath(QStringLiteral("k.sqlite")),
                    [&] { return history(QStringLiteral("k.sqlite"), pupil(QStringLiteral("張四"))); });
}

// The server turns the machine away: a wrong password, a schema from a later program. One clear
// word, the rows wait, the lesson's history goes on.
TEST_F(DeliveryTest, ARefusedMachineKeepsItsRowsAndSaysWhy) {
    struct Case {
        const char* name;
        QString password;
        const char* setUp;
        const char* undo;
        const char* says;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("not-the-password"), nullptr, nullptr, "帳號或密碼"},
        {"a later schema", kMachinePassword,
         "CREATE OR REPLACE FUNCTION quarb16.server_version() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 2 $$",
         "CREATE OR REPLACE FUNCTION quarb16.server_version() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 1 $$",
         "比這個程式新"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setUp) ASSERT_TRUE(testCluster().adminExec(kDatabase, QLatin1String(c.setUp))) << str(testCluster().error());
        const QString name = QStringLiteral("李四") + QLatin1String(c.name);
        auto h = history(QStringLiteral("d-%1.sqlite").arg(&c - cases), pupil(name), serverSettings(c.password));
        for (int i = 0; i < 5; ++i) h->recordAnswer(answer(QStringLiteral("日")));
        const bool refused =
            waitFor([&] { return h->deliveryState() == DeliveryState::Refused && h->deliveryWaiting() == 5; });
        if (c.undo) EXPECT_TRUE(testCluster().adminExec(kDatabase, QLatin1String(c.undo)));
        ASSERT_TRUE(refused) << int(h->deliveryState()) << " " << str(h->deliveryProblem());
        EXPECT_TRUE(h->deliveryProblem().contains(QString::fromUtf8(c.says))) << str(h->deliveryProblem());
        EXPECT_EQ(answersOf(name), 0);
        EXPECT_TRUE(h->isOn());
        EXPECT_EQ(h->exercisesByAccuracy().value(0).questions, 5);
    }
}

// One row the server will not take (here a rule the school added) is set aside with its reason,
// not sent again; the rows around it arrive.
TEST_F(DeliveryTest, ARowTheServerRefusesIsSetAsideAndTheRestArrive) {
    ASSERT_TRUE(testCluster().adminExec(
        kDatabase, QStringLiteral("ALTER TABLE quarb16.answers ADD CONSTRAINT no_test_mark CHECK (character <> '✗')")));
    auto h = history(QStringLiteral("e.sqlite"), pupil(QStringLiteral("王五")));
    for (const char* c : {"日", "✗", "月", "木"}) h->recordAnswer(answer(QString::fromUtf8(c)));
    const bool arrived = waitFor([&] { return answersOf("王五") == 3 && h->deliveryWaiting() == 0; });
    EXPECT_TRUE(testCluster().adminExec(kDatabase,
                                        QStringLiteral("ALTER TABLE quarb16.answers DROP CONSTRAINT no_test_mark")));
    ASSERT_TRUE(arrived) << answersOf("王五");
    EXPECT_EQ(h->deliveryState(), DeliveryState::Connected);
    // Not tried again: still set aside after more rows went.
    h->recordAnswer(answer(QStringLiteral("水")));
    ASSERT_TRUE(waitFor([&] { return answersOf("王五") == 4; }));
    QThread::msleep(500);
    EXPECT_EQ(answersOf("王五"), 4);
    EXPECT_EQ(serverCount("SELECT count(*) FROM quarb16.answers WHERE character = '✗'"), 0);
}

// Two machines deliver the same pupil's rows at the same time (a pupil who moved seats): every
// row arrives, and the day's totals count each once.
TEST_F(DeliveryTest, TwoMachinesDeliverOnePupilAtOnce) {
    auto first = history(QStringLiteral("f1.sqlite"), pupil(QStringLiteral("趙六"), QStringLiteral("pc-01")));
    auto second = history(QStringLiteral("f2.sqlite"), pupil(QStringLiteral("趙六"), QStringLiteral("pc-02")));
    for (int i = 0; i < 200; ++i) {
        first->recordAnswer(answer(QStringLiteral("日"), i % 4 != 0));
        second->recordAnswer(answer(QStringLiteral("月"), i % 5 != 0));
    }
    ASSERT_TRUE(waitFor([&] {
        return answersOf("趙六") == 400 && first->deliveryWaiting() == 0 && second->deliveryWaiting() == 0;
    })) << answersOf("趙六");
    EXPECT_EQ(serverCount("SELECT sum(answers) FROM quarb16.pupil_days WHERE pupil_name = '趙六'"), 400);
    EXPECT_EQ(serverCount("SELECT sum(known) FROM quarb16.pupil_days WHERE pupil_name = '趙六'"), 150 + 160);
}

// The lists a teacher made for the class on the server come to the machine as files the classroom
// reads like any teacher's lists; another class's do not; a list taken away goes.
TEST_F(DeliveryTest, TheClassListsComeAndGoWithTheServer) {
    ASSERT_TRUE(testCluster().adminExec(
        kDatabase, QStringLiteral("INSERT INTO quarb16.class_lists (class_name, title, items) VALUES"
                                  " ('四甲', '第三課', '日月\n金木水'), ('五乙', '別班', '火土')")))
        << str(testCluster().error());
    History h;
    ASSERT_EQ(h.open(dir.filePath(QStringLiteral("g.sqlite"))), HistoryFault::None);
    Delivery::Options o = quickly();
    o.listsEveryMs = 200;
    QSignalSpy changed(&h, &History::classListsChanged);
    h.deliverTo(serverSettings(), pupil(QStringLiteral("周七")), o);
    const QDir folder(Delivery::classListsFolder(h.path()));
    auto texts = [&] {
        QStringList all;
        for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile f(folder.filePath(name));
            f.open(QIODevice::ReadOnly);
            all << QString::fromUtf8(f.readAll());
        }
        return all;
    };
    ASSERT_TRUE(waitFor([&] { return texts().size() == 1; })) << texts().size();
    EXPECT_EQ(texts().value(0), QStringLiteral("# 第三課\n日月\n金木水"));
    EXPECT_TRUE(waitFor([&] { return changed.count() >= 1; }));
    ASSERT_TRUE(testCluster().adminExec(kDatabase, QStringLiteral("DELETE FROM quarb16.class_lists")));
    EXPECT_TRUE(waitFor([&] { return texts().isEmpty(); }));
}
