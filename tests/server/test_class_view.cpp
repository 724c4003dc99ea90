// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's class view read from a real server: a week pupil by pupil, the class's missed
// characters and one pupil's progress match a tally made by hand from a small class; a teacher of
// another class sees none of it, and a wrong password is said in words.
#include "history/ClassView.h"
#include "ServerTests.h"

#include <QTimeZone>

using namespace class_view;

namespace {

const QString kDatabase = QStringLiteral("classview");

struct Answer {
    const char* className;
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
    int workMs;
};

// The week of Monday 2 March 2026, in the server's zone (Asia/Taipei).
const Answer kAnswers[] = {
    // class  no   name      at (Taipei)                  ex  char code att right hints gave ms
    {"四甲", "1", "王小明", "2026-03-02 09:00:00+08", 3, "日", "A", 1, true, 0, false, 1000},
    {"四甲", "1", "王小明", "2026-03-02 09:01:00+08", 3, "月", "B", 1, false, 0, false, 2000},
    {"四甲", "1", "王小明", "2026-03-02 09:02:00+08", 3, "月", "B", 2, true, 0, false, 1000},
    {"四甲", "1", "王小明", "2026-03-03 09:00:00+08", 5, "金", "C", 1, true, 1, false, 1000},
    {"四甲", "1", "王小明", "2026-03-04 09:00:00+08", 5, "木", "D", 1, false, 0, true, 3000},
    {"四甲", "1", "王小明", "2026-03-05 09:00:00+08", 3, "月", "B", 1, true, 0, false, 1000},
    {"四甲", "1", "王小明", "2026-03-08 23:30:00+08", 3, "日", "A", 1, true, 0, false, 120000},
    // The week before, and half past midnight after the week's last day (still the 8th in UTC).
    {"四甲", "1", "王小明", "2026-02-25 09:00:00+08", 3, "月", "B", 1, false, 0, false, 5000},
    {"四甲", "1", "王小明", "2026-03-08 16:30:00+00", 3, "日", "A", 1, true, 0, false, 7000},
    {"四甲", "2", "李小華", "2026-03-03 10:00:00+08", 3, "月", "B", 1, false, 0, false, 1000},
    {"四甲", "2", "李小華", "2026-03-03 10:01:00+08", 3, "月", "B", 2, true, 0, false, 1000},
    {"四甲", "2", "李小華", "2026-03-03 10:02:00+08", 3, "日", "A", 1, true, 0, false, 1000},
    // Practised only the week before, and all known.
    {"四甲", "3", "陳大文", "2026-02-24 10:00:00+08", 7, "水", "E", 1, true, 0, false, 4000},
    // Another class, another teacher.
    {"五甲", "1", "張三", "2026-03-02 09:00:00+08", 3, "火", "F", 1, false, 0, false, 1000},
};

QString insertOf(const Answer& a) {
    return QStringLiteral(
               "INSERT INTO quarb16.answers (row_id, class_name, pupil_number, pupil_name, machine, at, exercise, "
               "character, code, typed, attempt, correct, hints, gave_up, work_ms) VALUES (gen_random_uuid(), '%1', '%2', "
               "'%3', 'pc', '%4', %5, '%6', '%7', '%7', %8, %9, %10, %11, %12)")
        .arg(QString::fromUtf8(a.className), QString::fromUtf8(a.number), QString::fromUtf8(a.name), QLatin1String(a.at))
        .arg(a.exercise)
        .arg(QString::fromUtf8(a.character), QLatin1String(a.code))
        .arg(a.attempt)
        .arg(a.correct ? "true" : "false")
        .arg(a.hints)
        .arg(a.gaveUp ? "true" : "false")
        .arg(a.workMs);
}

ClassServerSettings serverSettings() {
    ClassServerSettings s;
    s.host = testCluster().host();
    s.port = testCluster().port();
    s.database = kDatabase;
    s.sslMode = QStringLiteral("disable");
    return s;
}

qint64 taipei(const char* iso) {
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate).toMSecsSinceEpoch();
}

QString lettersOf(const QList<LetterMisses>& letters) {
    QString s;
    for (const LetterMisses& l : letters) s += QStringLiteral("%1%2 ").arg(QLatin1Char(l.letter)).arg(l.misses);
    return s.trimmed();
}

QString exercisesOf(const QList<ExerciseAccuracy>& exercises) {
    QString s;
    for (const ExerciseAccuracy& e : exercises) s += QStringLiteral("%1:%2/%3 ").arg(e.exercise).arg(e.known).arg(e.questions);
    return s.trimmed();
}

class ClassViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PgCluster& c = testCluster();
        ASSERT_TRUE(databaseWithSchema(kDatabase));
        ASSERT_TRUE(c.createLogin(QStringLiteral("cv_machine"), QStringLiteral("pw-m"), QStringLiteral("quarb16_machine")));
        ASSERT_TRUE(c.createLogin(QStringLiteral("cv_teacher_4a"), QStringLiteral("pw-4a"), QStringLiteral("quarb16_teacher")));
        ASSERT_TRUE(c.createLogin(QStringLiteral("cv_teacher_5a"), QStringLiteral("pw-5a"), QStringLiteral("quarb16_teacher")));
        ASSERT_TRUE(c.adminExec(kDatabase, QStringLiteral("INSERT INTO quarb16.class_machines VALUES ('cv_machine', '*');"
                                                          "INSERT INTO quarb16.class_teachers VALUES ('cv_teacher_4a', '四甲'),"
                                                          " ('cv_teacher_4a', '三乙'), ('cv_teacher_5a', '五甲')")))
            << str(c.error());
        {
            // Delivered as a machine delivers, so the server keeps its totals as it does in class.
            QSqlDatabase machine = c.connect(QStringLiteral("cv-machine"), kDatabase, QStringLiteral("cv_machine"),
                                             QStringLiteral("pw-m"));
            ASSERT_TRUE(machine.isOpen()) << str(machine.lastError().text());
            for (const Answer& a : kAnswers) {
                QSqlQuery q(machine);
                ASSERT_TRUE(q.exec(insertOf(a))) << str(q.lastError().databaseText());
            }
            QSqlQuery q(machine);
            ASSERT_TRUE(q.exec(QStringLiteral(
                "INSERT INTO quarb16.quiz_games (row_id, class_name, pupil_number, pupil_name, machine, at, level, result,"
                " correct, questions, duration_ms) VALUES (gen_random_uuid(), '四甲', '1', '王小明', 'pc',"
                " '2026-03-02 10:00+08', 1, 'won', 9, 10, 60000)")))
                << str(q.lastError().databaseText());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cv-machine"));
    }

    static ClassServerSettings server() { return serverSettings(); }
};

}  // namespace

