// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Big5.h"
#include "data/Comments.h"
#include "data/Passages.h"

#include <gtest/gtest.h>

namespace {
// Passages are numbered from 1 but their lines from 0. `first` is the title's line, and `lines`
// counts the title, the blank line after it and the body.
struct Shape {
    int number;
    int first;
    int lines;
    const char* title;            // exact title, or nullptr where only its form is fixed
    std::vector<int> bodyLengths; // characters per body line; 0 marks a blank line
    int total;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> s = {
        {1, 0, 6, nullptr, {12, 12, 12, 12}, 48},
        {2, 8, 8, "節錄於本軟體試版輔助說明", {20, 20, 20, 20, 20, 4}, 104},
        {3, 18, 10, nullptr, {20, 20, 20, 20, 20, 11, 0, 0}, 111},
        {4, 28, 10, "節錄於教育統籌委員會第六號報告書", {20, 20, 20, 20, 20, 20, 5, 0}, 125},
        {5, 39, 8, "哥林多前書第十四章4-7節", {12, 16, 15, 13, 12, 20}, 88},
    };
    return s;
}

// Only lead bytes are looked at, and an empty line passes, as blank body lines need. The cast
// matters where char is signed: a lead byte such as 0xA4 would otherwise be negative and compare
// below 0x81.
bool allDoubleByte(const QByteArray& b) {
    if (b.size() % 2 != 0) return false;
    for (qsizetype i = 0; i < b.size(); i += 2)
        if (uchar(b[i]) < 0x81) return false;  // a Big5 lead byte is 0x81 or above
    return true;
}
}  // namespace

TEST(Passages, HaveFortySevenLinesAndFiveSpans) {
    EXPECT_EQ(passageLineCount(), 47);
    // Lines run from 0 to 46, so 47 is the first one past the end. Numbers outside the range give
    // an empty line, and passage numbers outside 1 to 5 a span of no lines.
    EXPECT_TRUE(passageLine(47).isEmpty());
    EXPECT_TRUE(passageLine(-1).isEmpty());
    for (const Shape& s : shapes()) {
        EXPECT_EQ(passageSpan(s.number).first, s.first) << s.number;
        EXPECT_EQ(passageSpan(s.number).lines, s.lines) << s.number;
    }
    EXPECT_EQ(passageSpan(0).lines, 0);
    EXPECT_EQ(passageSpan(6).lines, 0);
}

TEST(Passages, EveryPassageHasItsShape) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.number);
        // The title and the blank line after it account for the 2. This is an ASSERT because the
        // line numbers worked out below rest on the table agreeing with itself.
        ASSERT_EQ(int(s.bodyLengths.size()), s.lines - 2);
        if (s.title) EXPECT_EQ(passageLine(s.first), B5(s.title));
        EXPECT_FALSE(passageLine(s.first).isEmpty());
        EXPECT_TRUE(passageLine(s.first + 1).isEmpty()) << "blank line after the title";
        int total = 0;
        for (int i = 0; i < int(s.bodyLengths.size()); ++i) {
            const QByteArray line = passageLine(s.first + 2 + i);
            SCOPED_TRACE(s.first + 2 + i);
            // Lengths are in characters and the stored line is in bytes, two for each: a line of
            // 20 characters must hold 40 bytes.
            EXPECT_EQ(line.size(), 2 * s.bodyLengths[i]);
            EXPECT_TRUE(allDoubleByte(line));
            const QString text = big5::decode(line);
            EXPECT_EQ(text.size(), s.bodyLengths[i]);
            EXPECT_TRUE(big5::encodable(text));
            // U+FFFD is the character decoders put in place of bytes they cannot read.
            EXPECT_FALSE(text.contains(QChar(0xFFFD)));
            total += int(text.size());
        }
        EXPECT_EQ(total, s.total);
    }
}

TEST(Passages, TitlesOfThePoemAndTheIntroduction) {
    const QString poem = big5::decode(passageLine(0));
    EXPECT_TRUE(poem.startsWith(QStringLiteral("送友人    ")));
    // Three characters of title, four spaces and two more characters that are not spaces.
    EXPECT_EQ(poem.size(), 3 + 4 + 2);
    EXPECT_FALSE(poem.right(2).contains(' '));
    const QString intro = big5::decode(passageLine(18));
    EXPECT_EQ(intro.size(), 12);
    EXPECT_TRUE(intro.endsWith(' '));
    EXPECT_FALSE(intro.left(11).contains(' '));
    for (int n : {0, 8, 18, 28, 39}) EXPECT_TRUE(big5::encodable(big5::decode(passageLine(n)))) << n;
}

TEST(Passages, BlankLinesBetweenPassages) {
    for (int n : {1, 6, 7, 9, 16, 17, 19, 26, 27, 29, 37, 38, 40}) EXPECT_TRUE(passageLine(n).isEmpty()) << n;
}

TEST(Passages, PoemVersesAreFiveCharactersClosedByPunctuation) {
    for (int n = 2; n <= 5; ++n) {
        const QString line = big5::decode(passageLine(n));
        // A line is 12 characters, two verses of five each followed by a mark, so the comma is at
        // index 5 and the full stop at 11.
        EXPECT_EQ(line.at(5), QChar(u'，')) << n;
        EXPECT_EQ(line.at(11), QChar(u'。')) << n;
    }
}

TEST(Comments, TwelveLinesWithTheChosenTexts) {
    EXPECT_EQ(commentCount(), 12);
    EXPECT_EQ(commentLine(1), B5("請認真一點，好嗎？"));
    EXPECT_EQ(commentLine(5), B5("這樣的成績，已經很不錯了。"));
    EXPECT_EQ(commentLine(6), B5("速度驚人，可喜可賀！"));
    EXPECT_EQ(commentLine(7), B5("速度已超過了人類的極限，"));
    EXPECT_EQ(commentLine(8), B5("你一定不是從頭輸入。"));
    EXPECT_EQ(commentLine(11), B5("錯字太多，小心取碼。"));
    EXPECT_TRUE(commentLine(12).isEmpty());
    // This also covers the lines whose wording is not fixed above: 0, 2, 3, 4, 9 and 10.
    for (int n = 0; n < 12; ++n) EXPECT_FALSE(commentLine(n).isEmpty()) << n;
    // 巳 (the sixth earthly branch) once stood where 已 (already) is meant.
    for (int n = 0; n < 12; ++n) EXPECT_FALSE(commentLine(n).contains(B5("巳"))) << n;
}
