// SPDX-License-Identifier: GPL-3.0-or-later
// Reading exercise files byte for byte, and the generated exall.dta.
#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/Grading.h"
#include "data/Lists.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

TEST(ParseItems, LineBreaksZeroByteAndEmptyLines) {
    struct Case {
        QByteArray bytes;
        QList<QByteArray> items;
    };
    const Case cases[] = {
        {"AB\r\nCD\r\n", {"AB", "CD"}},
        {"AB\r\nCD", {"AB", "CD"}},              // no final break: same items
        {"AB\rCD\nEF", {"AB", "CD", "EF"}},       // lone CR and lone LF
        {"AB\r\n\r\nCD", {"AB", "", "CD"}},       // empty middle line is an item
        {"AB\n\n", {"AB", ""}},                   // only the very last break adds nothing
        {QByteArray("AB\r\nC\0D\r\nEF", 10), {"AB", "C"}},  // zero byte ends the text
        {QByteArray("\0AB", 3), {}},
        {"", {}},
        {"\r\n", {""}},
        {"AB  \r\n", {"AB  "}},                   // no trimming
        {"\n\r", {"", ""}},                       // LF then a lone CR
    };
    for (const auto& c : cases) EXPECT_EQ(parseItems(c.bytes), c.items) << c.bytes.toHex().constData();
}

