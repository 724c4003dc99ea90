// SPDX-License-Identifier: GPL-3.0-or-later
// The code lookup: the generated table against the input methods' tables (ibus cangjie3, the
// learner's; cangjie5; quick3) and libcangjie's database, forward lookup of any text, the reverse
// search, bad input, the shapes and radicals, and the rule exercise behind a character's code.
#include "CangjieCodes.h"
#include "core/Big5.h"
#include "core/CodeLookup.h"
#include "core/ExList.h"
#include "core/Grading.h"
#include "data/CodeRules.h"
#include "data/Lists.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tablePath() { return QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "Resource/Data/codes.tbl"; }

// The generated table, loaded once for the whole program.
const CodeLookup& lookup() {
    static const CodeLookup loaded = [] {
        CodeLookup l;
        QString error;
        if (!l.load(tablePath(), &error)) ADD_FAILURE() << error.toStdString();
        return l;
    }();
    return loaded;
}

char32_t cpOf(const QString& s) { return char32_t(s.toUcs4().value(0)); }

// Character -> the code the exercises teach: the built-in lists, then exall.dta.
QHash<QString, QString> taughtCodes() {
    QHash<QString, QString> out;
    QFile f(QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "Resource/Data/exall.dta");
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& it : parseItems(f.readAll()))
            out.insert(big5::decode(itemChar(it)), QString::fromLatin1(rightCodeOf(it)));
    for (int n = 1; n <= 17; ++n)
        for (const QByteArray& it : builtinList(n))
            if (!it.isEmpty()) out.insert(big5::decode(itemChar(it)), QString::fromLatin1(rightCodeOf(it)));
    return out;
}

// What the lookup must hold for a character: the learner's input method's version-3 codes, else
// libcangjie's (then marked unchecked), the exercises' code first; the cangjie5 table's version-5
// codes, else libcangjie's.
struct Expected {
    QStringList v3, v5;
    bool unchecked = false;
    bool taught = false;
};

// The codes of letters A to Y: an input method's table also holds places on its symbol keyboard.
QStringList letterCodes(const QStringList& codes) {
    static const QRegularExpression letters("^[A-Y]{1,5}$");
    QStringList out;
    for (const QString& c : codes)
        if (letters.match(c).hasMatch()) out << c;
    return out;
}

bool isHan(const QString& ch) {
    const QList<uint> ucs = ch.toUcs4();
    return ucs.size() == 1 && QChar::script(ucs[0]) == QChar::Script_Han;
}

const QHash<QString, Expected>& expectedTable() {
    static const QHash<QString, Expected> table = [] {
        const auto& c3 = ibusTableCodes("cangjie3");
        const auto& c5 = ibusTableCodes("cangjie5");
        const auto& lc3 = cangjieCodes(3, true);
        const auto& lc5 = cangjieCodes(5, true);
        QSet<QString> all;
        for (const auto* db : {&lc3, &lc5})
            for (auto it = db->begin(); it != db->end(); ++it) all.insert(it.key());
        for (auto it = c3.begin(); it != c3.end(); ++it)
            if (it.key().toUcs4().size() == 1 && isHan(it.key()) && !letterCodes(it.value()).isEmpty()) all.insert(it.key());
        const auto taught = taughtCodes();
        QHash<QString, Expected> out;
        for (const QString& ch : all) {
            Expected e;
            const QStringList three = letterCodes(c3.value(ch)), five = letterCodes(c5.value(ch));
            e.unchecked = three.isEmpty();
            e.v3 = e.unchecked ? lc3.value(ch) : three;
            e.v5 = five.isEmpty() ? lc5.value(ch) : five;
            if (const auto t = taught.constFind(ch); t != taught.constEnd()) {
                e.v3.removeAll(*t);
                e.v3.prepend(*t);
                e.taught = true;
            }
            out.insert(ch, e);
        }
        return out;
    }();
    return table;
}

