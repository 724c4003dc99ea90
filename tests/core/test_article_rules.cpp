// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Article.h"
#include "core/Big5.h"
#include "data/Passages.h"

#include <gtest/gtest.h>

#include <Qt>

TEST(ArticleKeys, VirtualKeyCodesAndWhichOnesSplit) {
    struct Case {
        int qtKey;
        int vkey;
        bool splits;
    };
    const Case cases[] = {
        {Qt::Key_Space, 32, true},     {Qt::Key_A, 65, true},        {Qt::Key_Z, 90, true},
        {Qt::Key_0, 48, true},         {Qt::Key_9, 57, true},        {Qt::Key_Comma, 186, true},
        {Qt::Key_F1, 112, true},       {Qt::Key_Backspace, 8, false}, {Qt::Key_Tab, 9, false},
        {Qt::Key_Backtab, 9, false},   {Qt::Key_Return, 13, false},  {Qt::Key_Shift, 16, false},
        {Qt::Key_Left, 37, false},     {Qt::Key_Down, 40, false},    {Qt::Key_Delete, 46, false},
        {Qt::Key_unknown, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyOf(c.qtKey), c.vkey) << c.qtKey;
        EXPECT_EQ(keySplitsCell(virtualKeyOf(c.qtKey)), c.splits) << c.qtKey;
    }
    EXPECT_FALSE(keySplitsCell(47));
    EXPECT_TRUE(keySplitsCell(48));
}

TEST(ArticleKeys, SplitKeepsOneCharacterAndHandsOnTheRest) {
    struct Case {
        const char* text;
        bool split;
        const char* keep;
        const char* rest;
    };
    const Case cases[] = {
        {"", false, "", ""},
        {"你", false, "你", ""},
        {"ab", false, "ab", ""},
        {"你好", true, "你", "好"},
        {"你好嗎", true, "你", "好嗎"},
        {"a你", true, "a", "你"},       // never half a character
        {"ab你", true, "ab", "你"},
        {"abc", true, "ab", "c"},
        // Characters Big5 lacks (offered by the cangjie3 table) each take a cell of their own.
        {"咗兹", true, "咗", "兹"},
        {"咗", false, "咗", ""},
        {"你咗", true, "你", "咗"},
        {"咗你", true, "咗", "你"},
        {"a咗", true, "a", "咗"},
        {"咗a", true, "咗", "a"},
        {"😀😀", true, "😀", "😀"},  // a surrogate pair is one character
        {"a😀", true, "a", "😀"},
        {"𠀋你", true, "𠀋", "你"},
    };
    for (const Case& c : cases) {
        const CellSplit s = splitCell(QString::fromUtf8(c.text));
        EXPECT_EQ(s.split, c.split) << c.text;
        EXPECT_EQ(s.keep, QString::fromUtf8(c.keep)) << c.text;
        EXPECT_EQ(s.rest, QString::fromUtf8(c.rest)) << c.text;
    }
}