TEST(LoadItemsFile, DecodesItemsAndReportsMissingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ExItem old{QStringLiteral("舊"), QStringLiteral("OLD")};
    ExList list;
    list.append(old);
    QString error;
    const QString missing = dir.filePath("nope/exall.dta");
    EXPECT_FALSE(loadItemsFile(missing, list, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_EQ(list.items, QList<ExItem>{old});  // left as it was

    EXPECT_FALSE(loadItemsFile(dir.path(), list, &error));  // a folder cannot be read as a file
    EXPECT_EQ(list.items, QList<ExItem>{old});

    const QByteArray invalid("\xff\xfe\x80" "A\r\n\xa4\r\n", 9);
    QFile f(dir.filePath("bad.dta"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(invalid);
    f.close();
    ASSERT_TRUE(loadItemsFile(f.fileName(), list, &error));
    // Bytes that are not Big5 are read all the same and show as the replacement character.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.items[0].character, big5::decode("\xff\xfe"));
    EXPECT_TRUE(list.items[0].character.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(list.items[0].code, big5::decode("\x80" "A"));
    EXPECT_EQ(list.items[1], (ExItem{big5::decode("\xa4"), QString(), QString()}));
    EXPECT_TRUE(list.items[1].character.contains(QChar::ReplacementCharacter));

    QFile empty(dir.filePath("empty.dta"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_TRUE(loadItemsFile(empty.fileName(), list, &error));
    EXPECT_EQ(list.count(), 0);
}

TEST(LoadItemsFile, LargeFileKeepsEveryItem) {
    QTemporaryDir dir;
    QByteArray big;
    const QByteArray line = B5("字ABCDE") + "\r\n";
    while (big.size() < 10 * 1024 * 1024) big += line;
    QFile f(dir.filePath("big.dta"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(big);
    f.close();
    ExList list;
    ASSERT_TRUE(loadItemsFile(f.fileName(), list, nullptr));
    EXPECT_EQ(list.count(), big.size() / line.size());
    EXPECT_EQ(list.items.last(), (ExItem{QStringLiteral("字"), QStringLiteral("ABCDE")}));
}

// A named pipe once blocked the classroom for ever, a link to /dev/zero ate memory until abort.
TEST(LoadItemsFile, RefusesPipesAndDevicesAsCannotOpen) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("exall.dta");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.dta");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    for (const QString& path : {fifo, zero}) {
        const ExItem old{QStringLiteral("舊"), QStringLiteral("OLD")};
        ExList list;
        list.append(old);
        QString error;
        EXPECT_FALSE(loadItemsFile(path, list, &error)) << path.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("不是一般檔案"))) << error.toStdString();
        EXPECT_EQ(list.items, QList<ExItem>{old});
    }
}

TEST(ParseItems, LongLinesAreCutOnceAtACharacterBoundary) {
    struct Case {
        QByteArray bytes;
        qsizetype max;
        QList<QByteArray> items;
        int cutLines;
        int firstCut;
    };
    const QByteArray zi = B5("字");
    const QByteArray ma = B5("碼");
    const Case cases[] = {
        {"ABCDEFGH\r\nAB", 8, {"ABCDEFGH", "AB"}, 0, 0},          // exactly the limit stays whole
        {"AB\r\nABCDEFGHIJ\r\nABCDEFGHI", 8, {"AB", "ABCDEFGH", "ABCDEFGH"}, 2, 2},
        {zi + "ABCDE" + ma, 8, {zi + "ABCDE"}, 1, 1},                // the trail byte would fall past
        {zi + "ABCD" + ma + "X", 8, {zi + "ABCD" + ma}, 1, 1},       // a whole pair just fits
        {QByteArray("\xa4\xa4\xa4\xa4\xa4\xa4\xa4\xa4\xa4", 9), 8, {QByteArray("\xa4\xa4\xa4\xa4\xa4\xa4\xa4\xa4", 8)}, 1, 1},
        {"\n\nABCDEFGHIJ\n", 8, {"", "", "ABCDEFGH"}, 1, 3},
    };
    for (const auto& c : cases) {
        ItemsCut cut;
        EXPECT_EQ(parseItems(c.bytes, c.max, &cut), c.items) << c.bytes.toHex().constData();
        EXPECT_EQ(cut.lines, c.cutLines) << c.bytes.toHex().constData();
        EXPECT_EQ(cut.firstLine, c.firstCut) << c.bytes.toHex().constData();
    }
}

TEST(LoadItemsFile, OneHugeLineIsCutAndReportedOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("exall.dta");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(B5("日A\r\n字") + QByteArray(8 * 1024 * 1024, 'Q') + "\r\n" + B5("月B\r\n字") + QByteArray(40, ' ') + "\r\n");
    f.close();
    ExList list;
    QString notice = "stale";
    ASSERT_TRUE(loadItemsFile(path, list, nullptr, &notice));
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.items[1], (ExItem{QStringLiteral("字"), QString(kMaxItemBytes - 2, QLatin1Char('Q'))}));
    EXPECT_EQ(list.items[3], (ExItem{QStringLiteral("字"), QString(), QString(kMaxItemBytes - 2, QLatin1Char(' '))}));  // blanks only: no code
    EXPECT_EQ(list.items[2], (ExItem{QStringLiteral("月"), QStringLiteral("B")}));
    EXPECT_EQ(notice.count(QDir::toNativeSeparators(path)), 1) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("有 2 行太長（最先是第 2 行）"))) << notice.toStdString();

    QFile plain(dir.filePath("plain.dta"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(B5("乓OMI   \r\n"));
    plain.close();
    ASSERT_TRUE(loadItemsFile(plain.fileName(), list, nullptr, &notice));
    EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    EXPECT_EQ(list.items, (QList<ExItem>{{QStringLiteral("乓"), QStringLiteral("OMI"), QStringLiteral("   ")}}));
}

namespace {
QByteArray generatedExall() {
    const QByteArray dirEnv = qgetenv("QUARB_APPDIR");
    QFile f(QString::fromLocal8Bit(dirEnv) + "Resource/Data/exall.dta");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generated list as Big5 character -> code.
QHash<QByteArray, QByteArray> exallCodes() {
    QHash<QByteArray, QByteArray> out;
    for (const auto& it : parseItems(generatedExall())) out.insert(itemChar(it), rightCodeOf(it));
    return out;
}

// The learner's input method: every code the ibus cangjie3 table gives each character.
QHash<QString, QList<QByteArray>> imeCodes() {
    QHash<QString, QList<QByteArray>> out;
    QByteArray path = qgetenv("IBUS_CANGJIE3_TABLE");
    if (path.isEmpty()) path = "/usr/share/ibus-table/tables/cangjie3.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT phrase, upper(tabkeys) FROM phrases", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            out[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))].append(
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}
}  // namespace

TEST(Exall, GeneratedFileIsWellFormedBig5InCodeOrder) {
    ASSERT_FALSE(qgetenv("QUARB_APPDIR").isEmpty()) << "QUARB_APPDIR not set";
    const QByteArray bytes = generatedExall();
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));  // every line ends with CR LF
    const QList<QByteArray> items = parseItems(bytes);
    EXPECT_GE(items.size(), 13000);
    QByteArray previous;
    for (const auto& it : items) {
        ASSERT_GE(it.size(), 3);
        const QByteArray ch = itemChar(it);
        EXPECT_GE(uchar(ch[0]), 0xA1);
        EXPECT_FALSE(big5::decode(ch).contains(QChar::ReplacementCharacter));
        const QByteArray code = rightCodeOf(it);
        EXPECT_EQ(code, it.mid(2));
        EXPECT_LE(code.size(), 5);
        for (char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Y');
        EXPECT_LT(previous, ch);  // strictly increasing Big5 order, no duplicates
        previous = ch;
    }
    // Spot checks of well-known codes.
    EXPECT_TRUE(items.contains(B5("日A")));
    EXPECT_TRUE(items.contains(B5("你ONF")));
    EXPECT_TRUE(items.contains(B5("倉OIAR")));
}

// A character taught in a built-in list must be expected with the same code in exall.dta
// (麻 was taught as IJCC and then expected as IDD).
TEST(Exall, BuiltInListsAndExallAgreeOnEveryCharacter) {
    const auto exall = exallCodes();
    ASSERT_GE(exall.size(), 13000);
    int shared = 0;
    for (int n = 1; n <= 17; ++n) {
        for (const QByteArray& item : builtinList(n)) {
            const QByteArray code = rightCodeOf(item);
            if (code.isEmpty()) continue;  // the empty items of 動腦筋拆字練習
            const auto it = exall.constFind(itemChar(item));
            if (it == exall.constEnd()) continue;
            ++shared;
            EXPECT_EQ(*it, code) << "list " << n << ": " << big5::decode(item).toStdString();
        }
    }
    EXPECT_GE(shared, 800);  // nearly every list item is also in exall.dta
    for (const char* item : {"麻IJCC", "非LMYYY", "梁EID", "虎YPHU", "袒LAM"})
        EXPECT_EQ(exall.value(itemChar(B5(item))), rightCodeOf(B5(item))) << item;
}

// Every code exall.dta expects is one the learner's input method accepts for that character,
// and where the method knows several, the list holds the one it ranks first.
TEST(Exall, CodesAreOnesTheInputMethodAccepts) {
    const auto ime = imeCodes();
    ASSERT_GE(ime.size(), 13000) << "the ibus cangjie3 table is missing";
    const QList<QByteArray> items = parseItems(generatedExall());
    ASSERT_GE(items.size(), 13000);
    int known = 0;
    for (const auto& it : items) {
        const QString ch = big5::decode(itemChar(it));
        const auto codes = ime.constFind(ch);
        if (codes == ime.constEnd()) continue;
        ++known;
        EXPECT_TRUE(codes->contains(rightCodeOf(it))) << big5::decode(it).toStdString();
    }
    EXPECT_EQ(known, items.size());  // every character of the list can be typed with the method
    const auto exall = exallCodes();
    EXPECT_EQ(exall.value(B5("龜")), "NXU");   // the table's main code, not its later HXU
    EXPECT_EQ(exall.value(B5("蜨")), "LIJLO");
    EXPECT_EQ(exall.value(B5("儿")), "LU");     // the database lists HU first
    // The list starts with a character, not with the unit symbols of Big5's symbol rows.
    EXPECT_EQ(items.first(), B5("一M"));
    EXPECT_FALSE(exall.contains(B5("兙")));
}
