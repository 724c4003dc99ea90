// SPDX-License-Identifier: GPL-3.0-or-later
// The code-taking exercise's rules without a window: choosing a list, the flow in order and at
// random, grading and the record of first misses, giving up, the end of a list, the review, the
// way back to the first exercise, the time limit's countdown and the score figures.
#include "core/Big5.h"
#include "core/ExerciseSession.h"
#include "core/Random.h"
#include "data/Lists.h"
#include "data/Messages.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Step = ExerciseSession::Step;

// Whether a text is one of the lines of a kind (praises, consolations).
bool isOneOf(const QList<QByteArray>& lines, const QString& text) { return lines.contains(big5::encode(text)); }

std::string str(const QString& s) { return s.toStdString(); }

// An item as a list line gives it: the character, then the code, in Big5.
ExItem itemOf(const char* utf8) { return itemOfBig5Line(B5(utf8)); }

ExList listOf(std::initializer_list<const char*> items) {
    ExList l;
    for (const char* it : items) l.append(itemOf(it));
    return l;
}

class Session : public ::testing::Test {
protected:
    ExerciseSession s;
    ExList basic;   // 日A 月B ... 卜Y, the first exercise
    ExList record;  // what the classroom's record window keeps
    int countdownStarts = 0;
    int countdownStops = 0;

    void SetUp() override {
        RandomSource::shared().seed(1);
        basic.items = itemsOfBig5Lines(builtinList(1));
        QObject::connect(&s, &ExerciseSession::missedItem, [this](const ExItem& item) { record.append(item); });
        QObject::connect(&s, &ExerciseSession::countdownStarted, [this] { ++countdownStarts; });
        QObject::connect(&s, &ExerciseSession::countdownStopped, [this] { ++countdownStops; });
        s.chooseList(&basic);
        s.beginExercise(false);
    }

    ExerciseSession::Grade answer(const char* typed) { return s.grade(QString::fromLatin1(typed)); }
    QString charOf() const { return s.questionChar(); }
};

}  // namespace

// --- choosing a list ---------------------------------------------------------------------------

TEST_F(Session, ChoosingAListStartsANewTestOnItsFirstQuestion) {
    for (const auto& e : catalogue()) {
        if (e.list == 18) continue;
        SCOPED_TRACE(e.name);
        // A test under way: counts, a miss, and a countdown tick that copied the count.
        s.startTimeLimit(5);
        answer("A");
        s.nextQuestion();
        answer("X");
        s.giveUp();
        s.tick();
        const int doneAtTick = s.doneAtTick();
        ASSERT_GT(doneAtTick, 0);
        answer("X");
        ASSERT_TRUE(s.missed());

        ExList list;
        list.items = itemsOfBig5Lines(builtinList(e.list));
        const Step step = s.chooseList(&list);
        EXPECT_EQ(s.activeList(), &list);
        EXPECT_EQ(s.currentList().count(), e.count);
        EXPECT_EQ(step.kind, Step::InOrder);
        EXPECT_EQ(step.number, 1);
        EXPECT_EQ(s.questionIndex(), 0);
        EXPECT_EQ(s.questionChar(), list.items.first().character);
        EXPECT_EQ(s.rightCount() + s.doneCount() + s.giveUpCount(), 0);
        EXPECT_FALSE(s.missed());
        EXPECT_EQ(s.doneAtTick(), doneAtTick);  // only a time limit clears it
        const ExerciseSession::Lines opening = s.beginExercise(false);
        EXPECT_EQ(str(opening.first), str(QStringLiteral("這個練習有%1題，").arg(e.count)));
        EXPECT_EQ(str(opening.second), "可以開始練習，亦可按時鐘設定時限。");
        s.chooseList(&basic);
    }
}

TEST_F(Session, ChoosingInRandomModeDrawsTheFirstQuestion) {
    ExList list;
    list.items = itemsOfBig5Lines(builtinList(8));  // 35 items
    s.setRandomMode(true);
    std::set<int> drawn;
    for (int i = 0; i < 500; ++i) {
        const Step step = s.chooseList(&list);
        EXPECT_EQ(step.kind, Step::AtRandom);
        drawn.insert(s.questionIndex());
    }
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 33);  // never the last
    EXPECT_EQ(str(s.beginExercise(false).first), "你已設定隨機出題，任何時間均可停止。");
}

