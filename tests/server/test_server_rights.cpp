// SPDX-License-Identifier: GPL-3.0-or-later
// Who may do what on the class server: a machine adds rows for its own classes and reads nothing;
// a teacher reads the classes they teach and keeps those classes' lists.
#include "ServerTests.h"

#include <QUuid>

namespace {

const QString kDatabase = QStringLiteral("rights");

// An answer row as a machine adds it; `id` is the machine's own id for the row.
QString answerInsert(const QString& id, const QString& className, const QString& character = QStringLiteral("日")) {
    return QStringLiteral(
               "INSERT INTO quarb16.answers (row_id, class_name, pupil_number, pupil_name, machine, at, exercise, "
               "character, code, typed, attempt, correct, hints, gave_up, work_ms) VALUES ('%1', '%2', '7', '王小明', "
               "'pc-03', '2026-03-02 09:00+08', 3, '%3', 'A', 'A', 1, true, 0, false, 1200) ON CONFLICT DO NOTHING")
        .arg(id, className, character);
}

QString uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// One of each delivered row, for `className`, as a machine adds them.
QStringList oneOfEach(const QString& className) {
    return {
        answerInsert(uuid(), className),
        QStringLiteral("INSERT INTO quarb16.score_sheets (row_id, class_name, pupil_number, pupil_name, machine, at, "
                       "exercise, tried, correct, given_up, limit_minutes, seconds_used) VALUES ('%1', '%2', '7', "
                       "'王小明', 'pc-03', now(), 3, 20, 18, 1, 5, 290) ON CONFLICT DO NOTHING")
            .arg(uuid(), className),
        QStringLiteral("INSERT INTO quarb16.quiz_games (row_id, class_name, pupil_number, pupil_name, machine, at, level, "
                       "result, correct, questions, duration_ms) VALUES ('%1', '%2', '7', '王小明', 'pc-03', now(), 2, "
                       "'won', 9, 10, 61000) ON CONFLICT DO NOTHING")
            .arg(uuid(), className),
        QStringLiteral("INSERT INTO quarb16.article_reports (row_id, class_name, pupil_number, pupil_name, machine, at, "
                       "passage, chars, correct, missed, wrong, limit_minutes, seconds_used, typing_ms) VALUES ('%1', "
                       "'%2', '7', '王小明', 'pc-03', now(), 1, 40, 35, 3, 2, 0, NULL, 95000) ON CONFLICT DO NOTHING")
            .arg(uuid(), className),
    };
}

const char* const kDelivered[] = {"answers", "score_sheets", "quiz_games", "article_reports"};

class ServerRightsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PgCluster& c = testCluster();
        ASSERT_TRUE(databaseWithSchema(kDatabase));
        // 四甲's machines log in as one role each; one school-wide role delivers for any class;
        // a teacher of 四甲 and 四乙, one of 五甲; and a login in neither group.
        for (const auto& [role, group] : {std::pair{"pc_4a", "quarb16_machine"}, {"pc_any", "quarb16_machine"},
                                          {"teacher_wang", "quarb16_teacher"}, {"teacher_lee", "quarb16_teacher"},
                                          {"stranger", ""}})
            ASSERT_TRUE(c.createLogin(QLatin1String(role), QStringLiteral("pw-") + QLatin1String(role), QLatin1String(group)))
                << str(c.error());
        ASSERT_TRUE(c.adminExec(kDatabase,
                                QStringLiteral("INSERT INTO quarb16.class_machines VALUES ('pc_4a', '四甲'), ('pc_any', '*');"
                                               "INSERT INTO quarb16.class_teachers VALUES ('teacher_wang', '四甲'), "
                                               "('teacher_wang', '四乙'), ('teacher_lee', '五甲'), ('gone_role', '五甲')")))
            << str(c.error());
    }

    QSqlDatabase login(const char* role, const QString& connection = {}) {
        QSqlDatabase db = testCluster().connect(connection.isEmpty() ? QLatin1String(role) : connection, kDatabase,
                                                QLatin1String(role),
                                                QStringLiteral("pw-") + QLatin1String(role));
        EXPECT_TRUE(db.isOpen()) << role << ": " << str(db.lastError().text());
        return db;
    }

    QSqlDatabase admin() { return testCluster().adminConnection(QStringLiteral("rights-admin"), kDatabase); }

    int count(const QString& sqlWhere) {
        QSqlDatabase a = admin();
        const Rows r = select(a, QStringLiteral("SELECT count(*) FROM ") + sqlWhere);
        EXPECT_TRUE(r.ok) << str(r.error);
        return r.ok ? r.rows[0][0].toInt() : -1;
    }
};

}  // namespace