// The 5,401 common characters of Big5 (0xA440 to 0xC67E).
QStringList commonBig5() {
    QStringList out;
    for (int lead = 0xA4; lead <= 0xC6; ++lead)
        for (int trail : {0x40, 0xA1})
            for (int t = trail; t < (trail == 0x40 ? 0x7F : 0xFF); ++t) {
                const int code = lead << 8 | t;
                if (code < 0xA440 || code > 0xC67E) continue;
                QByteArray bytes;
                bytes.append(char(lead)).append(char(t));
                const QString ch = big5::decode(bytes);
                if (ch.size() == 1 && ch != QStringLiteral("\uFFFD")) out << ch;
            }
    return out;
}

QSet<QString> setOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

QStringList matchedChars(const SearchResult& r) {
    QStringList out;
    for (const CodeMatch& m : r.matches) out.append(m.character);
    return out;
}

}  // namespace

TEST(CodeLookup, TableIsCompactAndLoadsFromTheResourceFolder) {
    ASSERT_TRUE(lookup().isLoaded());
    EXPECT_GE(lookup().characterCount(), 74000);
    EXPECT_EQ(lookup().characterCount(), expectedTable().size());  // nothing more: no symbols, no kana
    EXPECT_LT(QFile(tablePath()).size(), 1024 * 1024);
    EXPECT_EQ(lookup().tableBytes(), QFile(tablePath()).size());
}

// Codes, 速成 codes and version-5 codes of characters of every kind of row the table holds.
TEST(CodeLookup, KnownCharactersGiveTheirCodes) {
    struct Case {
        const char* ch;
        QStringList v3, quick, v5;
        bool v5Differs;
        bool taught;
        bool unchecked;
    };
    const Case cases[] = {
        {"車", {"JWJ"}, {"JJ"}, {"JWJ"}, false, true, false},
        {"鳥", {"HAYF"}, {"HF"}, {"HAYF"}, false, true, false},
        {"日", {"A"}, {"A"}, {"A"}, false, true, false},                      // one letter stays one letter
        {"說", {"YRCRU"}, {"YU"}, {"YRCRU"}, false, true, false},
        {"犬", {"IK"}, {"IK"}, {"IK"}, false, true, false},                   // not IKXX, which the input method rejects
        {"虎", {"YPHU"}, {"YU"}, {"YPHN", "YPHU"}, true, true, false},       // YPHN is version 5 only
        {"乞", {"ON"}, {"ON"}, {"ON"}, false, true, false},                   // not ONX
        {"麻", {"IJCC"}, {"IC"}, {"IDD", "IJCC"}, true, true, false},
        {"儿", {"LU"}, {"LU"}, {"LU"}, false, true, false},
        {"龜", {"NXU", "HXU"}, {"NU", "HU"}, {"NXU", "HBSS"}, true, true, false},  // two codes, two 速成 codes
        {"黃", {"TMWC"}, {"TC"}, {"TMLC"}, true, true, false},
        {"作", {"OHS"}, {"OS"}, {"OOS"}, true, true, false},
        {"𠀀", {"MLS"}, {"MS"}, {"MLS"}, false, false, true},                 // outside Big5 and the BMP
        {"𧜲", {"LCOB"}, {"LB"}, {"LCOB"}, false, false, true},
        {"⺆", {"XB"}, {"XB"}, {}, true, false, false},                       // only the input method's table; no version-5 code
        {"\uE815", {}, {}, {"HH"}, true, false, true},                        // a version-5 code only
    };
    for (const auto& c : cases) {
        const QString ch = QString::fromUtf8(c.ch);
        SCOPED_TRACE(c.ch);
        const CharCodes r = lookup().lookupChar(cpOf(ch));
        ASSERT_EQ(r.kind, CharKind::Found);
        EXPECT_EQ(r.text, ch);
        EXPECT_EQ(r.v3, c.v3);
        EXPECT_EQ(r.quick, c.quick);
        EXPECT_EQ(r.v5, c.v5);
        EXPECT_EQ(r.v5Differs, c.v5Differs);
        EXPECT_EQ(r.taught, c.taught);
        EXPECT_EQ(r.unchecked, c.unchecked);
        EXPECT_TRUE(r.answer.isEmpty());
        ASSERT_EQ(r.v3Radicals.size(), r.v3.size());
        for (int i = 0; i < r.v3.size(); ++i) EXPECT_EQ(r.v3Radicals[i], codeRadicals(r.v3[i]));
        ASSERT_EQ(r.v5Radicals.size(), r.v5.size());
    }
    EXPECT_EQ(lookup().lookupChar(cpOf("車")).v3Radicals, QStringList{"十田十"});
    EXPECT_EQ(lookup().lookupChar(cpOf("龜")).v5Radicals, (QStringList{"弓難山", "竹月尸尸"}));
    EXPECT_EQ(codeRadicals("hqbu"), QStringLiteral("竹手月山"));
    EXPECT_EQ(codeRadicals("XZ1"), QStringLiteral("難"));
}

