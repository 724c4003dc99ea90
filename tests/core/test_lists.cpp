// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in lists and the message table, against the catalogue and the Cangjie database.
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/ExerciseLists.h"
#include "core/Grading.h"
#include "data/Lists.h"
#include "data/Messages.h"
#include "tests/core/CangjieCodes.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QHash>
#include <QMap>
#include <QSet>

TEST(Lists, EveryListHoldsTheCatalogueCount) {
    int builtIn = 0;
    for (const auto& e : catalogue()) {
        if (e.list == exercise_id::kEndless) continue;
        EXPECT_EQ(builtinList(e.list).size(), e.count) << e.name;
        ++builtIn;
    }
    EXPECT_EQ(builtIn, 17);
    EXPECT_EQ(catalogue().size(), 18);
    EXPECT_EQ(listFor(Selector::Basic, 0), exercise_id::kBasicShapes);
    EXPECT_EQ(listFor(Selector::Advanced, 12), exercise_id::kEndless);
    EXPECT_EQ(listFor(Selector::Advanced, 13), 0);
}

// The exercise data of a run: every catalogue list by its number, the endless one empty until
// read, and the record, which says each change so the window that shows it can follow.
TEST(Lists, ExerciseListsHoldTheCatalogueAndTheRecord) {
    ExerciseLists lists;
    for (const auto& e : catalogue()) EXPECT_EQ(lists.list(e.list).count(), e.count) << e.name;
    EXPECT_EQ(&lists.first(), &lists.list(exercise_id::kBasicShapes));
    EXPECT_TRUE(lists.isEndless(&lists.endless()));
    EXPECT_FALSE(lists.isEndless(&lists.first()));
    EXPECT_FALSE(lists.isEndless(nullptr));
    // A number outside the catalogue gives its nearest list, never memory outside.
    EXPECT_EQ(&lists.list(0), &lists.first());
    EXPECT_EQ(&lists.list(exercise_id::kWeak), &lists.endless());

    int changes = 0;
    QObject::connect(&lists, &ExerciseLists::recordChanged, [&] { ++changes; });
    const ExItem sun = lists.first().item(0);
    const ExItem moon = lists.first().item(1);
    lists.addMissed(sun);
    lists.addMissed(moon);
    lists.addMissed(sun);  // missed again: kept again
    EXPECT_EQ(lists.record().items, (QList<ExItem>{sun, moon, sun}));
    EXPECT_EQ(&lists.reviewList(), &lists.record());
    EXPECT_EQ(changes, 3);
    lists.clearRecord();
    EXPECT_EQ(lists.record().count(), 0);
    EXPECT_EQ(changes, 4);
    // The built-in lists are untouched by the record.
    EXPECT_EQ(lists.first().count(), 24);
}

TEST(Lists, ItemsKeepTheirTrailingBlanksAndEmptyItems) {
    struct Case {
        int list;
        int index;
        const char* item;
    };
    const Case cases[] = {
        {9, 41, "瀛EYRN "}, {10, 12, "優OMBE "}, {10, 13, "擾QMBE "}, {10, 18, "岳OMU "},
        {10, 19, "乒OMH  "}, {10, 20, "乓OMI   "}, {14, 180, ""},     {14, 181, ""},
        {1, 0, "日A"},       {1, 23, "卜Y"},      {9, 20, "鬨LNTC"}, {9, 23, "鬨LNTC"},
    };
    for (const auto& c : cases) EXPECT_EQ(builtinList(c.list).at(c.index), B5(c.item)) << c.list << "/" << c.index;
    // No other item carries blanks.
    int withBlanks = 0;
    for (int n = 1; n <= 17; ++n)
        for (const auto& it : builtinList(n))
            if (it.endsWith(' ')) ++withBlanks;
    EXPECT_EQ(withBlanks, 6);
}