// Malformed text (lone surrogates, as a broken input method might commit) is split too, and
// never between the two halves of a pair.
TEST(ArticleKeys, SplitNeverCutsASurrogatePair) {
    const char16_t hi = 0xD83D, lo = 0xDE00;  // 😀
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string keep;
    };
    const Case cases[] = {
        {"lone high, then a pair", {hi, hi, lo}, {hi}},
        {"lone low, then a pair", {lo, hi, lo}, {lo}},
        {"pair, then lone high", {hi, lo, hi}, {hi, lo}},
        {"ASCII, then a pair", {u'a', hi, lo}, {u'a'}},
        {"two ASCII, then a pair", {u'a', u'b', hi, lo}, {u'a', u'b'}},
        {"ASCII, then a lone low", {u'a', lo}, {u'a'}},
        {"lone low and lone high", {lo, hi}, {lo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromStdU16String(c.text);
        const CellSplit s = splitCell(text);
        EXPECT_TRUE(s.split);
        EXPECT_EQ(s.keep, QString::fromStdU16String(c.keep));
        EXPECT_EQ(s.keep + s.rest, text);
        EXPECT_FALSE(s.keep.back().isHighSurrogate() && s.rest.front().isLowSurrogate());
    }
    // Splitting on and on leaves one character per cell and loses nothing.
    const QString text = QString::fromStdU16String({lo, hi, lo, hi, u'a', 0x4F60, hi, lo, lo});
    QStringList cells;
    QString rest = text;
    for (CellSplit s = splitCell(rest); ; s = splitCell(rest)) {
        cells << s.keep;
        rest = s.rest;
        if (!s.split) break;
    }
    EXPECT_EQ(cells.join(QString()), text);
    EXPECT_EQ(cells.size(), 7);
}

namespace {
ByteGrid passageOf(const QStringList& rows) {
    ByteGrid g(20, 8);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g.set(c, r, big5::encode(rows[r].mid(c, 1)));
    return g;
}
}  // namespace

TEST(ArticleCompare, CountsRightMissedWrongAndSkipsEmptyPassageCells) {
    const ByteGrid passage = passageOf({QStringLiteral("青山橫北郭"), QStringLiteral("白水")});
    struct Typed {
        int col, row;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Typed> typed;
        int right, missed, wrong;
        std::vector<QPoint> wrongCells;
    };
    const Case cases[] = {
        {"nothing typed", {}, 0, 7, 0, {}},
        {"all right", {{0, 0, "青"}, {1, 0, "山"}, {2, 0, "橫"}, {3, 0, "北"}, {4, 0, "郭"}, {0, 1, "白"}, {1, 1, "水"}},
         7, 0, 0, {}},
        // Wrong cells come column by column, so (0,1) precedes (1,0).
        {"mixed", {{0, 0, "青"}, {1, 0, "土"}, {0, 1, "百"}, {4, 0, "郭"}}, 2, 3, 2, {QPoint(0, 1), QPoint(1, 0)}},
        {"typed where the passage is empty", {{5, 0, "多"}, {2, 1, "餘"}, {19, 6, "字"}}, 0, 7, 0, {}},
        {"two characters in one cell are wrong", {{0, 0, "青山"}}, 0, 6, 1, {QPoint(0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteGrid typed(20, 7);
        for (const Typed& t : c.typed) typed.set(t.col, t.row, B5(t.text));
        const GridScore g = compareGrids(passage, typed);
        EXPECT_EQ(g.total, 7);
        EXPECT_EQ(g.right, c.right);
        EXPECT_EQ(g.missed, c.missed);
        EXPECT_EQ(g.wrong, c.wrong);
        EXPECT_EQ(g.wrongCells, QList<QPoint>(c.wrongCells.begin(), c.wrongCells.end()));
    }
}

TEST(ArticleCompare, TheEighthPassageRowIsNotCompared) {
    ByteGrid passage(20, 8);
    passage.set(3, 7, B5("字"));
    passage.set(3, 6, B5("文"));
    const GridScore g = compareGrids(passage, ByteGrid(20, 7));
    EXPECT_EQ(g.total, 1);
    EXPECT_EQ(g.missed, 1);
}

TEST(ArticleReport, SpeedTextAndComments) {
    struct Case {
        int right, seconds;
        const char* text;
        int line;
    };
    const Case cases[] = {
        {0, 0, "0", 1},          // no second counted yet: no division
        {45, 0, "0", 1},
        {45, 60, " 45.00", 6},
        {4, 60, "  4.00", 1},    // exactly 4
        {5, 60, "  5.00", 2},
        {8, 60, "  8.00", 2},
        {9, 60, "  9.00", 3},
        {12, 60, " 12.00", 3},
        {13, 60, " 13.00", 4},
        {20, 60, " 20.00", 4},
        {21, 60, " 21.00", 5},
        {40, 60, " 40.00", 5},
        {41, 60, " 41.00", 6},
        {80, 60, " 80.00", 6},   // exactly 80
        {161, 120, " 80.50", 7}, // 80.5
        {61, 120, " 30.50", 5},
        {1, 3, " 20.00", 4},
        {125, 7, "1071.43", 7},  // wider than six: never cut
    };
    for (const Case& c : cases) {
        const double speed = typingSpeed(c.right, c.seconds);
        EXPECT_EQ(speedText(speed, c.seconds), QString::fromUtf8(c.text)) << c.right << "/" << c.seconds;
        EXPECT_EQ(speedCommentLine(speed), c.line) << c.right << "/" << c.seconds;
    }
    EXPECT_EQ(speedCommentLine(80.5), 7);
    EXPECT_EQ(speedCommentLine(4.0), 1);
    EXPECT_EQ(speedCommentLine(4.01), 2);
}

TEST(ArticleReport, TooManyWrongCharacters) {
    EXPECT_EQ(wrongCommentLine(0), -1);
    EXPECT_EQ(wrongCommentLine(6), -1);
    EXPECT_EQ(wrongCommentLine(7), 11);
    EXPECT_EQ(wrongCommentLine(140), 11);
}

TEST(ArticleLayout, EachExerciseFillsItsRows) {
    struct Case {
        int exercise;
        const char* title;  // nullptr where only its form is fixed
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, "送友人    李白", {12, 12, 12, 12}},
        {2, "節錄於本軟體試版輔助說明", {20, 20, 20, 20, 20, 4}},
        {3, nullptr, {20, 20, 20, 20, 20, 11, 0, 0}},
        {4, "節錄於教育統籌委員會第六號報告書", {20, 20, 20, 20, 20, 20, 5, 0}},
        {5, "哥林多前書第十四章4-7節", {12, 16, 15, 13, 12, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exercise);
        const PassageSpan span = passageSpan(c.exercise);
        const PassageLayout p = layOutPassage(span.first, span.lines, 20);
        EXPECT_EQ(p.title, c.title ? QString::fromUtf8(c.title) : big5::decode(passageLine(span.first)));
        ASSERT_EQ(int(p.rows.size()), int(c.rows.size()));
        for (int r = 0; r < int(c.rows.size()); ++r) {
            EXPECT_EQ(int(p.rows[r].size()), c.rows[r]) << "row " << r;
            // One character a cell, in the order of the line.
            EXPECT_EQ(p.rows[r].join(QString()), big5::decode(passageLine(span.first + 2 + r)));
            for (const QString& cell : p.rows[r]) EXPECT_EQ(cell.size(), 1);
        }
    }
}

TEST(ArticleLayout, RowsAreCutAtTheGridsWidthAndOddBytesMakeNoCell) {
    // Passage 2's full rows are 20 characters: a narrower grid takes their first ones.
    const PassageSpan span = passageSpan(2);
    const PassageLayout narrow = layOutPassage(span.first, span.lines, 7);
    ASSERT_EQ(narrow.rows.size(), 6);
    EXPECT_EQ(narrow.rows[0].size(), 7);
    EXPECT_EQ(narrow.rows[5].size(), 4);
    EXPECT_EQ(narrow.rows[0].join(QString()), big5::decode(passageLine(span.first + 2).left(14)));
    // The title alone: no body lines.
    const PassageLayout titleOnly = layOutPassage(span.first, 2, 20);
    EXPECT_EQ(titleOnly.title, QString::fromUtf8("節錄於本軟體試版輔助說明"));
    EXPECT_TRUE(titleOnly.rows.isEmpty());
    // Lines past the passages are empty rows.
    const PassageLayout beyond = layOutPassage(44, 5, 20);
    ASSERT_EQ(beyond.rows.size(), 3);
    EXPECT_EQ(beyond.rows[0].size(), 20);
    EXPECT_TRUE(beyond.rows[1].isEmpty() && beyond.rows[2].isEmpty());
}

TEST(ArticleLayout, TheCellAfterGoesOnAlongTheRowThenDown) {
    struct Case {
        QPoint from;
        std::optional<QPoint> to;
    };
    const Case cases[] = {
        {{0, 0}, QPoint(1, 0)},   {{18, 3}, QPoint(19, 3)}, {{19, 0}, QPoint(0, 1)},
        {{19, 5}, QPoint(0, 6)},  {{18, 6}, QPoint(19, 6)}, {{19, 6}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(cellAfter(c.from, 20, 7), c.to) << c.from.x() << "," << c.from.y();
}
