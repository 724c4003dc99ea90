// SPDX-License-Identifier: GPL-3.0-or-later
// Recording: what the exercise session tells its recorder for each sequence of answers, the rows
// that leaves in the history file, the other records, and when the queue reaches the disk.
#include "HistorySupport.h"

#include "core/Article.h"
#include "core/ExerciseSession.h"
#include "core/Random.h"
#include "core/TypingTime.h"
#include "data/Lists.h"
#include "history/History.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

using history_test::Row;

namespace {

// One step of the learner.
struct Step {
    enum Kind { Grade, GiveUp, Hint, Next, Review, TimeLimit, BackToFirst } kind;
    const char* typed = "";
};

Step grade(const char* typed) { return {Step::Grade, typed}; }
constexpr Step giveUp{Step::GiveUp};
constexpr Step hint{Step::Hint};
constexpr Step next{Step::Next};
constexpr Step review{Step::Review};
constexpr Step timeLimit{Step::TimeLimit};
constexpr Step backToFirst{Step::BackToFirst};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Row> rows;
};

// The first exercise (日A 月B ...) is list 1; the special-characters exercise (來DOO ...) is list 11.
const Case kCases[] = {
    {"right at the first try", {grade("A")}, {{1, "日", "A", "A", 1, 1, 0, 0}}},
    {"a miss, then right", {grade("B"), grade("A")}, {{1, "日", "A", "B", 1, 0, 0, 0}, {1, "日", "A", "A", 2, 1, 0, 0}}},
    {"a hint, then right", {hint, hint, grade("A")}, {{1, "日", "A", "A", 1, 1, 2, 0}}},
    {"given up at once", {giveUp}, {{1, "日", "A", "", 1, 0, 0, 1}}},
    {"a miss, then given up twice",
     {grade("C"), hint, giveUp, giveUp},
     {{1, "日", "A", "C", 1, 0, 0, 0}, {1, "日", "A", "", 2, 0, 1, 1}, {1, "日", "A", "", 3, 0, 1, 1}}},
    {"the next question starts counting again",
     {grade("X"), grade("A"), next, hint, grade("B"), next, giveUp},
     {{1, "日", "A", "X", 1, 0, 0, 0},
      {1, "日", "A", "A", 2, 1, 0, 0},
      {1, "月", "B", "B", 1, 1, 1, 0},
      {1, "金", "C", "", 1, 0, 0, 1}}},
    // The box was cleared by the right answer: grading again in the pause is a wrong answer.
    {"graded again in the pause", {grade("A"), grade("")}, {{1, "日", "A", "A", 1, 1, 0, 0}, {1, "日", "A", "", 2, 0, 0, 0}}},
    // A time limit clears the session's counts, not the question's answers.
    {"a time limit set in mid-question",
     {grade("B"), timeLimit, grade("A")},
     {{1, "日", "A", "B", 1, 0, 0, 0}, {1, "日", "A", "A", 2, 1, 0, 0}}},
    {"the review is its own exercise",
     {grade("B"), next, giveUp, review, grade("A"), next, grade("B")},
     {{1, "日", "A", "B", 1, 0, 0, 0},
      {1, "月", "B", "", 1, 0, 0, 1},
      {0, "日", "A", "A", 1, 1, 0, 0},
      {0, "月", "B", "B", 1, 1, 0, 0}}},
    {"back to the first exercise after the record is cleared",
     {grade("Q"), backToFirst, grade("A")},
     {{11, "來", "DOO", "Q", 1, 0, 0, 0}, {1, "日", "A", "A", 1, 1, 0, 0}}},
};

class Recording : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ExerciseSession session;
    ExList basic;
    ExList special;
    ExList record;

    void SetUp() override {
        RandomSource::shared().seed(1);
        basic.items = itemsOfBig5Lines(builtinList(1));
        special.items = itemsOfBig5Lines(builtinList(11));
        QObject::connect(&session, &ExerciseSession::missedItem, [this](const ExItem& item) { record.append(item); });
    }

    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
            case Step::Grade: session.grade(QString::fromLatin1(s.typed)); break;
            case Step::GiveUp: session.giveUp(); break;
            case Step::Hint: session.noteHint(); break;
            case Step::Next: session.nextQuestion(); break;
            case Step::Review: ASSERT_TRUE(session.startReview(&record)); break;
            case Step::TimeLimit: session.startTimeLimit(5); break;
            case Step::BackToFirst:
                record.clear();
                session.returnTo(&basic, 1);
                break;
            }
        }
    }
};

// A recorder that keeps what it is told.
struct Kept : AnswerRecorder {
    std::vector<GradedAnswer> answers;
    void recordAnswer(const GradedAnswer& a) override { answers.push_back(a); }
};

}  // namespace

TEST_F(Recording, EachAnswerSequenceLeavesItsRows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".sqlite"));
        History history;
        ASSERT_EQ(history.open(file), HistoryFault::None) << history.warning().toStdString();
        session.setRecorder(&history);
        record.clear();
        if (QByteArray(c.name).startsWith("back to"))
            session.chooseList(&special, 11);
        else
            session.chooseList(&basic, 1);
        play(c.steps);
        history.close();
        EXPECT_EQ(history_test::answerRows(file), c.rows);
    }
}

