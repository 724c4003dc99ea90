// SPDX-License-Identifier: GPL-3.0-or-later
// The practice minutes count the time a learner is really at work: each question from when it is
// shown to its answer (a break capped at two minutes), quiz games, and article typing from
// keystroke to keystroke. Answers kept before that time was stored keep the gap rule.
#include "HistorySupport.h"

#include "core/ExerciseSession.h"
#include "core/Random.h"
#include "core/WorkClock.h"
#include "data/Lists.h"
#include "history/History.h"
#include "history/Schema.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <vector>

namespace {

struct Kept : AnswerRecorder {
    std::vector<GradedAnswer> answers;
    void recordAnswer(const GradedAnswer& a) override { answers.push_back(a); }
};

enum class Do { Wait, Right, Wrong, GiveUp, Next };
struct Step {
    Do what;
    qint64 ms = 0;  // for Wait
};

struct SessionCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<qint64> workMs;  // of each recorded answer
};

const SessionCase kSessionCases[] = {
    {"answered after 4 s", {{Do::Wait, 4000}, {Do::Right}}, {4000}},
    {"a miss, then right: each from the one before", {{Do::Wait, 3000}, {Do::Wrong}, {Do::Wait, 2000}, {Do::Right}},
     {3000, 2000}},
    {"a break counts as two minutes", {{Do::Wait, 600000}, {Do::Right}}, {WorkClock::kMaxSpanMs}},
    {"just under the cap counts whole", {{Do::Wait, 119999}, {Do::Right}}, {119999}},
    {"the praise between questions is not work",
     {{Do::Wait, 1000}, {Do::Right}, {Do::Wait, 5000}, {Do::Next}, {Do::Wait, 3000}, {Do::Right}},
     {1000, 3000}},
    {"a give-up", {{Do::Wait, 7000}, {Do::GiveUp}}, {7000}},
    {"answered at once", {{Do::Right}}, {0}},
};

}  // namespace

TEST(WorkTime, EachAnswerCarriesTheTimeFromTheQuestionShown) {
    ExList basic;
    basic.items = itemsOfBig5Lines(builtinList(exercise_id::kBasicShapes));
    for (const SessionCase& c : kSessionCases) {
        SCOPED_TRACE(c.name);
        RandomSource::shared().seed(1);
        qint64 now = 1'000'000;
        ExerciseSession s;
        s.setWorkClock([&now] { return now; });
        Kept kept;
        s.setRecorder(&kept);
        s.chooseList(&basic, exercise_id::kBasicShapes);
        for (const Step& step : c.steps) {
            switch (step.what) {
            case Do::Wait: now += step.ms; break;
            case Do::Right: s.grade(s.currentItem().code); break;
            case Do::Wrong: s.grade(QStringLiteral("ZZ")); break;
            case Do::GiveUp: s.giveUp(); break;
            case Do::Next: s.nextQuestion(); break;
            }
        }
        std::vector<qint64> work;
        for (const GradedAnswer& a : kept.answers) work.push_back(a.workMs);
        EXPECT_EQ(work, c.workMs);
    }
}