// A batch in one transaction, as a machine delivers: every kind of row goes in; sent again (a
// lost reply), the rows are skipped without an error and nothing is doubled or changed.
TEST_F(ServerRightsTest, AMachineDeliversItsClassesRowsOnceEach) {
    for (const char* role : {"pc_4a", "pc_any"}) {
        QSqlDatabase db = login(role);
        const QStringList batch = oneOfEach(QStringLiteral("四甲"));
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(db.transaction());
            QSqlQuery q(db);
            for (const QString& insert : batch) {
                ASSERT_TRUE(q.exec(insert)) << role << ": " << str(q.lastError().databaseText());
                EXPECT_EQ(q.numRowsAffected(), round == 0 ? 1 : 0) << role;
            }
            ASSERT_TRUE(db.commit()) << str(db.lastError().text());
        }
        for (const char* table : kDelivered)
            EXPECT_EQ(count(QStringLiteral("quarb16.%1 WHERE machine = 'pc-03' AND class_name = '四甲'").arg(QLatin1String(table))),
                      role == std::string("pc_4a") ? 1 : 2)
                << role << " " << table;
    }
    // The school-wide role delivers for any class.
    QSqlDatabase any = login("pc_any");
    QSqlQuery q(any);
    EXPECT_TRUE(q.exec(answerInsert(uuid(), QStringLiteral("五甲")))) << str(q.lastError().databaseText());
    // A repeated id with other values keeps the row first delivered.
    const QString id = uuid();
    EXPECT_TRUE(q.exec(answerInsert(id, QStringLiteral("五甲"), QStringLiteral("月"))));
    EXPECT_TRUE(q.exec(answerInsert(id, QStringLiteral("五甲"), QStringLiteral("金"))));
    EXPECT_EQ(count(QStringLiteral("quarb16.answers WHERE row_id = '%1' AND character = '月'").arg(id)), 1);
}

// A row for a class the machine does not deliver for is refused, and the batch with it.
TEST_F(ServerRightsTest, AMachineCannotDeliverForAnotherClass) {
    const int before = count(QStringLiteral("quarb16.answers"));
    QSqlDatabase db = login("pc_4a");
    for (const QString& insert : oneOfEach(QStringLiteral("五甲"))) {
        QSqlQuery q(db);
        EXPECT_FALSE(q.exec(insert)) << str(insert);
        EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("row-level security"))) << str(q.lastError().databaseText());
    }
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(answerInsert(uuid(), QStringLiteral("四甲"))));
    EXPECT_FALSE(q.exec(answerInsert(uuid(), QStringLiteral("四乙"))));
    db.rollback();
    EXPECT_EQ(count(QStringLiteral("quarb16.answers")), before);
    // A login in neither group adds nothing at all.
    QSqlDatabase stranger = login("stranger");
    QSqlQuery s(stranger);
    EXPECT_FALSE(s.exec(answerInsert(uuid(), QStringLiteral("四甲"))));
    EXPECT_TRUE(s.lastError().databaseText().contains(QStringLiteral("permission denied"))) << str(s.lastError().databaseText());
}