TEST(Lists, EveryItemIsACharacterAndACodeOfLettersAToY) {
    for (int n = 1; n <= 17; ++n) {
        for (const auto& it : builtinList(n)) {
            if (it.isEmpty()) continue;
            const QByteArray code = rightCodeOf(it);
            EXPECT_TRUE(code.size() >= 1 && code.size() <= 5) << n;
            for (char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Y') << n;
            EXPECT_EQ(big5::decode(itemChar(it)).size(), 1) << n;
        }
    }
}

TEST(Lists, FirstMixedExerciseHasTheRightShape) {
    const auto& items = builtinList(15);
    ASSERT_EQ(items.size(), 50);
    QMap<int, int> byLength;
    QSet<QByteArray> chars;
    for (const auto& it : items) {
        byLength[int(rightCodeOf(it).size())]++;
        chars.insert(itemChar(it));
    }
    EXPECT_EQ(byLength.value(2), 7);
    EXPECT_EQ(byLength.value(3), 17);
    EXPECT_EQ(byLength.value(4), 21);
    EXPECT_EQ(byLength.value(5), 5);
    EXPECT_EQ(chars.size(), 50);
}

TEST(Lists, CodesAgreeWithTheCangjieDatabase) {
    const auto& codes = cangjieCodes();
    ASSERT_GT(codes.size(), 10000);
    int disagree = 0;
    for (int n = 1; n <= 17; ++n) {
        for (const auto& it : builtinList(n)) {
            if (it.isEmpty()) continue;
            const bool ok = codes.value(big5::decode(itemChar(it))).contains(QString::fromLatin1(rightCodeOf(it)));
            if (n == 15) EXPECT_TRUE(ok) << big5::decode(it).toStdString();
            if (!ok) ++disagree;
        }
    }
    // One classic item of the handwriting list (筑HMNJ) follows an older code on purpose.
    EXPECT_EQ(disagree, 1);
}

TEST(Messages, TableHas69LinesInBig5WithItsPlaceholders) {
    EXPECT_EQ(messageCount(), 69);
    struct Case {
        int line;
        const char* text;
    };
    const Case cases[] = {
        {0, "同學，請選擇你想做的練習。"}, {1, "並切換掉任何中文輸入模式。"}, {2, "lines 2"},
        {5, "真有水準， 請答下一題。"},     {22, "Lines 22"},                 {33, "三碼字，沒有一碼答對，太令人失望了！"},
        {38, "四碼字，只差尾碼，再試試吧！"}, {51, "我只會告訴你，這是一個五碼字。"}, {63, "lines 63"},
        {66, "這個字只有三個碼，再試試吧。"}, {68, "這個字只有五個碼，再試試吧。"},
    };
    for (const auto& c : cases) EXPECT_EQ(messageLine(c.line), B5(c.text)) << c.line;
    for (int i = 0; i < 69; ++i) EXPECT_FALSE(messageLine(i).contains('?')) << i;  // all encode
    EXPECT_TRUE(messageLine(69).isEmpty());
    EXPECT_TRUE(messageLine(-1).isEmpty());
}

// What the classroom asks for by meaning is the table's own wording: how many lines of each
// kind, and their words where the kind has one line.
TEST(Messages, EachMeaningHasItsLines) {
    auto text = [](const QByteArray& line) { return big5::decode(line).toStdString(); };
    EXPECT_EQ(text(greeting()), "同學，請選擇你想做的練習。");
    EXPECT_EQ(text(greetingFollowUp()), "並切換掉任何中文輸入模式。");
    const QList<QByteArray> first = praises(false), after = praises(true), sorry = consolations();
    EXPECT_EQ(first.size(), 8);
    EXPECT_EQ(after.size(), 8);
    EXPECT_EQ(sorry.size(), 10);
    EXPECT_EQ(text(first.first()), "真厲害，請答下一題。");
    EXPECT_EQ(text(first.last()), "簡直前無古人，後無來者，再來一題。");
    EXPECT_EQ(text(after.first()), "答對了，再試一題。");
    EXPECT_EQ(text(after.last()), "稍見水準，再試一題看看。");
    EXPECT_EQ(text(sorry.first()), "人生不如意事十常八九。");
    EXPECT_EQ(text(sorry.last()), "相信是不小心打錯了答案吧。");
    for (const QList<QByteArray>& kind : {first, after, sorry})
        for (const QByteArray& line : kind) EXPECT_FALSE(line.toLower().startsWith("lines")) << text(line);
    EXPECT_EQ(text(tooManyLettersLine(1)), "這個字只有一個碼，再試試吧。");
    EXPECT_EQ(text(tooManyLettersLine(4)), "這個字只有四個碼，再試試吧。");
    EXPECT_TRUE(tooManyLettersLine(0).isEmpty());
    EXPECT_TRUE(tooManyLettersLine(6).isEmpty());
    EXPECT_EQ(text(rightPositionsLine(1, 0)), "單碼字，再試試吧！");
    EXPECT_EQ(text(rightPositionsLine(4, 0b0111)), "四碼字，只差尾碼，再試試吧！");
    EXPECT_EQ(text(rightPositionsLine(5, 0)), "我只會告訴你，這是一個五碼字。");
    EXPECT_TRUE(rightPositionsLine(6, 0).isEmpty());
}

// Digests of the lists and the message table as published for teachers, taken from the Big5
// bytes with an independent tool: any changed byte (a lost blank, a wrong code) shows here.
TEST(Golden, ListsAndMessagesMatchTheirPublishedBytes) {
    QCryptographicHash lists(QCryptographicHash::Sha256);
    for (int n = 1; n <= 17; ++n) {
        if (n == 15) continue;  // the first mixed exercise is this classroom's own
        lists.addData(builtinList(n).join('\n') + "\n#\n");
    }
    EXPECT_EQ(lists.result().toHex(), "08f3cf9d3092323c2a763d74a88790a1b57e6bd7a66d7d84511d0d52265929c2");

    QList<QByteArray> lines;
    for (int i = 0; i < messageCount(); ++i) lines.append(messageLine(i));
    EXPECT_EQ(QCryptographicHash::hash(lines.join('\n'), QCryptographicHash::Sha256).toHex(),
              "d1b803907e0c10f75eea4ef5ccbcfc211f05493fb01be4b93cece0a99570101a");
}
