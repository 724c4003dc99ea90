// Reading exercise files byte for byte, and the generated exall.dta.
#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/Grading.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

TEST(LoadItemsFile, KeepsBytesAndReportsMissingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExList list;
    list.append("OLD");
    QString error;
    const QString missing = dir.filePath("nope/exall.dta");
    EXPECT_FALSE(loadItemsFile(missing, list, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_EQ(list.items, QList<QByteArray>{"OLD"});  // left as it was

    EXPECT_FALSE(loadItemsFile(dir.path(), list, &error));  // a folder cannot be read as a file
    EXPECT_EQ(list.items, QList<QByteArray>{"OLD"});

    const QByteArray invalid("\xff\xfe\x80" "A\r\n\xa4\r\n", 9);
    QFile f(dir.filePath("bad.dta"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(invalid);
    f.close();
    ASSERT_TRUE(loadItemsFile(f.fileName(), list, &error));
    EXPECT_EQ(list.items, (QList<QByteArray>{QByteArray("\xff\xfe\x80" "A"), QByteArray("\xa4")}));
    EXPECT_TRUE(big5::decode(list.items[0]).contains(QChar::ReplacementCharacter));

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
    EXPECT_EQ(list.items.last(), B5("字ABCDE"));
}

TEST(Exall, GeneratedFileIsWellFormedBig5InCodeOrder) {
    const QByteArray dirEnv = qgetenv("QUARB_APPDIR");
    ASSERT_FALSE(dirEnv.isEmpty()) << "QUARB_APPDIR not set";
    QFile f(QString::fromLocal8Bit(dirEnv) + "Resource/Data/exall.dta");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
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
