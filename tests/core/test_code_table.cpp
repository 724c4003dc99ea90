// SPDX-License-Identifier: GPL-3.0-or-later
// The code table's binary form: what the generator writes reads back, and damaged or hostile
// bytes are refused before any of them is used.
#include "core/CodeLookup.h"
#include "core/CodeTable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

using namespace codetable;

namespace {

// A small table: an inline code, a character whose version-5 codes differ, one with the same
// codes in both versions, one with only a version-5 code, and one outside the BMP; the last two
// and 兀 have libcangjie's codes only (unchecked), one inline and one pooled.
QList<Entry> smallEntries() {
    return {
        {U'日', {"A"}, {"A"}, true, 0},
        {U'月', {"B"}, {"B"}, false, 1},
        {U'龜', {"NXU"}, {"HXU", "NXU"}, true, 1},
        {U'麻', {"IJCC", "IDD"}, {"IDD", "IJCC"}, true, 0},
        {U'兀', {"MU"}, {}, false, 3, true},
        {0xE815, {}, {"HH"}, false, 3},
        {0x20000, {"MLS", "MLX"}, {"MLS"}, false, 3, true},
    };
}

QByteArray smallTable() {
    QString why;
    const QByteArray bytes = build(smallEntries(), &why);
    EXPECT_FALSE(bytes.isEmpty()) << why.toStdString();
    return bytes;
}

quint32 wordAt(const QByteArray& b, int i) { return qFromLittleEndian<quint32>(b.constData() + 4 * i); }
// One word changed and the checksum made to match, so the damage reaches the structural checks.
QByteArray withWord(QByteArray b, int i, quint32 w) {
    qToLittleEndian(w, b.data() + 4 * i);
    seal(b);
    return b;
}

}  // namespace

TEST(CodeTable, PacksCodesSoTheySortAsLetters) {
    EXPECT_EQ(unpack(pack("onf")), "ONF");
    EXPECT_EQ(unpack(pack("YYYYY")), "YYYYY");
    EXPECT_LT(pack("A"), pack("AA"));
    EXPECT_LT(pack("AY"), pack("B"));
    EXPECT_LT(pack("HAYF"), pack("HAYFA"));
    EXPECT_EQ(length(pack("HAYF")), 4);
    for (const char* bad : {"", "Z", "ABCDEF", "A1", "A B"}) EXPECT_EQ(pack(bad), 0u) << bad;
    // Words that are no code: nothing, a gap, a letter past Y, a bit above the code.
    for (quint32 w : {0u, 1u << 15, (1u << 20) | 1u, 26u << 20, (1u << 20) | (1u << 25)}) {
        EXPECT_FALSE(isValid(w)) << w;
        EXPECT_TRUE(unpack(w).isEmpty()) << w;
    }
}

TEST(CodeTable, BuiltTableReadsBack) {
    Table t;
    QString why;
    ASSERT_TRUE(t.parse(smallTable(), &why)) << why.toStdString();
    EXPECT_EQ(t.charCount(), 7);
    for (const Entry& e : smallEntries()) {
        const int i = t.indexOf(e.codePoint);
        ASSERT_GE(i, 0) << quint32(e.codePoint);
        EXPECT_EQ(t.codePointAt(i), e.codePoint);
        const Table::Codes c = t.codesAt(i);
        QList<QByteArray> v3, v5;
        for (quint32 x : c.v3) v3 << unpack(x);
        for (quint32 x : c.v5) v5 << unpack(x);
        EXPECT_EQ(v3, e.v3) << quint32(e.codePoint);
        EXPECT_EQ(v5, e.v5) << quint32(e.codePoint);
        EXPECT_EQ(c.taught, e.taught) << quint32(e.codePoint);
        EXPECT_EQ(c.unchecked, e.unchecked) << quint32(e.codePoint);
    }
    for (char32_t missing : {char32_t(0), char32_t(U'天'), char32_t(0x1FFFF), char32_t(0x20001), char32_t(0x10FFFF)})
        EXPECT_EQ(t.indexOf(missing), -1) << quint32(missing);
    // Each distinct code of each character once, ordered by code, then tier.
    EXPECT_EQ(t.reverseCount(), 10);
    for (int i = 1; i < t.reverseCount(); ++i) EXPECT_LE(t.reverseCode(i - 1), t.reverseCode(i));
    const auto [from, to] = t.reverseRange(pack("I"), pack("J"));
    ASSERT_EQ(to - from, 2);
    EXPECT_EQ(unpack(t.reverseCode(from)), "IDD");
    EXPECT_EQ(t.codePointAt(t.reverseChar(from)), U'麻');
    EXPECT_EQ(t.reverseTier(from), 0);
}

