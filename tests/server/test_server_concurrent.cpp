// SPDX-License-Identifier: GPL-3.0-or-later
// Two machines deliver the same pupil's rows at the same moment, partly the very same rows, the
// batches in opposite orders, as machines deliver: each batch one statement in a transaction of
// its own, its rows in row_id order. Neither fails, and the totals count every distinct row once.
// (Both orders matter: rows of one id taken in different orders by two statements wait for each
// other on the key, and totals taken by one statement a row each, in different orders, too.)
#include "ServerTests.h"

#include <QStringList>

#include <array>
#include <atomic>
#include <map>
#include <thread>

namespace {

const QString kDatabase = QStringLiteral("concurrent");
const char* const kCharacters[] = {"日", "月", "金", "木", "水"};

struct Row {
    int id;
    int exercise() const { return id % 3 + 1; }
    QString character() const { return QString::fromUtf8(kCharacters[id % 5]); }
    bool correct() const { return id % 2 == 0; }
    int workMs() const { return 100 + id; }
};

QString batchInsert(const std::vector<Row>& rows) {
    QStringList values;
    for (const Row& r : rows)
        values << QStringLiteral("('00000000-0000-0000-0000-%1', '四甲', '3', '陳大文', 'pc', '2026-03-04 10:00+08', %2, "
                                 "'%3', 'A', 'A', 1, %4, 0, false, %5)")
                      .arg(r.id, 12, 10, QLatin1Char('0'))
                      .arg(r.exercise())
                      .arg(r.character())
                      .arg(r.correct() ? "true" : "false")
                      .arg(r.workMs());
    return QStringLiteral("INSERT INTO quarb16.answers (row_id, class_name, pupil_number, pupil_name, machine, at, "
                          "exercise, character, code, typed, attempt, correct, hints, gave_up, work_ms) VALUES ") +
           values.join(QStringLiteral(", ")) + QStringLiteral(" ON CONFLICT DO NOTHING");
}

// Delivers the batches in order, each in a transaction; the first failure, or nothing.
QString deliver(const QString& connection, const std::vector<std::vector<Row>>& batches, std::atomic<int>& ready) {
    QString failure;
    {
        QSqlDatabase db = testCluster().connect(connection, kDatabase, QStringLiteral("pc_both"), QStringLiteral("pw-both"));
        if (!db.isOpen()) return db.lastError().text();
        ++ready;
        while (ready.load() < 2) std::this_thread::yield();  // start together
        for (const auto& batch : batches) {
            QSqlQuery q(db);
            if (!db.transaction() || !q.exec(batchInsert(batch)) || !db.commit()) {
                failure = q.lastError().databaseText() + db.lastError().databaseText();
                db.rollback();
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return failure;
}

}  // namespace

TEST(ServerConcurrentDelivery, TwoMachinesWithTheSamePupilNeitherFailNorDouble) {
    PgCluster& c = testCluster();
    ASSERT_TRUE(databaseWithSchema(kDatabase));
    ASSERT_TRUE(c.createLogin(QStringLiteral("pc_both"), QStringLiteral("pw-both"), QStringLiteral("quarb16_machine")));
    ASSERT_TRUE(c.adminExec(kDatabase, QStringLiteral("INSERT INTO quarb16.class_machines VALUES ('pc_both', '四甲')")))
        << str(c.error());

    // Machine one: rows 0..119, ten a batch, from the first batch on. Machine two: the same
    // batches from the last one back, and rows 200..239 of its own in the first four.
    std::vector<std::vector<Row>> first, second;
    for (int b = 0; b < 12; ++b) {
        std::vector<Row> up, down;
        for (int i = 0; i < 10; ++i) up.push_back({b * 10 + i});
        for (int i = 0; i < 10; ++i) down.push_back({110 - b * 10 + i});
        if (b < 4)
            for (int i = 0; i < 10; ++i) down.push_back({230 - b * 10 + i});
        first.push_back(up);
        second.push_back(down);
    }
    std::map<int, Row> distinct;
    for (const auto* machine : {&first, &second})
        for (const auto& batch : *machine)
            for (const Row& r : batch) distinct.emplace(r.id, r);
    ASSERT_EQ(distinct.size(), 160u);

    std::atomic<int> ready{0};
    QString failureOne, failureTwo;
    std::thread one([&] { failureOne = deliver(QStringLiteral("machine-one"), first, ready); });
    std::thread two([&] { failureTwo = deliver(QStringLiteral("machine-two"), second, ready); });
    one.join();
    two.join();
    EXPECT_TRUE(failureOne.isEmpty()) << str(failureOne);
    EXPECT_TRUE(failureTwo.isEmpty()) << str(failureTwo);

    // The tally of the distinct rows, per exercise and per missed character.
    std::map<QString, int> misses;
    std::map<int, std::array<long, 3>> perExercise;  // answers, known, work
    for (const auto& [id, r] : distinct) {
        auto& t = perExercise[r.exercise()];
        t[0] += 1;
        t[1] += r.correct() ? 1 : 0;
        t[2] += r.workMs();
        if (!r.correct()) ++misses[r.character()];
    }
    std::vector<QStringList> expectedDays, expectedMisses;
    for (const auto& [exercise, t] : perExercise)
        expectedDays.push_back({QString::number(exercise), QString::number(t[0]), QString::number(t[0]),
                                QString::number(t[1]), QString::number(t[2])});
    for (const auto& [character, n] : misses) expectedMisses.push_back({character, QString::number(n)});

    QSqlDatabase admin = c.adminConnection(QStringLiteral("concurrent-admin"), kDatabase);
    EXPECT_EQ(select(admin, QStringLiteral("SELECT count(*) FROM quarb16.answers")).rows, (std::vector<QStringList>{{"160"}}));
    EXPECT_EQ(select(admin, QStringLiteral("SELECT exercise, answers, questions, known, work_ms FROM quarb16.pupil_days "
                                           "ORDER BY exercise"))
                  .rows,
              expectedDays);
    EXPECT_EQ(select(admin, QStringLiteral("SELECT character, misses FROM quarb16.pupil_misses ORDER BY character")).rows,
              expectedMisses);
    admin.close();
}
