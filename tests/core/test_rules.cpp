// SPDX-License-Identifier: GPL-3.0-or-later
// Grading, feedback and time rules as tables of cases.
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "core/TimeRules.h"
#include "data/Messages.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// Checks the rules for taking a code out of a list item, turning letters into radicals, choosing
// feedback after an answer, drawing random numbers and reading the time limit. The table tests
// give one row per case and stream the input into the failure message; because every check is a
// non-fatal EXPECT, one bad row does not hide the rest. Item bytes and radicals are compared in
// Big5, while feedback lines are decoded first so that a mismatch can be read. The random tests
// use fixed seeds, so their draws repeat from run to run.
TEST(RightCode, TakesTheCodeFromTheThirdByte) {
    struct Case {
        QByteArray item;
        QByteArray code;
    };
    // The character in front takes two bytes in Big5, so the code starts at index 2. A blank right
    // at that index does not cut the code, but the next one does: "  AB" is cut to a single blank,
    // which is then trimmed away, while " AB" has no second blank and survives whole.
    const Case cases[] = {
        {B5("乓OMI   "), "OMI"},      // trailing blanks go
        {B5("日A"), "A"},
        {B5("棘DBDB"), "DBDB"},
        {B5("字AB CD"), "AB"},         // an inner blank cuts the code
        {B5("字A  B "), "A"},
        {B5("字 AB"), " AB"},          // a leading blank stays
        {B5("字   "), ""},             // blanks only
        {B5("字  AB"), ""},            // a leading blank, cut at the next one
        // only the blank is trimmed: other white space is a byte of the code
        {B5("大\t"), "\t"},
        {B5("大A\t"), "A\t"},
        {B5("大\f "), "\f"},
        {B5("大\tA B"), "\tA"},
        {B5("大\r"), "\r"},
        {B5("字"), ""},                // shorter than three bytes
        {QByteArray("A"), ""},
        {QByteArray(), ""},
    };
    // The items are Big5 bytes, so a failure prints them as hex, which also makes tabs and blanks
    // visible.
    for (const auto& c : cases) EXPECT_EQ(rightCodeOf(c.item), c.code) << c.item.toHex().constData();
}

TEST(Engtocj, LettersOfEitherCaseBecomeRadicals) {
    struct Case {
        QByteArray in;
        const char* out;
    };
    // Z has no radical and is dropped along with digits and blanks, without ending the conversion:
    // "aZb" gives the radicals of a and b side by side.
    const Case cases[] = {
        {"hqbu", "竹手月山"}, {"HQBU", "竹手月山"}, {"a", "日"}, {"Y", "卜"}, {"x", "難"},
        {"z", ""},           {"Z9 ", ""},          {"", ""},  {"aZb", "日月"},
    };
    for (const auto& c : cases) EXPECT_EQ(lettersToRadicals(c.in), B5(c.out)) << c.in.constData();
    // All 25 letters give two bytes each, all different.
    std::set<QByteArray> seen;
    // The loop stops at Y because Z has no radical. Two letters sharing one radical would leave
    // fewer than 25 entries in the set.
    for (char l = 'A'; l <= 'Y'; ++l) {
        EXPECT_EQ(radicalOf(l).size(), 2) << l;
        seen.insert(radicalOf(l));
    }
    EXPECT_EQ(seen.size(), 25u);
}