// Every character of the tables, with every code of both versions as the tables order them,
// except that the code the exercises teach comes first.
TEST(CodeLookup, TableHoldsEveryCharacterOfTheTables) {
    const auto& expected = expectedTable();
    ASSERT_GT(expected.size(), 70000) << "a Cangjie table cannot be read";
    int wrong = 0, unchecked = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const CharCodes r = lookup().lookupChar(cpOf(it.key()));
        const Expected& e = it.value();
        unchecked += r.unchecked;
        QStringList v3 = r.v3;
        // A shape the input method cannot type alone shows no version-3 code.
        if (v3.isEmpty() && !r.shapeKeys.isEmpty()) v3 = e.v3;
        const bool ok = r.kind == CharKind::Found && v3 == e.v3 && r.v5 == e.v5 && r.taught == e.taught &&
                        r.unchecked == e.unchecked;
        if (!ok && ++wrong <= 5)
            ADD_FAILURE() << it.key().toStdString() << " " << r.v3.join(',').toStdString() << " / "
                          << r.v5.join(',').toStdString();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(unchecked, 50000);  // most of libcangjie's rare characters are not in the input method
}

// The learner types with the cangjie3 table: every 倉頡碼 the lookup shows for a common character
// is one it takes, and every one it takes is shown; every 速成 code is one the quick3 table takes;
// 第五代 is the cangjie5 table's, and says 相同 only when the two sets of codes are equal.
TEST(CodeLookup, CommonCharactersShowOnlyCodesTheInputMethodsTake) {
    const auto& c3 = ibusTableCodes("cangjie3");
    const auto& c5 = ibusTableCodes("cangjie5");
    const auto& quick = ibusTableCodes("quick3");
    ASSERT_GT(c3.size(), 10000) << "the ibus cangjie3 table cannot be read";
    ASSERT_GT(c5.size(), 10000) << "the ibus cangjie5 table cannot be read";
    ASSERT_GT(quick.size(), 10000) << "the ibus quick3 table cannot be read";
    const QStringList common = commonBig5();
    ASSERT_EQ(common.size(), 5401);
    int wrong = 0;
    for (const QString& ch : common) {
        const CharCodes r = lookup().lookupChar(cpOf(ch));
        QStringList faults;
        if (r.kind != CharKind::Found || r.unchecked) faults << "not checked against the input method";
        for (const QString& code : r.v3)
            if (!c3.value(ch).contains(code)) faults << "倉頡碼 " + code;
        if (setOf(r.v3) != setOf(c3.value(ch))) faults << "not every 倉頡碼 the input method takes";
        for (const QString& code : r.quick)
            if (!quick.value(ch).contains(code)) faults << "速成 " + code;
        if (setOf(r.v5) != setOf(c5.value(ch))) faults << "第五代 " + r.v5.join('/');
        if (r.v5Differs != (setOf(r.v5) != setOf(r.v3))) faults << "相同 wrongly";
        if (!faults.isEmpty() && ++wrong <= 10) ADD_FAILURE() << ch.toStdString() << ": " << faults.join(", ").toStdString();
    }
    EXPECT_EQ(wrong, 0);
    // The reverse search finds a character under the codes the input method takes, not others.
    for (const auto& [code, ch, found] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {"IK", "犬", true}, {"IKXX", "犬", false}, {"ONX", "乞", false}, {"YPHN", "虎", true}}) {
        const SearchResult r = lookup().search(code, 100000);
        EXPECT_EQ(matchedChars(r).contains(QString::fromUtf8(ch)), found) << code;
    }
    const SearchResult tiger = lookup().search("YPHN", 100000);
    for (const CodeMatch& m : tiger.matches)
        if (m.character == QStringLiteral("虎")) EXPECT_TRUE(!m.inV3 && m.inV5);  // shown as version 5 only
}