TEST_F(Session, BeginningAnExerciseEndsTheTimeLimit) {
    s.startTimeLimit(5);
    s.tick();
    ASSERT_TRUE(s.countdownRunning());
    const int stops = countdownStops;
    s.chooseList(&basic);
    EXPECT_TRUE(s.countdownRunning());  // the choice's second half ends it
    s.beginExercise(false);
    EXPECT_FALSE(s.countdownRunning());
    EXPECT_EQ(countdownStops, stops + 1);
    EXPECT_FALSE(s.timedTest());
    EXPECT_EQ(s.timeLimit(), 0);
    EXPECT_EQ(s.timeUsed(), 0);
}

// The list that can never be finished switches random mode on, and says so after whichever first
// line the mode gave; in order, its first question is still the file's first item.
TEST_F(Session, TheUnfinishableListSwitchesRandomModeOn) {
    struct Case {
        bool randomBefore;
        bool alwaysRandom;
        const char* first;
        bool randomAfter;
        int switches;
    };
    const Case cases[] = {
        {false, false, "這個練習有3題，", false, 0},
        {true, false, "你已設定隨機出題，任何時間均可停止。", true, 0},
        {false, true, "這個練習有3題，  自動進入隨機模式！", true, 1},
        {true, true, "你已設定隨機出題，任何時間均可停止。  自動進入隨機模式！", true, 0},
    };
    ExList fromFile = listOf({"日A", "月B", "金C"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        s.setRandomMode(c.randomBefore);
        int switches = 0;
        const auto counting =
            QObject::connect(&s, &ExerciseSession::randomModeChanged, [&](bool on) { switches += on ? 1 : 100; });
        const Step step = s.chooseList(&fromFile);
        EXPECT_EQ(str(s.beginExercise(c.alwaysRandom).first), c.first);
        QObject::disconnect(counting);
        EXPECT_EQ(s.randomMode(), c.randomAfter);
        EXPECT_EQ(switches, c.switches);
        if (!c.randomBefore) {
            EXPECT_EQ(step.kind, Step::InOrder);
            EXPECT_EQ(s.questionIndex(), 0);
        }
    }
}

// --- grading and the record --------------------------------------------------------------------

TEST_F(Session, RightAtTheFirstTryIsPraisedAndCounted) {
    const auto g = answer("A");
    EXPECT_TRUE(g.right);
    EXPECT_EQ(s.rightCount(), 1);
    EXPECT_EQ(s.doneCount(), 1);
    EXPECT_TRUE(isOneOf(praises(false), g.lines.first)) << str(g.lines.first);
    EXPECT_TRUE(g.lines.second.isEmpty());
    EXPECT_TRUE(record.items.isEmpty());
}

TEST_F(Session, MissesAreRecordedOnceAndRightAfterThemCountsOnlyAsDone) {
    std::set<QString> second;
    for (const char* wrong : {"B", "C", "D"}) {
        const auto g = answer(wrong);
        EXPECT_FALSE(g.right);
        EXPECT_EQ(str(g.lines.first), "單碼字，再試試吧！") << wrong;
        second.insert(g.lines.second);
    }
    EXPECT_TRUE(s.missed());
    EXPECT_EQ(record.items, QList<ExItem>{itemOf("日A")});
    for (const QString& l : second) EXPECT_TRUE(isOneOf(consolations(), l)) << str(l);
    const auto g = answer("A");
    EXPECT_TRUE(g.right);
    EXPECT_EQ(s.rightCount(), 0);
    EXPECT_EQ(s.doneCount(), 1);
    EXPECT_TRUE(isOneOf(praises(true), g.lines.first)) << str(g.lines.first);
}

TEST_F(Session, WrongAnswerLinesAndTheWholeItemRecorded) {
    struct Case {
        ExItem item;
        const char* typed;
        QString first;
    };
    const Case cases[] = {
        {itemOf("棘DBDB"), "DBDA", QStringLiteral("四碼字，只差尾碼，再試試吧！")},
        {itemOf("乓OMI   "), "OMIA", QStringLiteral("這個字只有三個碼，再試試吧。")},
        {itemOf("乓OMI   "), "", QStringLiteral("三碼字，沒有一碼答對，太令人失望了！")},
        // A question with no code says what to do instead of the table's filler line.
        {ExItem(), "A", QStringLiteral("這題沒有字碼，直接按Enter吧！")},
        // A list file may hold a code of more than five letters: a line of its own.
        {itemOf("字QQQQQQ"), "QQQQQ", QStringLiteral("這個字的碼超過五個，看看答案提示吧！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ExList one;
        one.append(c.item);
        record.clear();
        s.chooseList(&one);
        const auto g = answer(c.typed);
        EXPECT_FALSE(g.right);
        EXPECT_EQ(str(g.lines.first), str(c.first));
        EXPECT_EQ(record.items, QList<ExItem>{c.item});  // the whole item
    }
    EXPECT_EQ(str(ExerciseSession::greeting().first), "同學，請選擇你想做的練習。");
    EXPECT_EQ(str(ExerciseSession::greeting().second), "並切換掉任何中文輸入模式。");
}

TEST_F(Session, AnItemWithNoCodeIsAnsweredByAnEmptyBox) {
    ExList list;
    list.items = itemsOfBig5Lines(builtinList(14));  // 動腦筋拆字練習 ends with two empty items
    s.chooseList(&list);
    for (int i = 0; i < 180; ++i) s.nextQuestion();
    ASSERT_EQ(s.questionIndex(), 180);
    EXPECT_TRUE(s.questionChar().isEmpty());
    EXPECT_TRUE(answer("").right);
    EXPECT_EQ(s.rightCount(), 1);
    EXPECT_TRUE(s.rightCode().isEmpty());
}

TEST_F(Session, GradingAgainDuringThePauseIsAWrongAnswer) {
    answer("A");
    const auto g = answer("");  // the box was cleared by the right answer
    EXPECT_FALSE(g.right);
    EXPECT_EQ(s.rightCount(), 1);
    EXPECT_EQ(s.doneCount(), 1);
    EXPECT_TRUE(s.missed());
    EXPECT_EQ(record.count(), 1);
}

// --- giving up ---------------------------------------------------------------------------------

TEST_F(Session, GivingUpCountsAndRecordsUnlessAlreadyMissed) {
    struct Case {
        const char* name;
        const char* before;  // answer given first, or null
        int times;
        int giveUps, done, right, recorded;
        bool missed;
    };
    const Case cases[] = {
        {"once", nullptr, 1, 1, 1, 0, 1, false},
        {"twice in one pause", nullptr, 2, 2, 2, 0, 2, false},
        {"after a miss", "B", 1, 1, 1, 0, 1, true},
        {"after a miss, twice", "B", 2, 2, 2, 0, 1, true},
        {"in the pause after a right answer", "A", 1, 1, 2, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        s.chooseList(&basic);
        if (c.before) answer(c.before);
        for (int i = 0; i < c.times; ++i) s.giveUp();
        EXPECT_EQ(s.giveUpCount(), c.giveUps);
        EXPECT_EQ(s.doneCount(), c.done);
        EXPECT_EQ(s.rightCount(), c.right);
        EXPECT_EQ(record.count(), c.recorded);
        EXPECT_EQ(s.missed(), c.missed);
        const Step next = s.nextQuestion();
        EXPECT_EQ(s.questionIndex(), 1);
        EXPECT_FALSE(s.missed());
        EXPECT_EQ(next.number, c.done + 1);
    }
}

// --- the next question -------------------------------------------------------------------------

TEST_F(Session, InOrderTheNumberCountsTheQuestionsFinished) {
    answer("A");
    Step step = s.nextQuestion();
    EXPECT_EQ(s.questionIndex(), 1);
    EXPECT_EQ(str(charOf()), "月");
    EXPECT_EQ(step.kind, Step::InOrder);
    EXPECT_EQ(step.number, 2);
    answer("X");
    s.giveUp();
    step = s.nextQuestion();
    EXPECT_EQ(s.questionIndex(), 2);
    EXPECT_FALSE(s.missed());
    EXPECT_EQ(step.number, 3);
    // A time limit set in the middle clears the counts: numbering starts again, the place stays.
    s.startTimeLimit(5);
    step = s.nextQuestion();
    EXPECT_EQ(s.questionIndex(), 3);
    EXPECT_EQ(step.number, 1);
}

TEST_F(Session, RandomModeNeverAsksTheLastItemAndOrderGoesOnFromTheLastDrawn) {
    s.nextQuestion();
    s.nextQuestion();
    ASSERT_EQ(s.questionIndex(), 2);
    s.setRandomMode(true);
    EXPECT_EQ(s.questionIndex(), 2);  // the current question stays
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const Step step = s.nextQuestion();
        ASSERT_EQ(step.kind, Step::AtRandom);
        ASSERT_TRUE(s.questionIndex() >= 0 && s.questionIndex() <= 22) << s.questionIndex();
        seen.insert(s.questionIndex());
    }
    EXPECT_EQ(seen.size(), 23u);
    s.setRandomMode(false);
    const int last = s.questionIndex();
    s.nextQuestion();
    EXPECT_EQ(s.questionIndex(), last + 1);
    // Two items: only the first is ever drawn; one item: that one.
    ExList two = listOf({"日A", "月B"});
    ExList one = listOf({"日A"});
    s.setRandomMode(true);
    for (ExList* l : {&two, &one}) {
        s.chooseList(l);
        for (int i = 0; i < 50; ++i) {
            s.nextQuestion();
            EXPECT_EQ(s.questionIndex(), 0);
        }
    }
}

// The questions come from the program's one generator, in the order the classroom drew them.
TEST_F(Session, TheSameSeedAsksTheSameQuestions) {
    s.setRandomMode(true);
    RandomSource::shared().seed(42);
    std::vector<int> asked;
    s.chooseList(&basic);
    asked.push_back(s.questionIndex());
    for (int i = 0; i < 30; ++i) {
        s.nextQuestion();
        asked.push_back(s.questionIndex());
    }
    RandomSource::shared().seed(42);
    std::vector<int> drawn;
    for (int i = 0; i < 31; ++i) drawn.push_back(RandomSource::shared().below(basic.count() - 1));
    EXPECT_EQ(asked, drawn);
}

// Past the last item in order, the score sheet may be offered (the counts and the miss are still
// those of the last question), then the list starts again with the counts kept and the countdown
// stopped; this comes also when the last question was given up.
TEST_F(Session, TheEndOfAListOffersTheScoreThenStartsAgain) {
    for (bool missFirst : {false, true}) {
        SCOPED_TRACE(missFirst ? "missed, then given up" : "given up");
        s.chooseList(&basic);
        s.beginExercise(false);
        s.startTimeLimit(3);
        Step step;
        for (int i = 0; i < 23; ++i) step = s.nextQuestion();
        ASSERT_EQ(str(charOf()), "卜");  // the last item
        EXPECT_EQ(step.number, 1);
        if (missFirst) answer("X");
        s.giveUp();
        int offers = 0;
        ExerciseSession::ScoreFigures atEnd;
        bool runningAtEnd = false;
        const auto offer = QObject::connect(&s, &ExerciseSession::listFinished, [&] {
            ++offers;
            atEnd = s.score();
            runningAtEnd = s.countdownRunning();
        });
        step = s.nextQuestion();
        QObject::disconnect(offer);
        EXPECT_EQ(offers, 1);
        EXPECT_EQ(atEnd.tried, missFirst ? 2 : 1);
        EXPECT_TRUE(runningAtEnd);
        EXPECT_EQ(step.kind, Step::Restarted);
        EXPECT_EQ(step.number, 2);  // one question finished in this test: the next is the second
        EXPECT_EQ(s.questionIndex(), 0);
        EXPECT_EQ(str(charOf()), "日");
        EXPECT_FALSE(s.missed());
        EXPECT_FALSE(s.countdownRunning());
        EXPECT_TRUE(s.timedTest());
        EXPECT_EQ(s.doneCount(), 1);
        EXPECT_EQ(s.giveUpCount(), 1);
    }
}

// Which operation resets which part of the state.
TEST_F(Session, WhatClearsWhat) {
    enum Op { Choose, Review, Next, StartLimit, StopLimit, ReturnToFirst };
    struct Case {
        const char* name;
        Op op;
        int index;  // -1: unchanged
        bool countsCleared, doneAtTickCleared, missedCleared, timingEnded;
    };
    const Case cases[] = {
        {"exercise chosen", Choose, 0, true, false, true, true},
        {"review started", Review, 0, true, false, true, true},
        {"next question", Next, 4, false, false, true, false},
        {"time limit set", StartLimit, -1, true, true, true, false},
        {"time limit stopped", StopLimit, -1, true, true, true, true},
        {"back to the first exercise", ReturnToFirst, 0, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        s.chooseList(&basic);
        s.beginExercise(false);
        s.startTimeLimit(5);
        answer("A");
        s.nextQuestion();
        s.giveUp();
        s.nextQuestion();
        s.tick();
        s.tick();
        s.nextQuestion();
        answer("X");
        ASSERT_EQ(s.questionIndex(), 3);
        ASSERT_TRUE(s.missed());
        ASSERT_EQ(s.doneAtTick(), 2);
        switch (c.op) {
        case Choose:
            s.chooseList(&basic);
            s.beginExercise(false);
            break;
        case Review:
            ASSERT_TRUE(s.startReview(&record));
            s.beginExercise(false);
            break;
        case Next: s.nextQuestion(); break;
        case StartLimit: s.startTimeLimit(7); break;
        case StopLimit: s.stopTimeLimit(); break;
        case ReturnToFirst: s.returnTo(&basic); break;
        }
        EXPECT_EQ(s.questionIndex(), c.index < 0 ? 3 : c.index);
        EXPECT_EQ(s.rightCount(), c.countsCleared ? 0 : 1);
        EXPECT_EQ(s.giveUpCount(), c.countsCleared ? 0 : 1);
        EXPECT_EQ(s.doneCount(), c.countsCleared ? 0 : 2);
        EXPECT_EQ(s.doneAtTick(), c.doneAtTickCleared ? 0 : 2);
        EXPECT_EQ(s.missed(), !c.missedCleared);
        EXPECT_EQ(s.timedTest(), !c.timingEnded);
        EXPECT_EQ(s.timeLimit(), c.timingEnded ? 0 : c.op == StartLimit ? 7 : 5);
        EXPECT_EQ(s.timeUsed(), c.timingEnded || c.op == StartLimit ? 0 : 2);
        EXPECT_EQ(s.countdownRunning(), !c.timingEnded);
    }
}

// --- the review and the way back -----------------------------------------------------------------

TEST_F(Session, TheReviewRunsOverTheRecordAsItGrows) {
    EXPECT_FALSE(s.startReview(&record));
    EXPECT_EQ(s.activeList(), &basic);
    answer("B");  // 日 missed
    s.giveUp();   // already recorded
    s.nextQuestion();
    s.giveUp();  // 月 given up
    ASSERT_EQ(record.count(), 2);
    const auto step = s.startReview(&record);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->kind, Step::InOrder);
    EXPECT_EQ(step->number, 1);
    EXPECT_EQ(s.activeList(), &record);  // the record itself, not a copy
    EXPECT_EQ(str(charOf()), "日");
    EXPECT_EQ(s.doneCount(), 0);
    answer("C");
    EXPECT_EQ(record.count(), 3);
    EXPECT_EQ(record.items.last(), itemOf("日A"));
    answer("A");
    s.nextQuestion();
    EXPECT_EQ(str(charOf()), "月");
    answer("B");
    s.nextQuestion();
    EXPECT_EQ(str(charOf()), "日");  // the entry added during the review
    EXPECT_EQ(s.questionIndex(), 2);
}

TEST_F(Session, AReviewAtRandomStartsWithTheFirstOfOneOrTwoEntries) {
    for (auto items : {QList<ExItem>{itemOf("銷CFB"), itemOf("林DD")}, QList<ExItem>{itemOf("銷CFB")}}) {
        record.items = items;
        s.setRandomMode(true);
        for (int i = 0; i < 20; ++i) {
            const auto step = s.startReview(&record);
            ASSERT_TRUE(step);
            EXPECT_EQ(step->kind, Step::AtRandom);
            EXPECT_EQ(s.questionIndex(), 0);
        }
        s.setRandomMode(false);
        const auto step = s.startReview(&record);
        EXPECT_EQ(step->kind, Step::InOrder);
        EXPECT_EQ(step->number, 1);
    }
}

// After the record is cleared, the first exercise's first question is asked again; the counts,
// random mode and a running time limit stay.
TEST_F(Session, ClearingTheRecordGoesBackToTheFirstExercise) {
    ExList special;
    special.items = itemsOfBig5Lines(builtinList(11));
    s.chooseList(&special);
    answer("X");
    s.giveUp();
    s.nextQuestion();
    answer("X");
    ASSERT_TRUE(s.startReview(&record));
    s.startTimeLimit(4);
    answer("Q");
    s.giveUp();
    s.setRandomMode(true);
    record.clear();
    s.returnTo(&basic);
    EXPECT_EQ(s.activeList(), &basic);
    EXPECT_EQ(s.questionIndex(), 0);
    EXPECT_FALSE(s.missed());
    EXPECT_EQ(str(charOf()), "日");
    EXPECT_EQ(s.giveUpCount(), 1);
    EXPECT_TRUE(s.randomMode());
    EXPECT_TRUE(s.countdownRunning());
    EXPECT_TRUE(answer("A").right);
    EXPECT_EQ(s.doneCount(), 2);
    EXPECT_EQ(s.rightCount(), 1);
}

TEST_F(Session, AListThatGoesAwayIsAskedFromNoMore) {
    ExList other = listOf({"月B"});
    s.forget(&other);
    EXPECT_EQ(s.activeList(), &basic);
    s.forget(&basic);
    EXPECT_EQ(s.activeList(), nullptr);
    EXPECT_EQ(s.currentList().count(), 0);
    EXPECT_TRUE(s.currentItem().isEmpty());
    EXPECT_TRUE(answer("").right);  // nothing to ask: an empty code
}

// --- time limit and score ------------------------------------------------------------------------

TEST_F(Session, SettingAndStoppingATimeLimitStartTheCountsAfresh) {
    struct Case {
        const char* name;
        int minutes;  // 0: stop
        bool timed, running;
        int limit;
    };
    const Case cases[] = {
        {"500 minutes", 500, true, true, 500},
        {"again while counting", 5, true, true, 5},
        {"stopped", 0, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.chooseList(&basic);
        s.startTimeLimit(5);
        s.tick();
        answer("A");
        ASSERT_EQ(s.doneCount(), 1);
        ASSERT_EQ(s.timeUsed(), 1);
        const int starts = countdownStarts, stops = countdownStops;
        if (c.minutes)
            s.startTimeLimit(c.minutes);
        else
            s.stopTimeLimit();
        EXPECT_EQ(s.timedTest(), c.timed);
        EXPECT_EQ(s.timeLimit(), c.limit);
        EXPECT_EQ(s.countdownRunning(), c.running);
        EXPECT_EQ(countdownStarts - starts, c.running ? 1 : 0);  // a new limit counts from zero
        EXPECT_EQ(countdownStops - stops, c.running ? 0 : 1);
        EXPECT_EQ(s.timeUsed(), 0);
        EXPECT_EQ(s.doneCount() + s.rightCount() + s.giveUpCount() + s.doneAtTick(), 0);
        EXPECT_FALSE(s.missed());
        EXPECT_EQ(s.questionIndex(), 0);
    }
}

// The sheet opened at the time-up compares the counts with those of the tick before: a question
// finished in the last second makes it an overtime test.
TEST_F(Session, AOneMinuteLimitRunsOutAtTheSixtyFirstTick) {
    for (bool answerInLastSecond : {false, true}) {
        SCOPED_TRACE(answerInLastSecond ? "answered in the last second" : "nothing in the last second");
        s.chooseList(&basic);
        s.startTimeLimit(1);
        answer("A");
        EXPECT_EQ(str(s.tick()), "0分59秒");
        QString left;
        for (int i = 2; i <= 60; ++i) left = s.tick();
        EXPECT_EQ(str(left), "0分0秒");
        if (answerInLastSecond) {
            s.nextQuestion();
            answer("B");
        }
        int timeUps = 0;
        ExerciseSession::ScoreFigures atTimeUp;
        bool runningAtTimeUp = true;
        const auto sheet = QObject::connect(&s, &ExerciseSession::timeUp, [&] {
            ++timeUps;
            atTimeUp = s.score();
            runningAtTimeUp = s.countdownRunning();
        });
        EXPECT_TRUE(s.tick().isNull());
        QObject::disconnect(sheet);
        EXPECT_EQ(timeUps, 1);
        EXPECT_FALSE(runningAtTimeUp);
        EXPECT_TRUE(s.timedTest());
        EXPECT_EQ(s.doneAtTick(), s.doneCount());  // copied after the sheet
        if (answerInLastSecond) {
            EXPECT_FALSE(atTimeUp.timed);
            EXPECT_EQ(str(atTimeUp.timeText), "超時測驗");
        } else {
            EXPECT_TRUE(atTimeUp.timed);
            EXPECT_EQ(str(atTimeUp.timeText), "1分0秒");
            EXPECT_EQ(str(atTimeUp.speedText), "    1.0000");
        }
    }
}

TEST_F(Session, ScoreOfAnUntimedTest) {
    answer("A");
    s.nextQuestion();
    answer("X");
    answer("B");
    s.nextQuestion();
    s.giveUp();
    const auto f = s.score();
    EXPECT_TRUE(f.any);
    EXPECT_EQ(f.tried, 3);
    EXPECT_EQ(f.right, 1);
    EXPECT_EQ(f.givenUp, 1);
    EXPECT_EQ(f.hitRate, 33);
    EXPECT_EQ(f.giveUpRate, 33);
    EXPECT_EQ(str(f.timeText), "沒有設定時限");
    EXPECT_FALSE(f.timed);
    EXPECT_TRUE(f.speedText.isEmpty());
}

TEST_F(Session, ScoreWithNothingFinished) {
    EXPECT_FALSE(s.score().any);
    answer("B");  // the current question counts once missed
    const auto f = s.score();
    EXPECT_TRUE(f.any);
    EXPECT_EQ(f.tried, 1);
    EXPECT_EQ(f.hitRate, 0);
    EXPECT_EQ(f.giveUpRate, 0);
}

// A sheet looked at during a timed test shows the time so far and the speed; the countdown then
// stops for good, and answers finished after that make an overtime test.
TEST_F(Session, ScoreDuringATimedTestAndAfterIt) {
    s.startTimeLimit(10);
    answer("A");
    s.nextQuestion();
    answer("B");
    for (int i = 0; i < 16; ++i) s.tick();
    auto f = s.score();
    EXPECT_TRUE(f.timed);
    EXPECT_EQ(str(f.timeText), "0分16秒");
    EXPECT_EQ(str(f.speedText), "    7.5000");
    s.stopCountdown();
    EXPECT_TRUE(s.score().timed);  // nothing finished since the last tick
    s.nextQuestion();
    answer("C");
    f = s.score();
    EXPECT_FALSE(f.timed);
    EXPECT_EQ(str(f.timeText), "超時測驗");
    EXPECT_TRUE(f.speedText.isEmpty());
}

TEST_F(Session, ScoreBeforeTheFirstTickGivesNoSpeed) {
    s.startTimeLimit(1);
    answer("A");
    const auto f = s.score();
    EXPECT_TRUE(f.timed);
    EXPECT_EQ(str(f.timeText), "0分0秒");
    EXPECT_TRUE(f.speedText.isEmpty());
}