// A machine reads nothing: no delivered row, no total, no list but through lists_for, and not
// who delivers for which class. Naming the key in ON CONFLICT would need a right to read it.
TEST_F(ServerRightsTest, AMachineReadsNothing) {
    ASSERT_TRUE(testCluster().adminExec(kDatabase, QStringLiteral(
        "INSERT INTO quarb16.class_lists (class_name, title, items, made_by) VALUES "
        "('四甲', '第三課', '日月金', 'teacher_wang'), ('五甲', '第九課', '木水火', 'teacher_lee') ON CONFLICT DO NOTHING")))
        << str(testCluster().error());
    QSqlDatabase db = login("pc_4a");
    for (const char* sql : {"SELECT * FROM quarb16.answers", "SELECT row_id FROM quarb16.answers",
                            "SELECT count(*) FROM quarb16.score_sheets", "SELECT * FROM quarb16.quiz_games",
                            "SELECT * FROM quarb16.article_reports", "SELECT * FROM quarb16.pupil_days",
                            "SELECT * FROM quarb16.pupil_misses", "SELECT * FROM quarb16.class_lists",
                            "SELECT * FROM quarb16.class_machines", "SELECT * FROM quarb16.class_teachers",
                            "SELECT quarb16.taught_classes()",
                            "UPDATE quarb16.answers SET typed = 'X'", "DELETE FROM quarb16.answers",
                            "INSERT INTO quarb16.answers (row_id, class_name, pupil_number, pupil_name, machine, at, "
                            "exercise, character, code, typed, attempt, correct, hints, gave_up) VALUES "
                            "(gen_random_uuid(), '四甲', '1', 'x', 'pc', now(), 1, '日', 'A', 'A', 1, true, 0, false) "
                            "ON CONFLICT (row_id) DO NOTHING"}) {
        QSqlQuery q(db);
        EXPECT_FALSE(q.exec(QLatin1String(sql))) << sql;
        EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("permission denied"))) << sql << ": "
                                                                                               << str(q.lastError().databaseText());
    }
    // Its own class's lists, and no other class's.
    EXPECT_EQ(select(db, QStringLiteral("SELECT title, items FROM quarb16.lists_for('四甲')")).rows,
              (std::vector<QStringList>{{"第三課", "日月金"}}));
    EXPECT_TRUE(select(db, QStringLiteral("SELECT * FROM quarb16.lists_for('五甲')")).rows.empty());
    // Everyone may ask the version.
    for (const char* role : {"pc_4a", "teacher_lee", "stranger"}) {
        QSqlDatabase someone = login(role, QStringLiteral("version-check"));
        EXPECT_EQ(select(someone, QStringLiteral("SELECT quarb16.server_version()")).rows,
                  (std::vector<QStringList>{{"1"}}))
            << role;
    }
}

// A teacher reads the rows and totals of the classes they teach, nothing of the others, adds no
// delivered row, and keeps lists for their own classes only.
TEST_F(ServerRightsTest, ATeacherReadsOnlyTheirClasses) {
    QSqlDatabase machine = login("pc_any");
    for (const char* className : {"四甲", "四乙", "五甲", "六丙"})
        for (const QString& insert : oneOfEach(QString::fromUtf8(className))) {
            QSqlQuery q(machine);
            ASSERT_TRUE(q.exec(insert)) << str(q.lastError().databaseText());
        }
    const struct {
        const char* role;
        QStringList classes;
    } teachers[] = {{"teacher_wang", {"四乙", "四甲"}}, {"teacher_lee", {"五甲"}}};
    for (const auto& t : teachers) {
        QSqlDatabase db = login(t.role);
        for (const char* table : {"answers", "score_sheets", "quiz_games", "article_reports", "pupil_days", "pupil_misses"}) {
            const Rows r = select(db, QStringLiteral("SELECT DISTINCT class_name FROM quarb16.%1 ORDER BY 1").arg(QLatin1String(table)));
            ASSERT_TRUE(r.ok) << t.role << " " << table << ": " << str(r.error);
            QStringList seen;
            for (const QStringList& row : r.rows) seen << row[0];
            // pupil_misses holds only missed first tries; these rows were all known.
            EXPECT_EQ(seen, table == std::string("pupil_misses") ? QStringList{} : t.classes) << t.role << " " << table;
        }
        QSqlQuery q(db);
        EXPECT_FALSE(q.exec(answerInsert(uuid(), t.classes.first()))) << t.role;
        EXPECT_FALSE(q.exec(QStringLiteral("UPDATE quarb16.answers SET typed = 'X'"))) << t.role;
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT * FROM quarb16.class_machines"))) << t.role;
        // Lists: their own class yes, another no.
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO quarb16.class_lists (class_name, title, items) VALUES ('%1', '常錯字', '木')")
                               .arg(t.classes.first())))
            << t.role << ": " << str(q.lastError().databaseText());
        EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO quarb16.class_lists (class_name, title, items) VALUES ('六丙', '常錯字', '木')")))
            << t.role;
        EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("row-level security"))) << str(q.lastError().databaseText());
        EXPECT_EQ(select(db, QStringLiteral("SELECT made_by FROM quarb16.class_lists WHERE title = '常錯字'")).rows,
                  (std::vector<QStringList>{{QLatin1String(t.role)}}));
    }
}