// A character the input method lacks shows libcangjie's codes, marked; its search hits are too.
TEST(CodeLookup, CodesTheInputMethodLacksAreMarked) {
    const CharCodes rare = lookup().lookupChar(U'𧜲');
    EXPECT_TRUE(rare.unchecked);
    EXPECT_FALSE(rare.v3.isEmpty());
    const SearchResult r = lookup().search("LCOB", 100000);
    bool seen = false;
    for (const CodeMatch& m : r.matches) {
        EXPECT_EQ(m.unchecked, lookup().lookupChar(m.codePoint).unchecked) << m.character.toStdString();
        seen = seen || m.character == QStringLiteral("𧜲");
    }
    EXPECT_TRUE(seen);
    EXPECT_FALSE(lookup().lookupChar(U'車').unchecked);
}

// A radical or auxiliary shape names its key letter and, where the input method types the shape
// alone, that code; never a code spelling the shape stroke by stroke.
TEST(CodeLookup, ShapesAndRadicalsNameTheirLetter) {
    struct Case {
        const char* ch;
        const char* keys;
        QStringList v3;  // how the input method types it alone; empty when it cannot
        bool radical;
    };
    const Case cases[] = {
        {"扌", "Q", {"XQ"}, false}, {"氵", "E", {"XE"}, false}, {"亻", "O", {"XO"}, false},
        {"宀", "J", {"XJ"}, false}, {"艹", "T", {"XT"}, false}, {"辶", "Y", {"XY"}, false},
        {"冂", "B", {"XB"}, false}, {"亠", "Y", {"XY"}, false}, {"亅", "N", {"XN"}, false},
        {"巛", "V", {"VVV"}, false}, {"廾", "T", {"JJ"}, false}, {"𠄌", "V", {}, false},
        {"龷", "T", {}, false},      {"㇀", "M", {}, false},     {"手", "Q", {"Q"}, true},
        {"日", "A", {"A"}, true},     {"口", "R", {"R"}, true},
    };
    const auto& c3 = ibusTableCodes("cangjie3");
    for (const auto& c : cases) {
        const QString ch = QString::fromUtf8(c.ch);
        SCOPED_TRACE(c.ch);
        const CharCodes r = lookup().lookupChar(cpOf(ch));
        EXPECT_EQ(r.shapeKeys, QString::fromLatin1(c.keys));
        EXPECT_EQ(r.keyRadical, c.radical);
        EXPECT_TRUE(r.shapeNote.contains(QString::fromLatin1(c.keys))) << r.shapeNote.toStdString();
        EXPECT_EQ(r.v3, c.v3);
        for (const QString& code : r.v3) EXPECT_TRUE(c3.value(ch).contains(code)) << code.toStdString();
        if (c.v3.isEmpty()) {
            EXPECT_TRUE(r.shapeNote.contains(QStringLiteral("沒有單獨打這個字形的碼"))) << r.shapeNote.toStdString();
            if (r.kind != CharKind::Found) EXPECT_EQ(r.answer, r.shapeNote);
        } else if (!c.radical) {
            EXPECT_TRUE(r.shapeNote.contains(c.v3.first())) << r.shapeNote.toStdString();
        }
    }
    const CharCodes hand = lookup().lookupChar(U'扌');
    EXPECT_EQ(hand.shapeRadicals, QStringLiteral("手"));
    EXPECT_EQ(hand.shapeNote, QStringLiteral("「扌」是 Q 鍵（手）的輔助字形：拆字時取 Q。單獨打這個字形，倉頡輸入法用 XQ。"));
    for (const char* plain : {"車", "你", "犬"}) EXPECT_TRUE(lookup().lookupChar(cpOf(QString::fromUtf8(plain))).shapeKeys.isEmpty()) << plain;

    // The reverse search agrees: a shape the input method cannot type alone is not found under
    // libcangjie's stroke-by-stroke spelling, only under a version-5 code it shows.
    int searched = 0;
    for (const char* shape : {"𠄌", "龷", "㇀"}) {
        const QString ch = QString::fromUtf8(shape);
        const CharCodes shown = lookup().lookupChar(cpOf(ch));
        for (const QString& code : cangjieCodes(3, true).value(ch)) {
            SCOPED_TRACE(code.toStdString());
            ++searched;
            const QStringList found = matchedChars(lookup().search(code, 100000));
            EXPECT_EQ(found.contains(ch), shown.v5.contains(code)) << shape;
        }
    }
    EXPECT_GT(searched, 0);
}