TEST(WorkTime, TypingCountsFromKeystrokeToKeystroke) {
    struct Case {
        const char* name;
        std::vector<qint64> marks;
        qint64 counted;
    };
    const Case cases[] = {
        {"nothing typed", {}, 0},
        {"one keystroke", {0}, 0},
        {"steady typing", {0, 1000, 1500, 2700}, 2700},
        {"a break in the middle", {0, 1000, 300000, 301000}, 1000 + WorkClock::kMaxSpanMs + 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 now = 0;
        WorkClock clock([&now] { return now; });
        for (qint64 at : c.marks) {
            now = at;
            clock.mark();
        }
        EXPECT_EQ(clock.take(), c.counted);
        // A report takes what was counted: the next one starts from nothing.
        now += 60000;
        clock.mark();
        EXPECT_EQ(clock.take(), 0);
    }
}

// A file of the version before the time at work was kept: its answers keep counting by the gap
// between them, the answers stored after the upgrade by their time at work, and quiz games and
// article typing (untimed passages too) are added. The day's figure is the hand tally.
TEST(WorkTime, TheDaysMinutesAreTheHandTallyAcrossTheUpgrade) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    {
        History made;
        ASSERT_EQ(made.open(file), HistoryFault::None);
    }
    const qint64 nine = QDateTime(QDate::currentDate(), QTime(9, 0)).toMSecsSinceEpoch();
    {
        history_test::OtherConnection old(file);
        ASSERT_TRUE(old.exec("ALTER TABLE answers DROP COLUMN work_ms; ALTER TABLE day_totals DROP COLUMN work_ms;"
                             " ALTER TABLE article_reports DROP COLUMN typing_ms; DROP TABLE outbox; PRAGMA user_version = 5;"));
        // Answers at 9:00:00, 9:00:30, 9:01:00 and 9:10:00: gaps of 30 s, 30 s and a break.
        for (qint64 offset : {0LL, 30000LL, 60000LL, 600000LL}) {
            const std::string sql = QStringLiteral("INSERT INTO answers (at, exercise, character, code, typed, attempt,"
                                                   " correct, hints, gave_up) VALUES (%1, 1, '日', 'A', 'A', 1, 1, 0, 0)")
                                        .arg(nine + offset)
                                        .toStdString();
            ASSERT_TRUE(old.exec(sql.c_str()));
        }
        // Their day total as the writer of that version kept it.
        const std::string day = QStringLiteral("INSERT INTO day_totals VALUES (%1, 1, 4, 4, 4, 60)")
                                    .arg(QDate::currentDate().toJulianDay())
                                    .toStdString();
        ASSERT_TRUE(old.exec(day.c_str()));
        // A timed article of 5 minutes, and an untimed one, which had no time at all.
        const std::string reports = QStringLiteral("INSERT INTO article_reports (at, passage, chars, correct, missed,"
                                                   " wrong, limit_minutes, seconds_used) VALUES (%1, 1, 100, 90, 5, 5,"
                                                   " 5, 300), (%2, 2, 100, 90, 5, 5, 0, NULL)")
                                        .arg(nine + 700000)
                                        .arg(nine + 800000)
                                        .toStdString();
        ASSERT_TRUE(old.exec(reports.c_str()));
    }

    qint64 clock = nine + 1'200'000;
    History::Options options;
    options.clock = [&clock] { return clock; };
    History history(options);
    ASSERT_EQ(history.open(file), HistoryFault::None) << history.warning().toStdString();
    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(history_schema::kVersion)});

    struct Answer {
        qint64 offset;  // from 9:00
        qint64 workMs;
        bool right;
        int attempt;
    };
    const Answer answers[] = {
        {1'200'000, 4000, false, 1},
        {1'200'005, 2500, true, 2},
        {1'800'000, WorkClock::kMaxSpanMs, true, 1},  // left on screen over a break
        {1'800'010, 0, true, 1},
    };
    for (const Answer& a : answers) {
        clock = nine + a.offset;
        GradedAnswer g;
        g.exercise = 2;
        g.character = QStringLiteral("明");
        g.code = QStringLiteral("AB");
        g.typed = a.right ? g.code : QStringLiteral("ZZ");
        g.right = a.right;
        g.attempt = a.attempt;
        g.workMs = a.workMs;
        history.recordAnswer(g);
    }
    clock = nine + 1'900'000;
    history.recordQuizGame({1, QuizResult::Won, 10, 12, 61500});
    ArticleReportRecord untimed;
    untimed.passage = 3;
    untimed.chars = 80;
    untimed.right = 80;
    untimed.typingMs = 95'400;
    history.recordArticleReport(untimed);
    history.flush();

    // 30 + 30 (old answers) + 4 + 2.5 + 120 + 0 (new answers) + 61 (quiz) + 300 (old timed
    // article) + 95 (untimed article typing).
    const int tally = 60 + 126 + 61 + 300 + 95;
    const QList<DayActivity> days = history.activity(1);
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(days.last().day, QDate::currentDate());
    EXPECT_EQ(days.last().answers, 8);
    EXPECT_EQ(days.last().seconds, tally);
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT count(*) FROM answers WHERE work_ms IS NULL"),
              std::vector<std::string>{"4"});
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT typing_ms FROM article_reports WHERE passage = 3"),
              std::vector<std::string>{"95400"});
}