TEST_F(ClassViewTest, AWeekOfTheClassMatchesAHandTally) {
    ClassView view(server(), QStringLiteral("cv_teacher_4a"), QStringLiteral("pw-4a"));
    ASSERT_TRUE(view.isOpen()) << str(view.error());
    EXPECT_EQ(view.classes(), (QStringList{QStringLiteral("三乙"), QStringLiteral("四甲")}));

    const QList<PupilWeek> week = view.week(QStringLiteral("四甲"), QDate(2026, 3, 2));
    ASSERT_TRUE(view.error().isEmpty()) << str(view.error());
    ASSERT_EQ(week.size(), 3);
    const struct {
        const char* number;
        const char* name;
        qint64 workMs;
        int answers, questions, known;
        const char* lastAt;
        const char* letters;    // the weakest radical keys, with their misses
        const char* exercises;  // the weakest exercises, known/questions of the whole record
    } expected[] = {
        // 王小明: the Sunday night answer is in the week, the one after midnight is not (but is his last).
        {"1", "王小明", 1000 + 2000 + 1000 + 1000 + 3000 + 1000 + 120000, 7, 6, 3, "2026-03-09T00:30:00+08:00", "B2 C1 D1",
         "5:0/2 3:4/6"},
        {"2", "李小華", 3000, 3, 2, 1, "2026-03-03T10:02:00+08:00", "B1", "3:1/2"},
        // Nothing this week, never missed: a row at nought, no weakness named.
        {"3", "陳大文", 0, 0, 0, 0, "2026-02-24T10:00:00+08:00", "", ""},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        const PupilWeek& p = week[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(p.number, QString::fromUtf8(e.number));
        EXPECT_EQ(p.name, QString::fromUtf8(e.name));
        EXPECT_EQ(p.workMs, e.workMs);
        EXPECT_EQ(p.answers, e.answers);
        EXPECT_EQ(p.questions, e.questions);
        EXPECT_EQ(p.known, e.known);
        EXPECT_EQ(p.lastAt, taipei(e.lastAt));
        EXPECT_EQ(lettersOf(p.weakLetters), QLatin1String(e.letters));
        EXPECT_EQ(exercisesOf(p.weakExercises), QLatin1String(e.exercises));
    }
    EXPECT_EQ(week[0].minutes(), 2);
    EXPECT_DOUBLE_EQ(week[1].accuracy(), 0.5);

    // The week before: only 王小明's missed 月 and 陳大文's 水.
    const QList<PupilWeek> before = view.week(QStringLiteral("四甲"), QDate(2026, 2, 23));
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(std::tuple(before[0].answers, before[0].questions, before[0].known, before[0].workMs), std::tuple(1, 1, 0, qint64(5000)));
    EXPECT_EQ(before[1].answers, 0);
    EXPECT_EQ(std::tuple(before[2].answers, before[2].known, before[2].workMs), std::tuple(1, 1, qint64(4000)));

    // A class taught but without practice yet.
    EXPECT_TRUE(view.week(QStringLiteral("三乙"), QDate(2026, 3, 2)).isEmpty());
    EXPECT_TRUE(view.error().isEmpty());
}

TEST_F(ClassViewTest, TheClassesMostMissedCharacters) {
    ClassView view(server(), QStringLiteral("cv_teacher_4a"), QStringLiteral("pw-4a"));
    ASSERT_TRUE(view.isOpen()) << str(view.error());
    const QList<ClassMissed> missed = view.mostMissed(QStringLiteral("四甲"), 10);
    QStringList seen;
    for (const ClassMissed& m : missed)
        seen << QStringLiteral("%1 %2 %3 %4").arg(m.character, m.code).arg(m.misses).arg(m.pupils);
    // 月 by two pupils; of the two missed once, the later miss first.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("月 B 3 2"), QStringLiteral("木 D 1 1"), QStringLiteral("金 C 1 1")}));
    ASSERT_FALSE(missed.isEmpty());
    EXPECT_EQ(missed[0].lastMissed, taipei("2026-03-03T10:00:00+08:00"));
    EXPECT_EQ(view.mostMissed(QStringLiteral("四甲"), 1).size(), 1);

    // Made into a teacher's list, kept for the class and replaced when made again under its title.
    const QString items = listText(QStringLiteral("四甲常錯字"), missed);
    EXPECT_EQ(items, QStringLiteral("# 四甲常錯字\n月 b\n木 d\n金 c\n"));
    ASSERT_TRUE(view.saveList(QStringLiteral("四甲"), QStringLiteral("四甲常錯字"), QStringLiteral("# 四甲常錯字\n日 a\n")))
        << str(view.error());
    ASSERT_TRUE(view.saveList(QStringLiteral("四甲"), QStringLiteral("四甲常錯字"), items)) << str(view.error());
    QSqlDatabase admin = testCluster().adminConnection(QStringLiteral("cv-admin"), kDatabase);
    EXPECT_EQ(select(admin, QStringLiteral("SELECT class_name, title, items, made_by FROM quarb16.class_lists")).rows,
              (std::vector<QStringList>{{QStringLiteral("四甲"), QStringLiteral("四甲常錯字"), items, QStringLiteral("cv_teacher_4a")}}));
}

TEST_F(ClassViewTest, APupilsProgressInTheProgressWindowsShape) {
    ClassView view(server(), QStringLiteral("cv_teacher_4a"), QStringLiteral("pw-4a"));
    ASSERT_TRUE(view.isOpen()) << str(view.error());
    const ProgressFigures f = view.pupilFigures(QStringLiteral("四甲"), QStringLiteral("1"), QStringLiteral("王小明"),
                                                QDate(2026, 3, 8), 4, 20);
    ASSERT_TRUE(view.error().isEmpty()) << str(view.error());

    ASSERT_EQ(f.activity.size(), 28);
    EXPECT_EQ(f.activity.first().day, QDate(2026, 2, 9));
    EXPECT_EQ(f.activity.last().day, QDate(2026, 3, 8));
    auto on = [&](QDate d) {
        for (const DayActivity& a : f.activity)
            if (a.day == d) return std::tuple(a.answers, a.questions, a.seconds);
        return std::tuple(-1, -1, -1);
    };
    // Three answers of 4 s at work and a quiz game of a minute.
    EXPECT_EQ(on(QDate(2026, 3, 2)), std::tuple(3, 2, 64));
    EXPECT_EQ(on(QDate(2026, 3, 8)), std::tuple(1, 1, 120));
    EXPECT_EQ(on(QDate(2026, 2, 25)), std::tuple(1, 1, 5));
    EXPECT_EQ(on(QDate(2026, 3, 1)), std::tuple(0, 0, 0));

    // Exercises ranked over the whole record, the weakest first.
    EXPECT_EQ(exercisesOf(f.ranking), QStringLiteral("5:0/2 3:4/6"));
    // Weekly accuracy: exercise 3 in the week of 23 Feb and of 2 March; the answer of 9 March is
    // after the day asked for.
    QStringList points;
    for (const AccuracyPoint& p : f.accuracy)
        points << QStringLiteral("%1 %2 %3/%4").arg(p.exercise).arg(p.period.toString(Qt::ISODate)).arg(p.known).arg(p.questions);
    EXPECT_EQ(points, (QStringList{QStringLiteral("3 2026-02-23 0/1"), QStringLiteral("3 2026-03-02 3/4"),
                                   QStringLiteral("5 2026-03-02 0/2")}));

    QStringList missed;
    for (const MissedCharacter& m : f.missed) missed << QStringLiteral("%1%2 %3/%4").arg(m.character, m.code).arg(m.misses).arg(m.questions);
    EXPECT_EQ(missed, (QStringList{QStringLiteral("月B 2/3"), QStringLiteral("木D 1/1"), QStringLiteral("金C 1/1")}));
    int b = -1, a = -1;
    for (const LetterMisses& l : f.letters) {
        if (l.letter == 'B') b = l.misses;
        if (l.letter == 'A') a = l.misses;
    }
    EXPECT_EQ(std::pair(a, b), std::pair(0, 2));

    // Past practice: each day's exercise with questions, and the quiz game, oldest first.
    ASSERT_FALSE(f.runs.isEmpty());
    int quizzes = 0, exerciseDays = 0;
    for (const PracticeRun& r : f.runs) {
        if (r.kind == PracticeRun::Kind::Quiz) {
            ++quizzes;
            EXPECT_EQ(std::tuple(r.what, r.items, r.right, r.seconds), std::tuple(1, 10, 9, 60));
        } else if (r.kind == PracticeRun::Kind::Exercise) {
            ++exerciseDays;
        }
    }
    // 25 Feb; 2, 3, 4, 5, 8 and 9 March.
    EXPECT_EQ(std::pair(quizzes, exerciseDays), std::pair(1, 7));
    EXPECT_TRUE(std::is_sorted(f.runs.begin(), f.runs.end(), [](const PracticeRun& x, const PracticeRun& y) { return x.at < y.at; }));
}

// A teacher of another class gets nothing of 四甲, not even by naming it, and cannot give it a list.
TEST_F(ClassViewTest, ATeacherOfAnotherClassSeesNoneOfIt) {
    ClassView view(server(), QStringLiteral("cv_teacher_5a"), QStringLiteral("pw-5a"));
    ASSERT_TRUE(view.isOpen()) << str(view.error());
    EXPECT_EQ(view.classes(), QStringList{QStringLiteral("五甲")});
    EXPECT_TRUE(view.week(QStringLiteral("四甲"), QDate(2026, 3, 2)).isEmpty());
    EXPECT_TRUE(view.mostMissed(QStringLiteral("四甲"), 10).isEmpty());
    const ProgressFigures f = view.pupilFigures(QStringLiteral("四甲"), QStringLiteral("1"), QStringLiteral("王小明"),
                                                QDate(2026, 3, 8), 4, 20);
    EXPECT_TRUE(f.runs.isEmpty());
    EXPECT_TRUE(f.missed.isEmpty());
    EXPECT_TRUE(f.ranking.isEmpty());
    EXPECT_FALSE(view.saveList(QStringLiteral("四甲"), QStringLiteral("x"), QStringLiteral("日")));
    EXPECT_TRUE(view.error().contains(QStringLiteral("不是這一班的老師"))) << str(view.error());
    // Their own class they do see.
    const QList<PupilWeek> own = view.week(QStringLiteral("五甲"), QDate(2026, 3, 2));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].name, QStringLiteral("張三"));
    EXPECT_EQ(view.mostMissed(QStringLiteral("五甲"), 10).size(), 1);
}

