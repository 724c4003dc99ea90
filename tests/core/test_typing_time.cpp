// SPDX-License-Identifier: GPL-3.0-or-later
// The article exercise's time limit and report figures without a window.
#include "core/Big5.h"
#include "core/TypingTime.h"
#include "data/Comments.h"

#include <gtest/gtest.h>

namespace {

QString comment(int n) { return big5::decode(commentLine(n)); }

const QString kNoTime = QString::fromUtf8("沒有計時");
const QString kTimeUp = QString::fromUtf8("時間夠了");

void setLimit(TypingTime& t, const char* text, bool ok = true) { t.apply(readTimeLimit(QString::fromUtf8(text), ok)); }

GridScore score(int total, int right, int missed, int wrong) {
    GridScore g;
    g.total = total;
    g.right = right;
    g.missed = missed;
    g.wrong = wrong;
    return g;
}

}  // namespace

TEST(TypingTime, StartsUntimed) {
    TypingTime t;
    EXPECT_FALSE(t.timed());
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.countdown(), kNoTime);
    EXPECT_EQ(t.secondsUsed(), 0);
    EXPECT_EQ(t.limitMinutes(), 0);
    EXPECT_EQ(TypingTime::noTimeText(), kNoTime);
    EXPECT_EQ(TypingTime::timeUpText(), kTimeUp);
}

// Every row starts from a 7-minute limit two ticks on ("6分59秒").
TEST(TypingTime, WhatAnEntryOfThePromptDoes) {
    struct Case {
        const char* text;
        bool ok;
        bool timed;
        int limit;
        const char* countdown;  // nullptr: still the running countdown
    };
    const Case cases[] = {
        {"500", true, true, 500, ""},
        {"501", true, true, 7, nullptr},
        {"200x", true, true, 7, nullptr},
        {"-5", true, true, 7, nullptr},
        {"  12", true, true, 12, ""},
        {"$1F", true, true, 31, ""},
        {"0", true, false, 0, "沒有計時"},
        {"abc", true, false, 0, "沒有計時"},  // refused, but reads as 0: stops
        {"0", false, true, 7, nullptr},       // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TypingTime t;
        setLimit(t, "7");
        t.tick();
        t.tick();
        ASSERT_EQ(t.countdown(), QString::fromUtf8("6分59秒"));
        setLimit(t, c.text, c.ok);
        EXPECT_EQ(t.timed(), c.timed);
        EXPECT_EQ(t.running(), c.timed);
        EXPECT_EQ(t.limitMinutes(), c.limit);
        if (c.countdown) {
            EXPECT_EQ(t.countdown(), QString::fromUtf8(c.countdown));
            EXPECT_EQ(t.secondsUsed(), 0);
        } else {
            EXPECT_EQ(t.countdown(), QString::fromUtf8("6分59秒"));
            EXPECT_EQ(t.secondsUsed(), 2);
        }
    }
}

TEST(TypingTime, AOneMinuteRunEndsWithATimedReport) {
    TypingTime t;
    setLimit(t, "1");
    EXPECT_TRUE(t.running());
    EXPECT_TRUE(t.countdown().isEmpty());
    EXPECT_FALSE(t.tick());
    EXPECT_EQ(t.countdown(), QString::fromUtf8("1分0秒"));  // shown before the second is counted
    EXPECT_EQ(t.secondsUsed(), 1);
    for (int i = 2; i <= 60; ++i) ASSERT_FALSE(t.tick()) << i;
    EXPECT_EQ(t.countdown(), QString::fromUtf8("0分1秒"));
    EXPECT_TRUE(t.tick());  // the 61st: time is up
    EXPECT_EQ(t.countdown(), kTimeUp);
    EXPECT_FALSE(t.running());
    EXPECT_TRUE(t.timed());
    EXPECT_EQ(t.secondsUsed(), 60);
    const ReportFigures f = t.report(score(48, 45, 3, 0));
    EXPECT_TRUE(f.timed);
    EXPECT_EQ(f.time, QString::fromUtf8("1分0秒"));
    EXPECT_EQ(f.right, "45");
    EXPECT_EQ(f.speed, " 45.00");
    EXPECT_EQ(f.speedComment, comment(6));
    // That report ended the run: the next one is untimed.
    EXPECT_EQ(t.countdown(), kNoTime);
    EXPECT_FALSE(t.timed());
    EXPECT_EQ(t.secondsUsed(), 0);
    EXPECT_FALSE(t.report(score(48, 45, 3, 0)).timed);
}

