// SPDX-License-Identifier: GPL-3.0-or-later
// The auxiliary-shape race without a window: levels, places, ticks, hits, the net, skips, and
// who wins in which order. Places are those of the quiz's design (sea 545 wide).
#include "core/ShapeRace.h"
#include "data/AuxKey.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

const QRect kBlue(430, 196, 91, 27);
const QRect kRed(430, 262, 95, 33);
const QRect kShark(392, 5, 129, 72);
// Where a game puts them: 20 pixels in from the right edge of 545, the shark at the top.
const QRect kBlueStart(434, 196, 91, 27);
const QRect kRedStart(430, 262, 95, 33);
const QRect kSharkStart(396, 0, 129, 72);

// A race with a seeded generator, so every run draws the same pictures.
struct Race {
    std::mt19937 gen{20240};
    ShapeRace race{RaceField{545, kBlue, kRed, kShark},
                   [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }};
    ShapeRace* operator->() { return &race; }
};

ShapeRace::Answer answerRight(ShapeRace& r) { return r.answer(r.answerLetter()); }

QString letterOf(int picture) { return QString(QChar::fromLatin1(auxKeyLetter(picture))); }

}  // namespace

TEST(ShapeRace, BeforeTheFirstGameNothingRuns) {
    Race r;
    EXPECT_EQ(r->blueSurfer(), kBlue);
    EXPECT_EQ(r->redSurfer(), kRed);
    EXPECT_EQ(r->shark(), kShark);
    EXPECT_FALSE(r->opponentRunning());
    EXPECT_FALSE(r->sharkRunning());
    EXPECT_FALSE(r->netDown());
    EXPECT_EQ(r->picture(), 0);
    EXPECT_EQ(r->questionCount(), 0);
    EXPECT_EQ(r->pool().freeCount(), 100);
}