// The lookup shows every character the exercises ask, with the code they expect first.
TEST(CodeLookup, CoversEveryCharacterOfTheExercises) {
    QList<QByteArray> items;
    QFile f(QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "Resource/Data/exall.dta");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    items = parseItems(f.readAll());
    ASSERT_GT(items.size(), 13000);
    for (int n = 1; n <= 17; ++n) items += builtinList(n);
    int checked = 0;
    for (const QByteArray& it : items) {
        if (it.isEmpty()) continue;
        const QString ch = big5::decode(itemChar(it));
        const CharCodes r = lookup().lookupChar(cpOf(ch));
        ++checked;
        EXPECT_EQ(r.kind, CharKind::Found) << ch.toStdString();
        EXPECT_EQ(r.v3.value(0), QString::fromLatin1(rightCodeOf(it))) << ch.toStdString();
        EXPECT_TRUE(r.taught) << ch.toStdString();
    }
    EXPECT_GT(checked, 13900);
}

TEST(CodeLookup, TextIsLookedUpCharacterByCharacter) {
    const LookupResult r = lookup().lookup(QStringLiteral("我們學倉頡 輸入法。\n𠀀"));
    QStringList chars, codes;
    for (const CharCodes& c : r.chars) {
        chars << c.text;
        codes << c.v3.value(0);
    }
    EXPECT_EQ(chars, (QStringList{"我", "們", "學", "倉", "頡", "輸", "入", "法", "。", "𠀀"}));  // blanks left out
    EXPECT_EQ(codes, (QStringList{"HQI", "OAN", "HBND", "OIAR", "GRMBC", "JJOMN", "OH", "EGI", "", "MLS"}));
    EXPECT_EQ(r.chars[8].kind, CharKind::Symbol);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.notice.isEmpty());
    // A character that comes twice is answered twice, in place.
    EXPECT_EQ(lookup().lookup(QStringLiteral("日日")).chars.size(), 2);
}