TEST(TypingTime, TimedReportFigures) {
    struct Case {
        const char* name;
        int right, wrong, seconds;
        const char* speed;
        QString first, second;
    };
    const Case cases[] = {
        {"6 wrong", 20, 6, 60, " 20.00", comment(4), QString()},
        {"7 wrong", 20, 7, 60, " 20.00", comment(4), comment(11)},
        {"speed 4", 4, 0, 60, "  4.00", comment(1), QString()},
        {"speed 80", 80, 0, 60, " 80.00", comment(6), QString()},
        // Over 80: the fastest comment with the line that completes its sentence.
        {"speed 80.67", 121, 0, 90, " 80.67", comment(7) + "\n" + comment(8), QString()},
        {"speed 30.5", 61, 0, 120, " 30.50", comment(5), QString()},
        {"before the first tick", 10, 0, 0, "0", comment(1), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypingTime t;
        setLimit(t, "5");
        for (int i = 0; i < c.seconds; ++i) t.tick();
        const ReportFigures f = t.report(score(125, c.right, 125 - c.right - c.wrong, c.wrong));
        EXPECT_EQ(f.passageChars, "125");
        EXPECT_EQ(f.right, QString::number(c.right));
        EXPECT_EQ(f.missed, QString::number(125 - c.right - c.wrong));
        EXPECT_EQ(f.wrong, QString::number(c.wrong));
        EXPECT_TRUE(f.timed);
        EXPECT_EQ(f.speed, QString::fromUtf8(c.speed));
        EXPECT_EQ(f.speedComment, c.first);
        EXPECT_EQ(f.secondComment, c.second);
        EXPECT_EQ(f.time, QString::fromUtf8("%1分%2秒").arg(c.seconds / 60).arg(c.seconds % 60));
        // A report while counting does not stop the countdown.
        EXPECT_TRUE(t.running());
        EXPECT_TRUE(t.timed());
        EXPECT_EQ(t.secondsUsed(), c.seconds);
    }
}

TEST(TypingTime, UntimedReport) {
    TypingTime t;
    const ReportFigures f = t.report(score(48, 0, 48, 0));
    EXPECT_EQ(f.passageChars, "48");
    EXPECT_EQ(f.right, "0");
    EXPECT_EQ(f.missed, "48");
    EXPECT_EQ(f.wrong, "0");
    EXPECT_FALSE(f.timed);
    EXPECT_EQ(f.time, kNoTime);
    EXPECT_TRUE(f.speed.isEmpty());
    EXPECT_TRUE(f.speedComment.isEmpty());
    EXPECT_EQ(f.secondComment, QString::fromUtf8("沒有計時，不能評定你的速度。"));
    // Many wrong characters do not bring their comment into an untimed report.
    EXPECT_EQ(t.report(score(48, 0, 0, 48)).secondComment, QString::fromUtf8("沒有計時，不能評定你的速度。"));
}

// Closing the window stops the clock; a new window resets the run but keeps the limit entered.
TEST(TypingTime, StopAndResetKeepTheLimit) {
    TypingTime t;
    setLimit(t, "3");
    t.tick();
    t.stop();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.countdown(), kNoTime);
    EXPECT_TRUE(t.timed());  // left behind for a report made before the window goes
    EXPECT_TRUE(t.report(score(1, 1, 0, 0)).timed);
    t.reset();
    EXPECT_FALSE(t.timed());
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.secondsUsed(), 0);
    EXPECT_EQ(t.countdown(), kNoTime);
    EXPECT_EQ(t.limitMinutes(), 3);
    // A tick with no limit set in the new window counts down from the one kept.
    EXPECT_FALSE(t.tick());
    EXPECT_EQ(t.countdown(), QString::fromUtf8("3分0秒"));
    // With a limit of 0 nothing is ever up: the count runs on below zero.
    TypingTime none;
    EXPECT_FALSE(none.tick());
    EXPECT_EQ(none.countdown(), QString::fromUtf8("0分0秒"));
    EXPECT_FALSE(none.tick());
    EXPECT_EQ(none.countdown(), QString::fromUtf8("0分-1秒"));
}

// A report made at time-up ends the run only while the countdown shows it.
TEST(TypingTime, OnlyAReportAtTimeUpEndsTheRun) {
    TypingTime t;
    setLimit(t, "1");
    for (int i = 0; i <= 60; ++i) t.tick();
    ASSERT_EQ(t.countdown(), kTimeUp);
    setLimit(t, "2");  // a new limit before the report
    EXPECT_TRUE(t.report(score(1, 0, 1, 0)).timed);
    EXPECT_TRUE(t.timed());
    EXPECT_TRUE(t.running());
}
