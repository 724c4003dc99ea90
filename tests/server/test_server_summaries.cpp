// SPDX-License-Identifier: GPL-3.0-or-later
// The day totals and missed characters the teacher's class view reads are kept by the server as
// answers arrive: after two machines' batches they match a tally made by hand, a row delivered
// twice counted once, the day taken in the server's zone (Asia/Taipei here).
#include "ServerTests.h"

namespace {

struct Answer {
    const char* id;
    const char* number;
    const char* name;
    const char* at;
    int exercise;
    const char* character;
    const char* code;
    int attempt;
    bool correct;
    int hints;
    bool gaveUp;
    int workMs;  // -1: not measured
};

QString valuesOf(const Answer& a) {
    return QStringLiteral("('00000000-0000-0000-0000-%1', '四甲', '%2', '%3', 'pc', '%4', %5, '%6', '%7', '%7', %8, %9, "
                          "%10, %11, %12)")
        .arg(QLatin1String(a.id), QString::fromUtf8(a.number), QString::fromUtf8(a.name), QLatin1String(a.at))
        .arg(a.exercise)
        .arg(QString::fromUtf8(a.character), QLatin1String(a.code))
        .arg(a.attempt)
        .arg(a.correct ? "true" : "false")
        .arg(a.hints)
        .arg(a.gaveUp ? "true" : "false")
        .arg(a.workMs < 0 ? QStringLiteral("NULL") : QString::number(a.workMs));
}

const QString kInsert = QStringLiteral(
    "INSERT INTO quarb16.answers (row_id, class_name, pupil_number, pupil_name, machine, at, exercise, character, "
    "code, typed, attempt, correct, hints, gave_up, work_ms) VALUES ");

//                 id              number name      at                        ex  char code att right hints gave  ms
const Answer a1{"000000000001", "1", "王小明", "2026-03-02 09:00:00+08", 3, "日", "A", 1, true, 0, false, 1000};
const Answer a2{"000000000002", "1", "王小明", "2026-03-02 09:01:00+08", 3, "月", "B", 1, false, 0, false, 2000};
const Answer a3{"000000000003", "1", "王小明", "2026-03-02 09:02:00+08", 3, "月", "B", 2, true, 0, false, 500};
const Answer a4{"000000000004", "1", "王小明", "2026-03-02 09:03:00+08", 3, "金", "C", 1, true, 1, false, -1};
const Answer a5{"000000000005", "1", "王小明", "2026-03-02 09:04:00+08", 5, "木", "D", 1, false, 0, true, 3000};
// Half past midnight in Taipei: still the 2nd in UTC, the 3rd at school.
const Answer a6{"000000000006", "1", "王小明", "2026-03-02 16:30:00+00", 3, "月", "B", 1, false, 0, false, 1500};
const Answer a7{"000000000007", "2", "李小華", "2026-03-02 10:00:00+08", 3, "日", "A", 1, true, 0, false, 800};

}  // namespace

TEST(ServerSummaries, MatchAHandTallyWithRepeatedRowsCountedOnce) {
    PgCluster& c = testCluster();
    ASSERT_TRUE(databaseWithSchema(QStringLiteral("summaries")));
    ASSERT_TRUE(c.createLogin(QStringLiteral("pc_sum"), QStringLiteral("pw-sum"), QStringLiteral("quarb16_machine")));
    ASSERT_TRUE(c.adminExec(QStringLiteral("summaries"), QStringLiteral("INSERT INTO quarb16.class_machines VALUES ('pc_sum', '四甲')")))
        << str(c.error());
    QSqlDatabase machine = c.connect(QStringLiteral("summaries-machine"), QStringLiteral("summaries"),
                                     QStringLiteral("pc_sum"), QStringLiteral("pw-sum"));
    ASSERT_TRUE(machine.isOpen()) << str(machine.lastError().text());

    // One machine's batch, a statement a row in one transaction.
    ASSERT_TRUE(machine.transaction());
    for (const Answer* a : {&a1, &a2, &a3, &a4}) {
        QSqlQuery q(machine);
        ASSERT_TRUE(q.exec(kInsert + valuesOf(*a) + QStringLiteral(" ON CONFLICT DO NOTHING"))) << str(q.lastError().databaseText());
    }
    ASSERT_TRUE(machine.commit());
    // Another batch in one statement, which sends a2 again (its reply was lost) and a7 twice.
    QString rows;
    for (const Answer* a : {&a5, &a2, &a6, &a7, &a7}) rows += (rows.isEmpty() ? QString() : QStringLiteral(", ")) + valuesOf(*a);
    QSqlQuery q(machine);
    ASSERT_TRUE(q.exec(kInsert + rows + QStringLiteral(" ON CONFLICT DO NOTHING"))) << str(q.lastError().databaseText());
    EXPECT_EQ(q.numRowsAffected(), 3);

    QSqlDatabase admin = c.adminConnection(QStringLiteral("summaries-admin"), QStringLiteral("summaries"));
    // pupil, day, exercise: answers, first tries, known first tries, time at work, last answer (Taipei).
    EXPECT_EQ(select(admin, QStringLiteral(
                                "SELECT pupil_number, pupil_name, day, exercise, answers, questions, known, work_ms, "
                                "to_char(last_at AT TIME ZONE 'Asia/Taipei', 'MM-DD HH24:MI') FROM quarb16.pupil_days "
                                "ORDER BY 1, 3, 4"))
                  .rows,
              (std::vector<QStringList>{
                  {"1", "王小明", "2026-03-02", "3", "4", "3", "1", "3500", "03-02 09:03"},
                  {"1", "王小明", "2026-03-02", "5", "1", "1", "0", "3000", "03-02 09:04"},
                  {"1", "王小明", "2026-03-03", "3", "1", "1", "0", "1500", "03-03 00:30"},
                  {"2", "李小華", "2026-03-02", "3", "1", "1", "1", "800", "03-02 10:00"},
              }));
    // First tries not known: wrong, with a hint, given up.
    EXPECT_EQ(select(admin, QStringLiteral("SELECT pupil_number, character, code, misses, "
                                           "to_char(last_miss AT TIME ZONE 'Asia/Taipei', 'MM-DD HH24:MI') "
                                           "FROM quarb16.pupil_misses ORDER BY 1, 3"))
                  .rows,
              (std::vector<QStringList>{
                  {"1", "月", "B", "2", "03-03 00:30"},
                  {"1", "金", "C", "1", "03-02 09:03"},
                  {"1", "木", "D", "1", "03-02 09:04"},
              }));
    admin.close();
    machine.close();
}