TEST(CodeLookup, BadInputGetsAClearAnswerPerCharacter) {
    struct Case {
        QString text;
        CharKind kind;
        const char* says;  // part of the answer
    };
    const Case cases[] = {
        {QStringLiteral("A"), CharKind::LatinLetter, "英文字母"},
        {QStringLiteral("ｚ"), CharKind::LatinLetter, "英文字母"},
        {QStringLiteral("é"), CharKind::LatinLetter, "英文字母"},
        {QStringLiteral("7"), CharKind::Digit, "數字"},
        {QStringLiteral("３"), CharKind::Digit, "數字"},
        {QStringLiteral("，"), CharKind::Symbol, "標點符號"},
        {QStringLiteral("!"), CharKind::Symbol, "標點符號"},
        {QStringLiteral("※"), CharKind::Symbol, "符號"},
        {QStringLiteral("€"), CharKind::Symbol, "符號"},
        {QStringLiteral("\u0301"), CharKind::Symbol, "U+0301"},
        {QStringLiteral("あ"), CharKind::OtherScript, "不是中文字"},
        {QStringLiteral("한"), CharKind::OtherScript, "不是中文字"},
        {QStringLiteral("Ω"), CharKind::OtherScript, "不是中文字"},
        {QString(QChar(0xD800)), CharKind::Invalid, "U+D800"},             // lone high surrogate
        {QString(QChar(0xDC00)), CharKind::Invalid, "U+DC00"},             // lone low surrogate
        {QStringLiteral("\uFFFD"), CharKind::Invalid, "無法辨認"},
        {QString(QChar(0xFFFF)), CharKind::Invalid, "U+FFFF"},
        {QStringLiteral("\u200B"), CharKind::Invalid, "U+200B"},
        {QStringLiteral("\x01"), CharKind::Invalid, "U+0001"},
        {QStringLiteral("𫠢"), CharKind::NotInTable, "不在倉頡碼表"},      // U+2B822, past the table
        {QStringLiteral("\uF000"), CharKind::NotInTable, "私人造字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const LookupResult r = lookup().lookup(c.text);
        ASSERT_EQ(r.chars.size(), 1);
        EXPECT_EQ(r.chars[0].kind, c.kind);
        EXPECT_EQ(r.chars[0].text, c.text);
        EXPECT_TRUE(r.chars[0].answer.contains(QString::fromUtf8(c.says))) << r.chars[0].answer.toStdString();
        EXPECT_TRUE(r.chars[0].v3.isEmpty() && r.chars[0].v5.isEmpty());
    }
    // A lone surrogate between characters spoils only itself.
    const LookupResult mixed = lookup().lookup(QStringLiteral("日") + QChar(0xD83D) + QStringLiteral("月"));
    ASSERT_EQ(mixed.chars.size(), 3);
    EXPECT_EQ(mixed.chars[0].v3, QStringList{"A"});
    EXPECT_EQ(mixed.chars[1].kind, CharKind::Invalid);
    EXPECT_EQ(mixed.chars[2].v3, QStringList{"B"});
    EXPECT_EQ(lookup().lookupChar(0x110000).kind, CharKind::Invalid);
}

TEST(CodeLookup, LongPastesAreCutAndEmptyOrCodeLikeTextIsExplained) {
    const LookupResult longPaste = lookup().lookup(QString(500, QChar(0x65E5)) + "\n" + QString(10, QChar(0x6708)));
    EXPECT_EQ(longPaste.chars.size(), kMaxLookupChars);
    EXPECT_EQ(longPaste.skipped, 310);
    EXPECT_TRUE(longPaste.notice.contains("200") && longPaste.notice.contains("310")) << longPaste.notice.toStdString();

    for (const QString& blank : {QString(), QStringLiteral("  \n\t\u3000")}) {
        const LookupResult r = lookup().lookup(blank);
        EXPECT_TRUE(r.chars.isEmpty());
        EXPECT_EQ(r.notice, QStringLiteral("請輸入或貼上要查的中文字。"));
    }
    const LookupResult code = lookup().lookup(QStringLiteral(" onf "));
    EXPECT_EQ(code.chars.size(), 3);
    EXPECT_TRUE(code.notice.contains("ONF") && code.notice.contains(QStringLiteral("反查"))) << code.notice.toStdString();
    EXPECT_TRUE(lookup().lookup(QStringLiteral("OK 你")).notice.isEmpty());
}

// The reverse search against a scan of libcangjie's codes: the same characters, each once.
TEST(CodeLookup, ReverseSearchFindsWhatTheTablesHold) {
    const auto& expectedCodes = expectedTable();
    struct Case {
        const char* pattern;
        const char* normalised;
        QRegularExpression re;
    };
    const Case cases[] = {
        {"ONF", "ONF", QRegularExpression("^ONF$")},
        {"hayf", "HAYF", QRegularExpression("^HAYF$")},
        {"A?C", "A?C", QRegularExpression("^A[A-Y]C$")},
        {"??MR", "??MR", QRegularExpression("^[A-Y][A-Y]MR$")},
        {"*MR", "*MR", QRegularExpression("^[A-Y]*MR$")},
        {"Y*U", "Y*U", QRegularExpression("^Y[A-Y]*U$")},
        {"x**x", "X*X", QRegularExpression("^X[A-Y]*X$")},
        {"Ｏ Ｎ？", "ON?", QRegularExpression("^ON[A-Y]$")},  // full width, blanks
        {"H*A*", "H*A*", QRegularExpression("^H[A-Y]*A[A-Y]*$")},
        {"*Q?", "*Q?", QRegularExpression("^[A-Y]*Q[A-Y]$")},
        {"A", "A", QRegularExpression("^A$")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        QSet<QString> expected;
        for (auto it = expectedCodes.begin(); it != expectedCodes.end(); ++it)
            for (const QStringList* codes : {&it->v3, &it->v5})
                for (const QString& code : *codes)
                    if (c.re.match(code).hasMatch()) expected.insert(it.key());

        const SearchResult r = lookup().search(QString::fromUtf8(c.pattern), 100000);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.pattern, QString::fromLatin1(c.normalised));
        const QStringList found = matchedChars(r);
        EXPECT_EQ(found.size(), r.total);
        EXPECT_EQ(QSet<QString>(found.begin(), found.end()).size(), found.size());  // each character once
        EXPECT_EQ(QSet<QString>(found.begin(), found.end()), expected);
        for (const CodeMatch& m : r.matches) {
            EXPECT_TRUE(c.re.match(m.code).hasMatch()) << m.code.toStdString();
            const CharCodes cc = lookup().lookupChar(m.codePoint);
            EXPECT_EQ(m.inV3, cc.v3.contains(m.code));
            EXPECT_EQ(m.inV5, cc.v5.contains(m.code));
            EXPECT_TRUE(m.inV3 || m.inV5);
        }
    }
    // The characters the exercises teach come first.
    const SearchResult onf = lookup().search("ONF");
    ASSERT_FALSE(onf.matches.isEmpty());
    EXPECT_EQ(onf.matches[0].character, QStringLiteral("你"));
    EXPECT_EQ(lookup().search("HAYF").matches.value(0).character, QStringLiteral("鳥"));
    EXPECT_TRUE(lookup().search("ONF").message.contains(QStringLiteral("找到")));
}

TEST(CodeLookup, ReverseSearchCapsLongAnswersAndExplainsBadPatterns) {
    const SearchResult many = lookup().search("A*");
    ASSERT_TRUE(many.ok);
    EXPECT_EQ(many.matches.size(), kMaxSearchResults);
    EXPECT_GT(many.total, 1000);
    EXPECT_TRUE(many.message.contains(QString::number(many.total)) && many.message.contains("200"))
        << many.message.toStdString();
    EXPECT_TRUE(lookup().lookupChar(many.matches[0].codePoint).taught);

    const SearchResult none = lookup().search("XXXXX");
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.total, 0);
    EXPECT_TRUE(none.message.contains(QStringLiteral("沒有"))) << none.message.toStdString();

    struct Case {
        const char* pattern;
        const char* says;
    };
    const Case bad[] = {
        {"", "請輸入"},    {"   ", "請輸入"}, {"Z", "Z"},       {"ABZ", "Z"},    {"ABCDEF", "五碼"},
        {"A?C?E?", "五碼"}, {"*", "知道的字母"}, {"???", "知道的字母"}, {"A1", "「1」"}, {"日", "「日」"},
        {"A-B", "「-」"},  {"A\tB\x01", "U+0001"},
    };
    for (const auto& c : bad) {
        const SearchResult r = lookup().search(QString::fromUtf8(c.pattern));
        EXPECT_FALSE(r.ok) << c.pattern;
        EXPECT_TRUE(r.matches.isEmpty()) << c.pattern;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << c.pattern << ": " << r.message.toStdString();
    }
    EXPECT_FALSE(CodeLookup().search("A").ok);  // nothing loaded
}