// The session's own behaviour is the same with a recorder as without one.
TEST_F(Recording, ARecorderChangesNothingTheSessionDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        struct Seen {
            int right, done, givenUp, index;
            bool missed;
            QList<ExItem> record;
            bool operator==(const Seen&) const = default;
        };
        auto run = [&](AnswerRecorder* recorder) {
            RandomSource::shared().seed(7);
            record.clear();
            session.setRecorder(recorder);
            session.chooseList(QByteArray(c.name).startsWith("back to") ? &special : &basic);
            play(c.steps);
            return Seen{session.rightCount(), session.doneCount(), session.giveUpCount(), session.questionIndex(),
                        session.missed(), record.items};
        };
        Kept kept;
        const Seen without = run(nullptr);
        const Seen with = run(&kept);
        EXPECT_TRUE(with == without);
        EXPECT_EQ(kept.answers.size(), c.rows.size());
    }
}

TEST_F(Recording, AListChosenWithoutAnExerciseAndAListThatWentAway) {
    Kept kept;
    session.setRecorder(&kept);
    session.chooseList(&basic);  // as the classroom did before it said which exercise
    session.grade("A");
    session.forget(&basic);
    session.grade("");  // nothing to ask: an empty code, right
    ASSERT_EQ(kept.answers.size(), 2u);
    EXPECT_EQ(kept.answers[0].exercise, exercise_id::kUnknown);
    EXPECT_EQ(kept.answers[0].character, QStringLiteral("日"));
    EXPECT_TRUE(kept.answers[0].rightAtFirstTry());
    EXPECT_EQ(kept.answers[1].exercise, exercise_id::kUnknown);
    EXPECT_TRUE(kept.answers[1].character.isEmpty());
    EXPECT_TRUE(kept.answers[1].right);
}

TEST_F(Recording, ScoreSheetsQuizGamesAndArticleReports) {
    const QString file = dir.filePath(QStringLiteral("other.sqlite"));
    History history;
    ASSERT_EQ(history.open(file), HistoryFault::None);

    // A timed test, with the question missed last counted as tried: the sheet looked at after 16
    // seconds; then an untimed one.
    session.chooseList(&basic, 1);
    session.startTimeLimit(10);
    session.grade("A");
    session.nextQuestion();
    session.grade("X");
    session.giveUp();
    for (int i = 0; i < 16; ++i) session.tick();
    history.recordScoreSheet(scoreSheetOf(session));
    session.stopTimeLimit();
    session.chooseList(&special, 11);
    session.grade("DOO");
    history.recordScoreSheet(scoreSheetOf(session));

    history.recordQuizGame({2, QuizResult::Won, 12, 15, 61500});
    history.recordQuizGame({0, QuizResult::Stopped, 0, 1, 800});

    // A report at time-up: the figures are read before the report clears the seconds.
    TypingTime time;
    time.apply(TimeLimitEntry{TimeLimitEntry::Start, 1});
    for (int i = 0; i < 60; ++i) time.tick();
    ASSERT_TRUE(time.tick());
    GridScore score;
    score.total = 120;
    score.right = 80;
    score.missed = 30;
    score.wrong = 10;
    history.recordArticleReport(articleReportOf(3, score, time));
    time.report(score);
    history.recordArticleReport(articleReportOf(4, score, time));  // untimed now
    history.close();

    EXPECT_EQ(history_test::sqlColumn(file, "SELECT exercise || ' ' || tried || ' ' || correct || ' ' || given_up"
                                            " || ' ' || limit_minutes || ' ' || ifnull(seconds_used, 'none')"
                                            " FROM score_sheets ORDER BY id"),
              (std::vector<std::string>{"1 3 1 1 10 16", "11 1 1 0 0 none"}));
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT level || ' ' || result || ' ' || correct || ' ' || questions"
                                            " || ' ' || duration_ms FROM quiz_games ORDER BY id"),
              (std::vector<std::string>{"2 won 12 15 61500", "0 stopped 0 1 800"}));
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT passage || ' ' || chars || ' ' || correct || ' ' || missed || ' '"
                                            " || wrong || ' ' || limit_minutes || ' ' || ifnull(seconds_used, 'none')"
                                            " FROM article_reports ORDER BY id"),
              (std::vector<std::string>{"3 120 80 30 10 1 60", "4 120 80 30 10 0 none"}));
}

// Records wait in the queue until a batch is full, the oldest has waited long enough, a query or flush
// asks, or the history closes; switched off, nothing is recorded.
TEST_F(Recording, WhenTheQueueReachesTheFile) {
    const QString file = dir.filePath(QStringLiteral("queue.sqlite"));
    History::Options options;
    options.batchSize = 10;
    options.writeWithinMs = 600000;  // never, in this test
    History history(options);
    ASSERT_EQ(history.open(file), HistoryFault::None);
    session.setRecorder(&history);
    session.chooseList(&basic, 1);
    for (int i = 0; i < 9; ++i) session.grade("Z");
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 0);
    session.grade("A");  // the tenth: a full batch
    QElapsedTimer waited;
    waited.start();
    while (history_test::sqlCount(file, "answers") < 10 && waited.elapsed() < 10000) QThread::msleep(5);
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 10);

    session.nextQuestion();
    session.grade("B");
    EXPECT_EQ(history.mostMissed(5).size(), 1);  // a query writes the queue first
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 11);

    history.setRecording(false);
    session.grade("B");
    history.recordQuizGame({1, QuizResult::Lost, 3, 9, 20000});
    history.setRecording(true);
    session.nextQuestion();
    session.giveUp();
    history.close();
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 12);
    EXPECT_EQ(history_test::sqlCount(file, "quiz_games"), 0);

    // A record that waited long enough is written without being asked.
    options.writeWithinMs = 50;
    History idle(options);
    ASSERT_EQ(idle.open(file), HistoryFault::None);
    session.setRecorder(&idle);
    session.nextQuestion();
    session.grade("C");
    waited.restart();
    while (history_test::sqlCount(file, "answers") < 13 && waited.elapsed() < 10000) QThread::msleep(5);
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 13);
    session.setRecorder(nullptr);
}