TEST(CodeTable, BuildRefusesWhatCannotBeStored) {
    struct Case {
        Entry entry;
        const char* why;
    };
    const Case cases[] = {
        {{U'日', {}, {}, false, 3}, "no code"},
        {{U'日', {"AZ"}, {}, false, 3}, "not 1 to 5 letters"},
        {{U'日', {"ABCDEF"}, {}, false, 3}, "not 1 to 5 letters"},
        {{0xD800, {"A"}, {}, false, 3}, "no character"},
        {{0x110000, {"A"}, {}, false, 3}, "no character"},
        {{U'日', {}, {"A"}, true, 3}, "taught without"},
        {{U'日', {"A"}, {}, false, 4}, "tier"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_TRUE(build({c.entry}, &why).isEmpty()) << c.why;
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
    }
    QString why;
    EXPECT_TRUE(build({}, &why).isEmpty());
    EXPECT_TRUE(why.contains("no characters")) << why.toStdString();
    EXPECT_TRUE(build({{U'日', {"A"}, {}, false, 3}, {U'日', {"B"}, {}, false, 3}}, &why).isEmpty());
    EXPECT_TRUE(why.contains("twice")) << why.toStdString();
    Entry many{U'日', {}, {}, false, 3};
    for (const char* c : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) many.v3 << c;
    for (const char* c : {"J", "K", "L", "M", "N", "O", "P", "Q", "R"}) many.v5 << c;
    EXPECT_TRUE(build({many}, &why).isEmpty());
    EXPECT_TRUE(why.contains("too many")) << why.toStdString();
}

// Each kind of damage is caught by the check, not by a crash or a wrong answer later.
TEST(CodeTable, DamagedBytesAreRefused) {
    const QByteArray good = smallTable();
    Table t;
    ASSERT_TRUE(t.parse(good));
    const int runs = int(wordAt(good, 2)), chars = int(wordAt(good, 3)), pool = int(wordAt(good, 4));
    const int runsAt = 6, charsAt = runsAt + 2 * runs, poolAt = charsAt + chars, reverseAt = poolAt + pool;
    const int guiIndex = t.indexOf(U'龜');  // a pooled character
    ASSERT_GE(guiIndex, 0);
    struct Case {
        QByteArray bytes;
        const char* what;
    };
    const Case cases[] = {
        {QByteArray(), "empty"},
        {good.left(23), "shorter than a header"},
        {withWord(withWord(withWord(withWord(good.left(28), 2, 0), 3, 0), 4, 0), 5, 0), "no characters"},
        {good.left(good.size() - 4), "one word short"},
        {good + QByteArray(4, '\0'), "one word more"},
        {good.left(good.size() - 1), "not whole words"},
        {withWord(good, 0, 0x12345678), "magic"},
        {withWord(good, 1, 1), "the format before unchecked codes were marked"},
        {withWord(good, 3, 0xFFFFFFFF), "character count"},
        {withWord(good, 2, 0x40000000), "run count overflowing the size"},
        {withWord(good, runsAt + 1, 1), "first run not at index 0"},
        {withWord(good, runsAt + 2 * (runs - 1), 0x110000), "run past the last code point"},
        {withWord(good, runsAt + 2 * (runs - 2), 0xD800), "run in the surrogates"},
        {withWord(good, runsAt + 2, 0x4E00), "runs overlapping"},
        {withWord(good, runsAt + 3, 0), "run of no characters"},
        {withWord(good, charsAt, 0), "inline word without a code"},
        {withWord(good, charsAt, wordAt(good, charsAt) & 0x1FFFFFF), "inline code in neither version"},
        {withWord(good, charsAt, wordAt(good, charsAt) | (1u << 29)), "unused inline bits"},
        {withWord(good, charsAt + guiIndex, wordAt(good, charsAt + guiIndex) + 100), "pool offset past the pool"},
        {withWord(good, charsAt + guiIndex, 0x80000000u | (15u << 21) | (15u << 25)), "too many codes"},
        {withWord(good, poolAt, 26u << 20), "pool word that is no code"},
        {withWord(good, reverseAt, 0x1FFFF), "reverse entry past the characters"},
        {withWord(good, reverseAt, (wordAt(good, reverseAt) & 0x1FFFF) | (9u << 17)), "reverse slot past the codes"},
        {withWord(good, reverseAt, wordAt(good, reverseAt) | (1u << 30)), "unused reverse bits"},
        {withWord(good, reverseAt, wordAt(good, reverseAt + 7)), "reverse entries out of order"},
    };
    for (const auto& c : cases) {
        Table damaged;
        QString why;
        EXPECT_FALSE(damaged.parse(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
        // The reason is shown to the learner inside a Chinese box.
        EXPECT_FALSE(why.contains(QRegularExpression("[A-Za-z]"))) << c.what << ": " << why.toStdString();
        EXPECT_TRUE(damaged.isEmpty()) << c.what;
        EXPECT_EQ(damaged.indexOf(U'日'), -1) << c.what;
        CodeLookup l;
        EXPECT_FALSE(l.loadBytes(c.bytes, &why)) << c.what;
        EXPECT_TRUE(why.startsWith(QStringLiteral("查碼表已損壞"))) << why.toStdString();
        EXPECT_EQ(l.lookupChar(U'日').kind, CharKind::NotInTable) << c.what;
    }
    // A table that failed to read leaves the one read before it empty, not half replaced.
    Table reused;
    ASSERT_TRUE(reused.parse(good));
    EXPECT_FALSE(reused.parse(withWord(good, 0, 0)));
    EXPECT_EQ(reused.charCount(), 0);
}

// Once 53 of 300 single flipped bits loaded as a table with changed codes, without a word.
TEST(CodeTable, AnyChangeToASealedTableIsRefusedByItsChecksum) {
    const QByteArray good = smallTable();
    ASSERT_TRUE(Table().parse(good));
    int refused = 0;
    for (qsizetype i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray flipped = good;
            flipped[i] = char(flipped[i] ^ (1 << bit));
            Table t;
            QString why;
            if (!t.parse(flipped, &why)) ++refused;
            else ADD_FAILURE() << "byte " << i << " bit " << bit << " loaded";
        }
    EXPECT_EQ(refused, 8 * good.size());
    // A changed code word of the table body is named as such.
    QByteArray changed = good;
    changed[4 * 8] = char(changed[4 * 8] ^ 1);
    QString why;
    CodeLookup l;
    EXPECT_FALSE(l.loadBytes(changed, &why));
    EXPECT_EQ(why, QStringLiteral("查碼表已損壞：檢查碼不符：表的內容被更改過"));
    // A table of the format before the checksum is refused, not read without it.
    EXPECT_FALSE(Table().parse(withWord(good.left(good.size() - 4), 1, 2) , &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("格式是第 2 版"))) << why.toStdString();
}

TEST(CodeTable, LoadReadsOnlyRegularFilesAndNamesTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    CodeLookup l;
    const QString missing = dir.filePath("codes.tbl");
    EXPECT_FALSE(l.load(missing, &error));
    EXPECT_TRUE(error.contains(missing) && error.contains(QStringLiteral("找不到這個檔案"))) << error.toStdString();

    const QString fifo = dir.filePath("fifo.tbl");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.tbl");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    for (const QString& path : {fifo, zero, dir.path()}) {
        EXPECT_FALSE(l.load(path, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("不是一般檔案"))) << error.toStdString();
    }

    QFile big(dir.filePath("big.tbl"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxTableBytes + 1));
    big.close();
    EXPECT_FALSE(l.load(big.fileName(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("檔案太大"))) << error.toStdString();

    QFile good(dir.filePath("good.tbl"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(smallTable());
    good.close();
    ASSERT_TRUE(l.load(good.fileName(), &error)) << error.toStdString();
    EXPECT_EQ(l.lookupChar(U'龜').v5, (QStringList{"HXU", "NXU"}));
    // A later failed load leaves nothing half read behind.
    EXPECT_FALSE(l.load(missing, &error));
    EXPECT_FALSE(l.isLoaded());
}

// A table may be sound and still odd: one character filed under two tiers is listed once.
TEST(CodeTable, SearchListsACharacterOnceWhateverItsEntriesSay) {
    Table t;
    const QByteArray good = smallTable();
    ASSERT_TRUE(t.parse(good));
    const auto [from, to] = t.reverseRange(pack("I"), pack("J"));
    ASSERT_EQ(to - from, 2);  // 麻's IDD and IJCC
    const int reverseAt = int(t.byteSize() / 4) - t.reverseCount();
    const QByteArray odd = withWord(good, reverseAt + from, wordAt(good, reverseAt + from) | (3u << 21));
    CodeLookup l;
    ASSERT_TRUE(l.loadBytes(odd));
    const SearchResult r = l.search("I*");
    ASSERT_EQ(r.matches.size(), 1);
    EXPECT_EQ(r.total, 1);
    EXPECT_EQ(r.matches[0].character, QStringLiteral("麻"));
}