TEST(Feedback, FirstLineByPositionsThatMatch) {
    struct Case {
        QByteArray code;
        QByteArray typed;
        const char* line;
    };
    // The length of the code picks the group of lines, then the letters are compared place by
    // place. "T" against "PT" matches nothing, since T stands where P belongs, and "MOI" against
    // "OMI" matches only the last place. An answer longer than a code of up to five letters gets
    // the line about the number of letters, even when it begins with the whole code, as "PTX"
    // does.
    const Case cases[] = {
        // one letter
        {"A", "B", "單碼字，再試試吧！"}, {"A", "", "單碼字，再試試吧！"}, {"A", "AB", "這個字只有一個碼，再試試吧。"},
        // two letters
        {"PT", "PX", "兩碼字，首碼對了，再試試吧！"},
        {"PT", "XT", "兩碼字，尾碼對了，再試試吧！"},
        {"PT", "T", "兩碼字，沒有一碼答對，需要提示嗎？"},
        {"PT", "", "兩碼字，沒有一碼答對，需要提示嗎？"},
        {"PT", "PTX", "這個字只有兩個碼，再試試吧。"},
        // three letters
        {"OMI", "O", "三碼字，只有首碼對了，想想看！"},
        {"OMI", "XMX", "三碼字，只有第二碼對了，想想看！"},
        {"OMI", "MOI", "三碼字，只有尾碼對了，想想看！"},
        {"OMI", "OXI", "三碼字，首、尾碼對了，再試試吧！"},
        {"OMI", "OMX", "三碼字，首、二碼對了，再試試吧！"},
        {"OMI", "XMI", "三碼字，第二碼及尾碼對了，再試試吧！"},
        {"OMI", "", "三碼字，沒有一碼答對，太令人失望了！"},
        {"OMI", "OMIA", "這個字只有三個碼，再試試吧。"},
        // four letters: each pattern of the table
        {"DBDB", "XBDB", "四碼字，只差首碼，再試試吧！"},
        {"DBDB", "DXDB", "四碼字，只差第二碼，再試試吧！"},
        {"DBDB", "DBXB", "四碼字，只差第三碼，再試試吧！"},
        {"DBDB", "DBDA", "四碼字，只差尾碼，再試試吧！"},
        {"DBDB", "DBXX", "四碼字，首、二碼對了，再動動腦筋。"},
        {"DBDB", "DXDX", "四碼字，首、三碼對了，再動動腦筋。"},
        {"DBDB", "DXXB", "四碼字，首、尾碼對了，再動動腦筋。"},
        {"DBDB", "XBDX", "四碼字，第二、三碼對了，再動動腦筋。"},
        {"DBDB", "XBXB", "四碼字，二、尾碼對了，再動動腦筋。"},
        {"DBDB", "XXDB", "四碼字，三、尾碼對了，再動動腦筋。"},
        {"DBDB", "D", "四碼字，只對了首碼，到補習社進補吧！"},
        {"DBDB", "XB", "四碼字，只對第二碼，到補習社進補吧！"},
        {"DBDB", "XXD", "四碼字，只對第三碼，到補習社進補吧！"},
        {"DBDB", "XXXB", "四碼字，只對了尾碼，到補習社進補吧！"},
        {"DBDB", "", "四碼字，沒有一碼答對，太令人失望了！"},
        {"DBDB", "BDBD", "四碼字，沒有一碼答對，太令人失望了！"},
        {"DBDB", "DBDBD", "這個字只有四個碼，再試試吧。"},
        // five letters
        {"HXVYV", "HXVYX", "我只會告訴你，這是一個五碼字。"},
        {"HXVYV", "", "我只會告訴你，這是一個五碼字。"},
        {"HXVYV", "HXVYVV", "這個字只有五個碼，再試試吧。"},
        // an empty code: any answer is longer
        {"", "A", "這題沒有字碼，直接按Enter吧！"},
        // a "?" in the code is a letter like any other: missing positions never match it
        {"TQK?", "TQK", "四碼字，只差尾碼，再試試吧！"},
        {"TQK?", "", "四碼字，沒有一碼答對，太令人失望了！"},
        {"A?", "X", "兩碼字，沒有一碼答對，需要提示嗎？"},
        {"??", "", "兩碼字，沒有一碼答對，需要提示嗎？"},
        {"O?I", "O", "三碼字，只有首碼對了，想想看！"}, {"??" "?", "?", "三碼字，只有首碼對了，想想看！"},
        // codes longer than five letters, as a list file may hold
        {"ABCDEF", "ABCDE", "這個字的碼超過五個，看看答案提示吧！"},
        {"ABCDEF", "", "這個字的碼超過五個，看看答案提示吧！"},
        {"ABCDEF", "ABCDEX", "這個字的碼超過五個，看看答案提示吧！"},
        {"ABCDEFGHIJKLMN", "ABCDEFG", "這個字的碼超過五個，看看答案提示吧！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(big5::decode(wrongAnswerFirstLine(c.code, c.typed)), QString::fromUtf8(c.line))
            << c.code.constData() << " / " << c.typed.constData();
}

// Whatever the code and answer, the first line says something: no filler, nothing past the table.
TEST(Feedback, EveryCodeLengthReachesARealMessage) {
    // There is no Z here, so the answers made of Z below match no place. left() returns the whole
    // string when asked for more than its 21 letters, so this text must grow if kMaxItemBytes ever
    // exceeds 23, or the longest codes would go untested.
    const QByteArray letters = "HXVYVABCDEFGHIJKLMNOP";
    // Two bytes of an item belong to the character, which leaves kMaxItemBytes - 2 for the code.
    for (int n = 0; n <= kMaxItemBytes - 2; ++n) {
        const QByteArray code = letters.left(n);
        for (int t = 0; t <= 6; ++t) {
            // One answer matches the code in its first t places, the other in none. Going up to
            // six letters makes the Z answer too long for every code of up to five.
            for (const QByteArray& typed : {code.left(t), QByteArray(t, 'Z')}) {
                // When t reaches the code's length, code.left(t) is the code itself, a right
                // answer that has no wrong-answer line.
                if (typed == code) continue;
                const QByteArray text = wrongAnswerFirstLine(code, typed);
                EXPECT_FALSE(text.isEmpty()) << n << " / " << typed.constData();
                EXPECT_FALSE(text.toLower().startsWith("lines")) << n << " / " << typed.constData();
                // Searching the raw bytes is reliable: "?" is 0x3F, and the second byte of a Big5
                // character starts at 0x40, so half a character cannot match.
                EXPECT_FALSE(text.contains('?')) << n << " / " << typed.constData();
            }
        }
    }
    EXPECT_EQ(big5::decode(longCodeLine()), QStringLiteral("這個字的碼超過五個，看看答案提示吧！"));
    EXPECT_EQ(big5::decode(tooManyLettersLine(5)), QStringLiteral("這個字只有五個碼，再試試吧。"));
}

TEST(Feedback, LinesDrawnAtRandomStayInTheirRanges) {
    RandomSource random(7);
    std::set<QByteArray> second, praiseFirst, praiseAfter;
    // Comparing whole sets proves two things: no line came from outside its list, and each listed
    // line was drawn at least once. The second needs many rounds, so a much longer list may need
    // more than 2000.
    for (int i = 0; i < 2000; ++i) {
        // "OMIA" is one letter too long for "OMI", so the first line stays the same in every round
        // and only the consolation varies.
        const WrongAnswerLines lines = wrongAnswerLines("OMI", "OMIA", random);
        EXPECT_EQ(big5::decode(lines.first), QStringLiteral("這個字只有三個碼，再試試吧。"));
        second.insert(lines.consolation);
        praiseFirst.insert(praise(false, random));
        praiseAfter.insert(praise(true, random));
    }
    auto all = [](const QList<QByteArray>& lines) { return std::set<QByteArray>(lines.begin(), lines.end()); };
    EXPECT_EQ(second, all(consolations()));
    EXPECT_EQ(praiseFirst, all(praises(false)));
    EXPECT_EQ(praiseAfter, all(praises(true)));
}

TEST(RandomSource, CountMinusOneBoundNeverDrawsTheLastItem) {
    RandomSource random(11);
    std::set<int> drawn;
    // The bound is exclusive: below(23) gives 0 to 22, so index 23, the last of 24 items, never
    // comes up.
    for (int i = 0; i < 3000; ++i) drawn.insert(random.below(24 - 1));
    EXPECT_EQ(drawn.size(), 23u);
    EXPECT_EQ(*drawn.rbegin(), 22);
    // A bound of one or less gives 0 instead of failing. For an empty list that is still not a
    // valid index, so callers must check for emptiness themselves.
    for (int n : {1, 0, -1}) EXPECT_EQ(random.below(n), 0) << n;
}

// A seed makes a run repeat, for a source of a test's own and for the run's shared one alike.
TEST(RandomSource, TheSameSeedDrawsTheSameNumbers) {
    // The source is taken by reference, so the 50 draws advance the caller's own source.
    auto draw = [](RandomSource& r) {
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) v.push_back(r.below(1000));
        return v;
    };
    RandomSource a(3), b(3), c(4);
    const std::vector<int> first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    // The shared source outlives this test, so the seed and the draws made here affect whatever
    // uses it next in the same process.
    RandomSource::shared().seed(3);
    EXPECT_EQ(draw(RandomSource::shared()), first);
    // By now a has drawn 50 numbers; seeding must discard that position and start the sequence
    // over.
    a.seed(3);
    EXPECT_EQ(draw(a), first);
}

TEST(ReadInteger, ReadsLikeTheTimeLimitPrompt) {
    struct Case {
        const char* text;
        int value;
        bool error;
    };
    // On an error the value keeps what was read up to the bad character: "12abc" gives 12.
    // Overflow works the same way, so 2147483648 stops before its last digit at 214748364. Leading
    // blanks are accepted but a trailing one is an error, and $, x and 0x introduce hexadecimal:
    // 1F4 is 256 + 240 + 4 = 500.
    const Case cases[] = {
        {"500", 500, false},       {"501", 501, false},      {"12abc", 12, true},
        {"abc", 0, true},          {"", 0, true},            {"600x", 600, true},
        {"$1F4", 500, false},      {"0x1F4", 500, false},    {"x1f4", 500, false},
        {" +7", 7, false},         {"-3", -3, false},        {"2147483647", 2147483647, false},
        {"2147483648", 214748364, true}, {"-2147483648", -2147483647 - 1, false},
        {"0", 0, false},           {"   ", 0, true},         {"7 ", 7, true},
        {"+", 0, true},            {"$", 0, true},           {"$G", 0, true},
        {"0x", 0, true},           {"１", 0, true},           {"-0", 0, false},
    };
    for (const auto& c : cases) {
        const IntRead r = readInteger(QString::fromUtf8(c.text));
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST(TimeTexts, CountdownAndGaugesAndSpeeds) {
    struct MinSec {
        int seconds;
        const char* text;
    };
    // Minutes are not carried into hours: 30000 seconds is 500 minutes.
    const MinSec texts[] = {{59, "0分59秒"}, {60, "1分0秒"}, {0, "0分0秒"}, {125, "2分5秒"}, {30000, "500分0秒"}};
    for (const auto& c : texts) EXPECT_EQ(minSecText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;

    struct Gauge {
        int part, whole, percent;
    };
    // Percentages are cut, not rounded: 2 of 3 is 66.67 and gives 66. A whole of zero gives 0
    // instead of dividing.
    const Gauge gauges[] = {{2, 3, 66}, {1, 3, 33}, {0, 1, 0}, {3, 3, 100}, {1, 7, 14}, {5, 0, 0}};
    for (const auto& c : gauges) EXPECT_EQ(gaugePercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;

    struct Fixed {
        double value;
        int decimals, width;
        const char* text;
    };
    // The width is a minimum, filled with blanks on the left; 123456.00 has nine characters and is
    // not cut to six. Halves round away from zero in the decimal value: 2.675 gives 2.68 although
    // the nearest double lies slightly below it, where plain printf rounding would give 2.67.
    const Fixed fixed[] = {
        {7.5, 4, 10, "    7.5000"}, {60.0, 4, 10, "   60.0000"}, {20.0 / 3.0, 4, 10, "    6.6667"},
        {30.5, 2, 6, " 30.50"},     {45.0, 2, 6, " 45.00"},     {0.125, 2, 6, "  0.13"},
        {2.675, 2, 6, "  2.68"},    {123456.0, 2, 6, "123456.00"},
    };
    for (const auto& c : fixed) EXPECT_EQ(fixedText(c.value, c.decimals, c.width), QString::fromUtf8(c.text)) << c.value;
}

TEST(ReadTimeLimit, WarningsAndActionByEntry) {
    using A = TimeLimitEntry::Action;
    struct Case {
        const char* text;
        bool ok;
        A action;
        int minutes;
        QStringList warnings;
    };
    const QString notInt = QString::fromUtf8("請輸入整數");
    // This warning follows the text as typed, so "600x" is quoted with its x.
    const QString tooLong = QString::fromUtf8("分鐘太久了電腦也吃不消！");
    const QString negative = QString::fromUtf8("時限不可以是負數！");
    // Only a clean entry from 1 to 500 starts a limit. A badly written one is warned about, and
    // the number read from it still counts: "12abc" does nothing, "abc" stops as 0, and "600x"
    // collects both warnings in that order. The minutes are filled in even when nothing is to be
    // done, as with 501 and -3, so callers must go by the action.
    const Case cases[] = {
        {"500", true, A::Start, 500, {}},
        {"1", true, A::Start, 1, {}},
        {"501", true, A::Nothing, 501, {"501" + tooLong}},
        {"12abc", true, A::Nothing, 12, {notInt}},
        {"abc", true, A::Stop, 0, {notInt}},           // reads as 0: warned, then stopped
        {"", true, A::Stop, 0, {notInt}},
        {"600x", true, A::Nothing, 600, {notInt, "600x" + tooLong}},
        {"0", true, A::Stop, 0, {}},
        {"0", false, A::Nothing, 0, {}},               // Cancel changes nothing
        {"-3", true, A::Nothing, -3, {negative}},
        {"$1F4", true, A::Start, 500, {}},
    };
    for (const auto& c : cases) {
        const TimeLimitEntry e = readTimeLimit(QString::fromUtf8(c.text), c.ok);
        EXPECT_EQ(e.action, c.action) << c.text;
        EXPECT_EQ(e.minutes, c.minutes) << c.text;
        EXPECT_EQ(e.warnings, c.warnings) << c.text;
    }
}

// A limit remembered in the settings file is offered again only when it is one the prompt takes.
TEST(TimeRules, RememberedTimeLimitOffered) {
    // Unlike the prompt, which reads 12 out of "12abc", this rule refuses the whole text. Anything
    // refused, numbers too big for an int included, becomes "0".
    const std::pair<const char*, const char*> cases[] = {
        {"7", "7"}, {"500", "500"}, {"0", "0"}, {"", "0"}, {"-5", "0"}, {"501", "0"},
        {"2147483648", "0"}, {"99999999999999999999", "0"}, {"abc", "0"}, {"12abc", "0"},
    };
    for (const auto& [remembered, offered] : cases)
        EXPECT_EQ(offeredTimeLimit(QString::fromUtf8(remembered)), QString::fromUtf8(offered)) << remembered;
}