// One character of each rule exercise's list: the exercise and its rule. The list of the last
// exercise is every character, so it is nobody's rule exercise.
TEST(CodeLookup, CharactersOfRuleExercisesNameTheirExerciseAndRule) {
    struct Case {
        const char* ch;
        int entry;
        const char* exercise;
    };
    const Case cases[] = {
        {"鳥", 0, "連體字取碼練習"},   {"斬", 1, "分體字取碼練習"}, {"輔", 2, "省略原則練習"},
        {"間", 3, "複合字練習"},       {"帝", 4, "特別字首練習"},   {"夾", 5, "特殊字練習"},
        {"身", 6, "難字練習"},         {"沒", 7, "書寫習慣引起的難拆字練習"},
        {"臧", 8, "動腦筋拆字練習"},   {"師", 10, "綜合練習二"},    {"騰", 11, "綜合練習三"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        const CharCodes r = lookup().lookupChar(cpOf(QString::fromUtf8(c.ch)));
        ASSERT_EQ(r.rules.size(), 1);
        EXPECT_EQ(r.rules[0].entry, c.entry);
        EXPECT_EQ(r.rules[0].list, c.entry + 6);
        EXPECT_EQ(r.rules[0].exercise, QString::fromUtf8(c.exercise));
        EXPECT_EQ(r.rules[0].rule, codeRuleSentence(c.entry));
        EXPECT_FALSE(r.rules[0].rule.isEmpty());
    }
    // 綜合練習一 is the classroom's own list: its first character.
    const char32_t mixed = cpOf(big5::decode(itemChar(builtinList(15).value(0))));
    const QList<RuleLink> first = ruleLinks(mixed);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.last().entry, 9);

    // Characters in two lists name both, in selector order, each list once (鬨 comes twice in one).
    const QList<RuleLink> tiger = ruleLinks(cpOf("虎"));
    ASSERT_EQ(tiger.size(), 2);
    EXPECT_EQ(tiger[0].entry, 3);
    EXPECT_EQ(tiger[1].entry, 7);
    EXPECT_EQ(ruleLinks(cpOf("鬨")).size(), 1);
    // Characters of no rule exercise get nothing, not a made-up reason: 你 and 日 are asked only in
    // the basic shape exercises, 𠀀 in none.
    for (const char* ch : {"你", "日", "𠀀", "A"})
        EXPECT_TRUE(lookup().lookupChar(cpOf(QString::fromUtf8(ch))).rules.isEmpty()) << ch;
    EXPECT_TRUE(codeRuleSentence(-1).isEmpty());
    EXPECT_TRUE(codeRuleSentence(13).isEmpty());
}

