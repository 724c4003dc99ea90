// SPDX-License-Identifier: GPL-3.0-or-later
// The auxiliary-shape quiz's window-free rules: the answer key, the draw pool, the shark's growth.
#include "core/DrawPool.h"
#include "data/AuxKey.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <random>
#include <set>

TEST(AuxKey, HoldsTheHundredLettersInOrder) {
    const QByteArray& key = auxKey();
    ASSERT_EQ(key.size(), 100);
    // Runs by picture number: first, last and letter of each run.
    struct Run {
        int first, last;
        char letter;
    };
    const Run runs[] = {{1, 2, 'A'},   {3, 6, 'B'},   {7, 9, 'C'},   {10, 12, 'D'}, {13, 16, 'E'}, {17, 19, 'F'},
                        {20, 21, 'G'}, {22, 23, 'H'}, {24, 27, 'I'}, {28, 28, 'H'}, {29, 30, 'J'}, {31, 33, 'K'},
                        {34, 37, 'L'}, {38, 41, 'M'}, {42, 47, 'N'}, {48, 53, 'O'}, {54, 61, 'P'}, {62, 65, 'Q'},
                        {66, 66, 'R'}, {67, 73, 'S'}, {74, 79, 'T'}, {80, 82, 'U'}, {83, 86, 'V'}, {87, 88, 'W'},
                        {89, 92, 'Y'}, {93, 94, 'V'}, {95, 95, 'T'}, {96, 96, 'S'}, {97, 97, 'P'}, {98, 98, 'G'},
                        {99, 99, 'O'}, {100, 100, 'J'}};
    int covered = 0;
    for (const Run& r : runs)
        for (int n = r.first; n <= r.last; ++n, ++covered) EXPECT_EQ(auxKeyLetter(n), r.letter) << "picture " << n;
    EXPECT_EQ(covered, 100);
    std::set<char> letters(key.begin(), key.end());
    EXPECT_EQ(letters.size(), 24u);
    EXPECT_EQ(letters.count('X'), 0u);
    EXPECT_EQ(letters.count('Z'), 0u);
    EXPECT_EQ(auxKeyLetter(0), '\0');
    EXPECT_EQ(auxKeyLetter(101), '\0');
}

TEST(DrawPool, StartsFullAndDrawsEachPictureOnce) {
    DrawPool pool;
    EXPECT_EQ(pool.flags(), QByteArray(100, '1'));
    std::mt19937 gen(7);
    auto random = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    std::set<int> seen;
    for (int k = 1; k <= 100; ++k) {
        const int p = pool.draw(random);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 100);
        EXPECT_TRUE(seen.insert(p).second) << "picture " << p << " drawn twice";
        EXPECT_FALSE(pool.isFree(p));
        EXPECT_EQ(pool.freeCount(), 100 - k);
        EXPECT_EQ(pool.flags().at(p - 1), '0');
    }
    EXPECT_EQ(pool.flags(), QByteArray(100, '0'));
}

TEST(DrawPool, AnEmptyPoolIsRefilledForTheNextDraw) {
    DrawPool pool;
    int next = 0;
    auto inOrder = [&](int) { return next++ % 100; };
    for (int k = 0; k < 100; ++k) pool.draw(inOrder);
    ASSERT_EQ(pool.freeCount(), 0);
    // The 101st draw finds every picture available again and takes one of them.
    const int p = pool.draw(inOrder);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(pool.freeCount(), 99);
    EXPECT_FALSE(pool.isFree(1));
}

TEST(DrawPool, RedrawsUntilAFreePictureComesUp) {
    DrawPool pool;
    auto always = [](int) { return 4; };
    EXPECT_EQ(pool.draw(always), 5);
    // 5 is taken now: a scripted generator that offers 5 twice and then 9 gives 9.
    int calls = 0;
    auto script = [&](int n) {
        EXPECT_EQ(n, 100);
        return ++calls < 3 ? 4 : 8;
    };
    EXPECT_EQ(pool.draw(script), 9);
    EXPECT_EQ(calls, 3);
    pool.refill();
    EXPECT_EQ(pool.freeCount(), 100);
}

TEST(SharkGrowth, ThreePercentRoundedToNearestTiesToEven) {
    struct Case {
        int side, grown;
    };
    // 129*1.03 = 132.87, 72*1.03 = 74.16, 50*1.03 = 51.5 (tie: even 52), 150*1.03 = 154.5 (even 154),
    // 133*1.03 = 136.99.
    const Case cases[] = {{129, 133}, {72, 74}, {50, 52}, {150, 154}, {133, 137}, {0, 0}, {1, 1}};
    for (const Case& c : cases) EXPECT_EQ(grownSide(c.side), c.grown) << c.side;
    // The caller's rounding mode does not change the rule, and is left as it was.
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(grownSide(72), 74);
    EXPECT_EQ(grownSide(50), 52);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}
