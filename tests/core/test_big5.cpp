// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Big5.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

TEST(Big5, EncodesBuiltInTextsByteForByte) {
    EXPECT_EQ(B5("日A").toHex(), "a4e941");
    EXPECT_EQ(B5("乓OMI   "), QByteArray("\xa5\xe3OMI   "));
    EXPECT_EQ(big5::decode(B5("下課回家嗎？")), QString::fromUtf8("下課回家嗎？"));
}

TEST(Big5, CharacterBig5LacksIsReportedNotSilentlyDropped) {
    bool ok = true;
    const QByteArray b = big5::encode(QString::fromUtf8("字首爲單碼"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(b.size(), 9);  // four characters of two bytes and one '?'
    EXPECT_TRUE(big5::encodable(QString::fromUtf8("字首為單碼")));
    EXPECT_FALSE(big5::encodable(QString::fromUtf8("字首爲單碼")));
}

TEST(Big5, InvalidBytesDecodeToVisibleReplacementMarks) {
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const QChar r = QChar::ReplacementCharacter;
    const Case cases[] = {
        {QByteArray("\xa4\xe9", 2), QString::fromUtf8("日")},
        {QByteArray("\xff", 1), QString(r)},                                // not a lead byte
        {QByteArray("\xa4", 1), QString(r)},                                // lead byte cut off at the end
        {QByteArray("\xa4\x30", 2), QString(r) + "0"},                       // bad trail byte stays visible
        {QByteArray("\x80" "A", 2), QString(r) + "A"},
        {QByteArray("\xa4\xe9\xff\xff" "B", 5), QString::fromUtf8("日") + r + r + "B"},
    };
    for (const auto& c : cases) {
        const QByteArray before = c.bytes;
        EXPECT_EQ(big5::decode(c.bytes), c.expected) << c.bytes.toHex().constData();
        EXPECT_EQ(c.bytes, before);
    }
}

namespace {
// (QString::fromUcs4 would take a leading U+FEFF for a byte-order mark and drop it.)
QString ucs4(std::initializer_list<char32_t> cps) {
    QString s;
    for (char32_t u : cps) {
        if (QChar::requiresSurrogates(u)) s += QChar(QChar::highSurrogate(u)), s += QChar(QChar::lowSurrogate(u));
        else s += QChar(char16_t(u));
    }
    return s;
}
QString utf16(std::initializer_list<char16_t> units) {
    const std::vector<char16_t> v(units);
    return QString::fromUtf16(v.data(), qsizetype(v.size()));
}
}  // namespace

// Nothing vanishes and nothing is written that reads back as something else: every character
// without a Big5 form that decodes back to it becomes exactly one '?'.
TEST(Big5, EncodesOnlyWhatRoundTripsAndMarksTheRest) {
    struct Case {
        const char* name;
        QString text;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"empty", QString(), QByteArray(), true},
        {"ASCII and a character", QString::fromUtf8("日A"), QByteArray("\xa4\xe9" "A"), true},
        {"NUL is ASCII", utf16({u'a', 0, u'b'}), QByteArray("a\0b", 3), true},
        {"both forms of 兀 have their own bytes", ucs4({0x5140, 0xFA0C}), QByteArray("\xa4\x61\xc9\x4a"), true},
        {"not in Big5", QString::fromUtf8("咗兹"), QByteArray("??"), false},
        {"zero-width space", ucs4({'a', 0x200B, 'b'}), "a?b", false},
        {"zero-width joiner", ucs4({'a', 0x200D, 'b'}), "a?b", false},
        {"byte-order mark first", ucs4({0xFEFF, 'a'}), "?a", false},
        {"byte-order mark inside", ucs4({'a', 0xFEFF, 'b'}), "a?b", false},
        {"variation selector", ucs4({0x845B, 0xFE00}), QByteArray("\xb8\xaf?"), false},
        {"variation selector 17", ucs4({0x845B, 0xE0100}), QByteArray("\xb8\xaf?"), false},
        {"soft hyphen", ucs4({'a', 0xAD, 'b'}), "a?b", false},
        {"U+0080 would be an invalid byte", ucs4({0x80}), "?", false},
        {"U+F8F8 would be an invalid byte", ucs4({0xF8F8}), "?", false},
        {"the replacement mark itself", ucs4({0xFFFD}), "?", false},
        {"one mark for a surrogate pair", ucs4({'a', 0x1F600, 'b'}), "a?b", false},
        {"lone high surrogate at the end", utf16({u'a', 0xD83D}), "a?", false},
        {"lone high surrogate inside", utf16({u'a', 0xD83D, u'b'}), "a?b", false},
        {"lone low surrogate", utf16({0xDE00, u'b'}), "?b", false},
        {"surrogates the wrong way round", utf16({0xDE00, 0xD83D}), "??", false},
        {"high, then a whole pair", utf16({0xD83D, 0xD83D, 0xDE00}), "??", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = !c.ok;
        EXPECT_EQ(big5::encode(c.text, &ok).toHex(), c.bytes.toHex());
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(big5::encodable(c.text), c.ok);
        EXPECT_EQ(big5::decode(big5::encode(c.text)) == c.text, c.ok);
    }
}

// The whole basic plane (surrogates as lone units) and a sample of the others: "encodable" is
// exactly "decodes back", a character is one or two bytes, and one '?' otherwise.
TEST(Big5, EncodableMeansRoundTripsForEveryCharacter) {
    int encodableCount = 0;
    QString all;
    for (char32_t u = 0; u <= 0x10FFFF; u += u < 0x10000 ? 1 : 97) {
        const QString s = ucs4({u});  // surrogates come out as lone units
        bool ok = false;
        const QByteArray b = big5::encode(s, &ok);
        ASSERT_EQ(ok, big5::decode(b) == s) << std::hex << unsigned(u);
        ASSERT_EQ(big5::encodable(s), ok) << std::hex << unsigned(u);
        if (ok) {
            ASSERT_EQ(b.size(), u < 0x80 ? 1 : 2) << std::hex << unsigned(u);
            ++encodableCount;
            all += s;
        } else {
            ASSERT_EQ(b, "?") << std::hex << unsigned(u);
        }
    }
    // ASCII and the Big5 characters, punctuation and symbols; nothing outside the basic plane.
    EXPECT_GT(encodableCount, 13000 + 128);
    // Encoded together they still come back whole.
    EXPECT_EQ(big5::decode(big5::encode(all)), all);
}

// Every double-byte pair, decoded one at a time as the windows see them. The table is pinned by
// a digest of what the classroom showed for each pair before it left the toolkit's old codec
// classes for the string converters, so a change of converter that moves a single character shows
// here; and every character the table gives encodes back to its own pair, except the ten that
// Big5 has twice, which take their other form.
TEST(Big5, EveryDoubleBytePairDecodesAsBeforeAndEncodesBack) {
    struct Twin {
        QByteArray pair;
        QByteArray encodedAs;
    };
    const Twin twins[] = {
        {"\xa2\xa4", "\xf9\xf9"}, {"\xa2\xa5", "\xf9\xe9"}, {"\xa2\xa6", "\xf9\xea"}, {"\xa2\xa7", "\xf9\xeb"},
        {"\xa2\xcc", "\xa4\x51"}, {"\xa2\xce", "\xa4\xca"}, {"\xf9\xfa", "\xa2\x7e"}, {"\xf9\xfb", "\xa2\xa1"},
        {"\xf9\xfc", "\xa2\xa2"}, {"\xf9\xfd", "\xa2\xa3"},
    };
    QCryptographicHash digest(QCryptographicHash::Sha256);
    int pairs = 0, characters = 0, twinsSeen = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail > 0x7E && trail < 0xA1) continue;
            const char bytes[2] = {char(lead), char(trail)};
            const QByteArray pair(bytes, 2);
            ++pairs;
            const QString text = big5::decode(pair);
            ASSERT_EQ(text.size(), 1) << pair.toHex().constData();
            digest.addData(pair);
            digest.addData(text.toUtf8());
            if (text.at(0) == QChar::ReplacementCharacter) {
                // Unmapped: the pair is shown as a mark and nothing encodes to it.
                EXPECT_FALSE(big5::encodable(text));
                continue;
            }
            ++characters;
            bool ok = false;
            const QByteArray back = big5::encode(text, &ok);
            ASSERT_TRUE(ok) << pair.toHex().constData();
            if (back == pair) continue;
            const auto twin = std::find_if(std::begin(twins), std::end(twins), [&](const Twin& t) { return t.pair == pair; });
            ASSERT_NE(twin, std::end(twins)) << pair.toHex().constData() << " -> " << back.toHex().constData();
            EXPECT_EQ(back.toHex(), twin->encodedAs.toHex());
            EXPECT_EQ(big5::decode(twin->encodedAs), text);
            ++twinsSeen;
        }
    }
    EXPECT_EQ(pairs, 126 * 157);
    EXPECT_EQ(characters, 19720);
    EXPECT_EQ(twinsSeen, int(std::size(twins)));
    EXPECT_EQ(digest.result().toHex(), "c77ddef1b0e4bb41b467651db6a05f1312f52f94f02ca9e5730b8e14015d0e58");
}