TEST_F(ClassViewTest, AWrongPasswordOrAMachinesLoginIsSaidInWords) {
    {
        ClassView view(server(), QStringLiteral("cv_teacher_4a"), QStringLiteral("wrong"));
        EXPECT_FALSE(view.isOpen());
        EXPECT_TRUE(view.accountRefused());
        EXPECT_EQ(view.error(), QStringLiteral("班級伺服器不接受這個帳號或密碼，請再輸入一次。"));
    }
    {
        ClassView view(server(), QStringLiteral("cv_machine"), QStringLiteral("pw-m"));
        ASSERT_TRUE(view.isOpen());
        EXPECT_TRUE(view.classes().isEmpty());
        EXPECT_FALSE(view.accountRefused());
        EXPECT_EQ(view.error(), QStringLiteral("這個帳號不是老師的帳號，不能看班級的記錄。"));
    }
    {
        ClassServerSettings nowhere = server();
        nowhere.port = 1;  // nothing listens there
        ClassView view(nowhere, QStringLiteral("cv_teacher_4a"), QStringLiteral("pw-4a"));
        EXPECT_FALSE(view.isOpen());
        EXPECT_FALSE(view.accountRefused());
        EXPECT_TRUE(view.error().startsWith(QStringLiteral("連不上班級伺服器"))) << str(view.error());
    }
}