TEST(CodeLookup, FlowChartExamplesAreFound) {
    const QStringList examples = {"車", "鳥", "取", "泯", "語", "頡", "緹", "漲", "搗", "慚"};
    const QStringList codes = {"JWJ", "HAYF", "SJE", "ERVP", "YRMMR", "GRMBC", "VFAMO", "ENSV", "QHAU", "PJJL"};
    for (int k = 0; k < examples.size(); ++k) {
        const CharCodes r = lookup().lookupChar(cpOf(examples[k]));
        EXPECT_EQ(r.flowExample, k + 1) << examples[k].toStdString();
        EXPECT_EQ(r.v3.value(0), codes[k]) << examples[k].toStdString();
    }
    EXPECT_EQ(lookup().lookupChar(cpOf("你")).flowExample, 0);
    EXPECT_EQ(lookup().lookupChar(cpOf("A")).flowExample, 0);
}

// Every "字CODE" example in the rule sentences is a code the learner's input method takes for that
// character, and every sentence names the rule without naming a wrong code.
TEST(CodeLookup, RuleSentencesQuoteRightCodes) {
    const auto& db3 = ibusTableCodes("cangjie3");
    const QRegularExpression example(QStringLiteral("(\\p{Han})([A-Y]{1,5})(?![A-Y])"));
    int quoted = 0;
    for (int entry = 0; entry < 13; ++entry) {
        const QString s = codeRuleSentence(entry);
        EXPECT_TRUE(s.endsWith(QStringLiteral("。"))) << entry;
        EXPECT_LT(s.size(), 90) << entry;  // one sentence, not a lesson
        for (auto it = example.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            ++quoted;
            const QString ch = m.captured(1), code = m.captured(2);
            EXPECT_TRUE(db3.value(ch).contains(code))
                << entry << ": " << ch.toStdString() << code.toStdString();
        }
    }
    EXPECT_GE(quoted, 25);
}

TEST(CodeLookup, QuickCodeIsFirstAndLastLetter) {
    EXPECT_EQ(quickCode("A"), "A");
    EXPECT_EQ(quickCode("ON"), "ON");
    EXPECT_EQ(quickCode("ONF"), "OF");
    EXPECT_EQ(quickCode("YRCRU"), "YU");
    EXPECT_EQ(quickCode(""), "");
}