TEST(ShapeRace, ANewGameStartsAtTheLevelChosen) {
    struct Case {
        int level;
        int opponentMs, sharkMs, step, net;
    };
    const Case cases[] = {{0, 500, 600, 10, 15}, {1, 200, 500, 10, 15}, {2, 100, 300, 12, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Race r;
        r->newGame(c.level);
        EXPECT_EQ(r->opponentInterval(), c.opponentMs);
        EXPECT_EQ(r->sharkInterval(), c.sharkMs);
        EXPECT_EQ(r->step(), c.step);
        EXPECT_EQ(r->netCount(), c.net);
        EXPECT_EQ(r->blueSurfer(), kBlueStart);
        EXPECT_EQ(r->redSurfer(), kRedStart);
        EXPECT_EQ(r->shark(), kSharkStart);
        EXPECT_FALSE(r->netDown());
        EXPECT_TRUE(r->opponentRunning() && r->sharkRunning());
        EXPECT_EQ(r->hits(), 0);
        EXPECT_EQ(r->questionCount(), 1);
        EXPECT_EQ(r->pool().freeCount(), 99);
        EXPECT_FALSE(r->pool().isFree(r->picture()));
        EXPECT_EQ(r->answerLetter(), letterOf(r->picture()));
    }
    // An index that is no level keeps the one in force.
    Race r;
    r->newGame(2);
    EXPECT_FALSE(r->chooseLevel(3));
    EXPECT_FALSE(r->chooseLevel(-1));
    r->newGame(-1);
    EXPECT_EQ(r->step(), 12);
    EXPECT_EQ(r->netCount(), 20);
    EXPECT_EQ(r->opponentInterval(), 100);
    EXPECT_EQ(ShapeRace::level(3), nullptr);
}

TEST(ShapeRace, AnswersAreRightOnlyExactly) {
    Race r;
    r->newGame(0);
    const int picture = r->picture();
    const QString right = r->answerLetter();
    const QString other = right == "A" ? "B" : "A";
    for (const QString& typed : {QString(), other, right.toLower(), right + " "}) {
        const ShapeRace::Answer a = r->answer(typed);
        EXPECT_FALSE(a.right) << qPrintable(typed);
        EXPECT_FALSE(a.netFalls);
    }
    // A wrong answer keeps the question and moves nothing.
    EXPECT_EQ(r->picture(), picture);
    EXPECT_EQ(r->questionCount(), 1);
    EXPECT_EQ(r->blueSurfer(), kBlueStart);
    EXPECT_EQ(r->hits(), 0);
    const ShapeRace::Answer a = r->answer(right);
    EXPECT_TRUE(a.right);
    EXPECT_FALSE(a.netFalls);
    EXPECT_EQ(r->blueSurfer().x(), 424);
    EXPECT_EQ(r->blueSurfer().y(), 196);
    EXPECT_EQ(r->hits(), 1);
    EXPECT_EQ(r->questionCount(), 2);
    EXPECT_NE(r->picture(), picture);
    EXPECT_EQ(r->answerLetter(), letterOf(r->picture()));
}

TEST(ShapeRace, RightAnswersWinOnTheOpponentsNextTick) {
    struct Case {
        int level, needed, leftBeforeLast;
    };
    const Case cases[] = {{0, 44, 4}, {1, 44, 4}, {2, 37, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Race r;
        r->newGame(c.level);
        for (int i = 0; i < c.needed - 1; ++i) ASSERT_TRUE(answerRight(r.race).right);
        EXPECT_EQ(r->blueSurfer().x(), c.leftBeforeLast);
        EXPECT_EQ(r->opponentTick(), ShapeRace::Outcome::Racing);
        answerRight(r.race);
        EXPECT_LE(r->blueSurfer().x(), 0);
        EXPECT_EQ(r->hits(), c.needed);
        EXPECT_TRUE(r->opponentRunning());  // not before the tick
        EXPECT_EQ(r->opponentTick(), ShapeRace::Outcome::Won);
        EXPECT_FALSE(r->opponentRunning() || r->sharkRunning());
        // The next game, at the same level.
        r->newGame(c.level);
        EXPECT_EQ(r->blueSurfer(), kBlueStart);
        EXPECT_EQ(r->hits(), 0);
        EXPECT_TRUE(r->opponentRunning() && r->sharkRunning());
    }
}

TEST(ShapeRace, TheOpponentArrivesAfter430Ticks) {
    Race r;
    r->newGame(0);
    for (int i = 0; i < 429; ++i) ASSERT_EQ(r->opponentTick(), ShapeRace::Outcome::Racing) << i;
    EXPECT_EQ(r->redSurfer().x(), 1);
    EXPECT_EQ(r->opponentTick(), ShapeRace::Outcome::Lost);
    EXPECT_EQ(r->redSurfer().x(), 0);
    EXPECT_EQ(r->redSurfer().y(), 262);
    EXPECT_FALSE(r->opponentRunning() || r->sharkRunning());
    r->newGame(0);
    EXPECT_EQ(r->redSurfer(), kRedStart);
}

TEST(ShapeRace, TheSharkCatchesTheSurferOnItsTick125) {
    Race r;
    r->newGame(0);
    for (int i = 0; i < 124; ++i) ASSERT_EQ(r->sharkTick(), ShapeRace::Outcome::Racing) << i;
    EXPECT_EQ(r->shark(), QRect(272, 124, 129, 72));
    EXPECT_EQ(r->sharkTick(), ShapeRace::Outcome::Lost);
    EXPECT_EQ(r->shark(), QRect(434, 166, 129, 72));  // on the surfer, 30 px above its top
    EXPECT_EQ(r->redSurfer().x(), 0);
    EXPECT_EQ(r->blueSurfer(), kBlueStart);
    EXPECT_FALSE(r->opponentRunning() || r->sharkRunning());
    r->newGame(0);
    EXPECT_EQ(r->shark(), kSharkStart);
    EXPECT_EQ(r->redSurfer(), kRedStart);
}

TEST(ShapeRace, ALossAndAWinOnOneTickLose) {
    Race r;
    r->newGame(0);
    for (int i = 0; i < 429; ++i) r->opponentTick();
    for (int i = 0; i < 44; ++i) answerRight(r.race);
    EXPECT_LE(r->blueSurfer().x(), 0);
    EXPECT_EQ(r->redSurfer().x(), 1);
    EXPECT_EQ(r->opponentTick(), ShapeRace::Outcome::Lost);
}

TEST(ShapeRace, TheNetStopsTheShark) {
    Race r;
    r->newGame(0);
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(answerRight(r.race).netFalls) << i;
    EXPECT_FALSE(r->netDown());
    EXPECT_TRUE(r->sharkRunning());
    r->sharkTick();
    const ShapeRace::Answer fifteenth = answerRight(r.race);
    EXPECT_TRUE(fifteenth.right && fifteenth.netFalls);
    EXPECT_TRUE(r->netDown());
    EXPECT_FALSE(r->sharkRunning());
    EXPECT_TRUE(r->opponentRunning());
    const QRect held = r->shark();
    EXPECT_EQ(held, QRect(395, 1, 129, 72));
    // Skips go on drawing but no longer move the shark.
    const int picture = r->picture();
    r->skip();
    r->skip();
    EXPECT_EQ(r->shark(), held);
    EXPECT_EQ(r->questionCount(), 18);
    EXPECT_NE(r->picture(), picture);
    EXPECT_EQ(r->hits(), 15);
    EXPECT_EQ(r->blueSurfer().x(), 434 - 150);
    // Every right answer from then on is at or over the count: the net falls again.
    EXPECT_TRUE(answerRight(r.race).netFalls);
    r->newGame(0);
    EXPECT_FALSE(r->netDown());
}

TEST(ShapeRace, SkipsBringTheSharkCloserAndBigger) {
    Race r;
    r->newGame(0);
    const QRect expected[] = {{394, 2, 133, 74}, {392, 4, 137, 76}, {390, 6, 141, 78}};
    for (const QRect& e : expected) {
        const int drawn = r->questionCount();
        r->skip();
        EXPECT_EQ(r->shark(), e);
        EXPECT_EQ(r->questionCount(), drawn + 1);
    }
    EXPECT_EQ(r->hits(), 0);
    EXPECT_EQ(r->blueSurfer(), kBlueStart);
    // A bigger shark reaches the surfer sooner: its bottom is what counts.
    int ticks = 1;
    while (r->sharkTick() == ShapeRace::Outcome::Racing) ++ticks;
    EXPECT_EQ(ticks, 113);  // 6 + 78 + 113 > 196
    r->newGame(0);
    EXPECT_EQ(r->shark(), kSharkStart);  // its design size again
    // Before any game the shark's clock is still, so a skip only draws.
    Race fresh;
    fresh->skip();
    EXPECT_EQ(fresh->shark(), kShark);
    EXPECT_EQ(fresh->questionCount(), 1);
}

TEST(ShapeRace, NoPictureTwiceInOneGame) {
    Race r;
    r->newGame(0);
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        std::set<int> seen{r->picture()};
        for (int i = 1; i < 100; ++i) {
            if (i % 2) answerRight(r.race);
            else r->skip();
            EXPECT_TRUE(seen.insert(r->picture()).second) << "picture " << r->picture() << " came twice";
            EXPECT_EQ(r->answerLetter(), letterOf(r->picture()));
        }
        EXPECT_EQ(int(seen.size()), 100);
        EXPECT_EQ(r->pool().freeCount(), 0);
        EXPECT_EQ(r->questionCount(), 100);
        // The hundred-and-first draw of the same game refills the pool and goes on.
        r->skip();
        EXPECT_EQ(r->questionCount(), 101);
        EXPECT_EQ(r->pool().freeCount(), 99);
        EXPECT_GE(r->picture(), 1);
        EXPECT_LE(r->picture(), 100);
        // The next game starts with all 100 again.
        r->newGame(0);
        EXPECT_EQ(r->questionCount(), 1);
        EXPECT_EQ(r->pool().freeCount(), 99);
    }
}

TEST(ShapeRace, ALevelChosenMidGame) {
    Race r;
    r->newGame(0);
    for (int i = 0; i < 16; ++i) answerRight(r.race);
    EXPECT_TRUE(r->netDown());
    EXPECT_EQ(r->blueSurfer().x(), 434 - 160);
    EXPECT_TRUE(r->chooseLevel(2));
    EXPECT_EQ(r->opponentInterval(), 100);
    EXPECT_EQ(r->sharkInterval(), 300);
    EXPECT_EQ(r->step(), 12);
    EXPECT_EQ(r->netCount(), 20);
    EXPECT_TRUE(r->opponentRunning());
    EXPECT_FALSE(r->sharkRunning());  // the fallen net stays
    EXPECT_TRUE(r->netDown());
    const ShapeRace::Answer a = answerRight(r.race);  // 17 < 20: no new fall, the old net stays
    EXPECT_FALSE(a.netFalls);
    EXPECT_TRUE(r->netDown());
    EXPECT_EQ(r->blueSurfer().x(), 434 - 160 - 12);
    // Back to 初學 before a net: the new count decides at the next right answer.
    r->newGame(2);
    EXPECT_EQ(r->netCount(), 20);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(answerRight(r.race).netFalls);
    EXPECT_TRUE(r->chooseLevel(0));
    EXPECT_EQ(r->opponentInterval(), 500);
    EXPECT_FALSE(r->netDown());
    EXPECT_TRUE(r->sharkRunning());
    EXPECT_TRUE(answerRight(r.race).netFalls);  // 16 >= 15
    EXPECT_FALSE(r->sharkRunning());
}

TEST(ShapeRace, HaltStopsBothClocksAndKeepsThePlaces) {
    Race r;
    r->newGame(1);
    r->opponentTick();
    r->sharkTick();
    r->halt();
    EXPECT_FALSE(r->opponentRunning() || r->sharkRunning());
    EXPECT_EQ(r->redSurfer().x(), 429);
    EXPECT_EQ(r->shark(), QRect(395, 1, 129, 72));
    // With the shark's clock stopped a skip leaves it where it is.
    r->skip();
    EXPECT_EQ(r->shark(), QRect(395, 1, 129, 72));
}
