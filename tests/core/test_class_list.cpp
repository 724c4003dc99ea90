// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Big5.h"
#include "core/ClassList.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray u8(const char* s) { return QByteArray(s); }
// Bytes with NULs in them, all of them.
template <std::size_t N>
QByteArray raw(const char (&s)[N]) { return QByteArray(s, qsizetype(N - 1)); }

// "class/number/name" of each member, in the file's order.
QStringList summary(const ClassList& list) {
    QStringList out;
    for (const ClassMember& m : list.members) out << m.className + '/' + m.number + '/' + m.name;
    return out;
}

// The line numbers the problems name.
QList<int> problemLines(const ClassList& list) {
    QList<int> out;
    static const QRegularExpression number(QStringLiteral("^第 (\\d+) 行"));
    for (const QString& p : list.problems)
        if (const auto m = number.match(p); m.hasMatch()) out << m.captured(1).toInt();
    return out;
}
}  // namespace

// The files a teacher's spreadsheet saves, good and bad: who is read, which lines are reported.
TEST(ClassList, ReadsWhatASpreadsheetSavesAndReportsBadLinesByNumber) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList members;
        QList<int> problems;
        bool refused = false;
    };
    const Case cases[] = {
        {"plain UTF-8", u8("四甲,1,王小明\n四甲,2,李小華\n"), {"四甲/1/王小明", "四甲/2/李小華"}, {}},
        {"header line and CRLF", u8("班級,座號,姓名\r\n四甲,1,王小明\r\n"), {"四甲/1/王小明"}, {}},
        {"English header", u8("class,number,name\n4A,3,Amy\n"), {"4A/3/Amy"}, {}},
        {"UTF-8 BOM skipped", u8("\xEF\xBB\xBF四甲,1,王小明\n"), {"四甲/1/王小明"}, {}},
        {"Big5", B5("四甲,1,王小明\n四甲,2,陳大文\n"), {"四甲/1/王小明", "四甲/2/陳大文"}, {}},
        {"UTF-16 with its BOM", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(u"四甲,1,王小明\n"), 2 * 8),
         {"四甲/1/王小明"}, {}},
        {"quoted fields, comma and quote inside", u8("\"四甲\",\"1\",\"王, \"\"小明\"\"\"\n"), {"四甲/1/王, \"小明\""}, {}},
        {"spaces trimmed, blank lines and trailing columns skipped", u8("\n 四甲 , 01 , 王小明 ,,\n\n"), {"四甲/01/王小明"}, {}},
        {"duplicate number reported, first kept", u8("四甲,1,王小明\n四甲,01,李小華\n四乙,1,陳大文\n"),
         {"四甲/1/王小明", "四乙/1/陳大文"}, {2}},
        {"empty name, class, number", u8("四甲,1,\n,2,李小華\n四甲,,陳大文\n四甲,4,張三\n"), {"四甲/4/張三"}, {1, 2, 3}},
        {"wrong number of fields", u8("四甲,1\n四甲,2,李小華,多的\n四甲,3,張三\n"), {"四甲/3/張三"}, {1, 2}},
        {"open quote", u8("四甲,1,\"王小明\n四甲,2,李小華\n"), {"四甲/2/李小華"}, {1}},
        {"NUL and control characters", raw("四甲,1,王\0明\n四甲,2,李\x07華\n四甲,3,張三\n"), {"四甲/3/張三"}, {1, 2}},
        {"a name far too long", u8("四甲,1,") + QByteArray(200, 'x') + u8("\n四甲,2,李小華\n"), {"四甲/2/李小華"}, {1}},
        {"Big5 with a damaged line", B5("四甲,1,王小明\n") + QByteArray("\x81\x30,2,x\n") + B5("四甲,3,陳大文\n"),
         {"四甲/1/王小明", "四甲/3/陳大文"}, {2}},
        {"empty file refused", QByteArray(), {}, {}, true},
        {"only a header refused", u8("班級,座號,姓名\n"), {}, {}, true},
        {"binary junk refused", raw("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x00"), {}, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassList list = parseClassList(c.bytes);
        EXPECT_EQ(summary(list), c.members);
        EXPECT_EQ(!list.refusal.isEmpty(), c.refused) << list.refusal.toStdString();
        EXPECT_EQ(problemLines(list).mid(0, c.problems.size()), c.problems) << list.problems.join('\n').toStdString();
        if (!c.refused) EXPECT_EQ(list.problems.size(), c.problems.size());
    }
}

TEST(ClassList, ClassesInFileOrderAndMembersByNumber) {
    const ClassList list = parseClassList(u8("四乙,10,丁\n四甲,2,乙\n四乙,9,丙\n四乙,A,戊\n四甲,1,甲\n"));
    EXPECT_EQ(list.classes(), QStringList({"四乙", "四甲"}));
    QStringList order;
    for (const ClassMember& m : list.membersOf("四乙")) order << m.number;
    EXPECT_EQ(order, QStringList({"9", "10", "A"}));  // 9 before 10: by value, not by letters
    EXPECT_EQ(list.membersOf("四甲").first().line, 5);
}

// A whole school's list is read, and quickly; one line more is refused. A file of nothing but
// bad lines does not make a box of ten thousand lines.
TEST(ClassList, TenThousandLinesReadAndBeyondRefusedAndProblemsBounded) {
    QByteArray school;
    for (int i = 1; i <= kMaxClassListLines; ++i) school += "班" + QByteArray::number(i / 40) + "," + QByteArray::number(i % 40) + ",學生" + QByteArray::number(i) + "\n";
    const ClassList full = parseClassList(school);
    EXPECT_TRUE(full.usable()) << full.refusal.toStdString();
    EXPECT_EQ(full.members.size(), kMaxClassListLines);

    const ClassList over = parseClassList(school + "多,1,一個\n");
    EXPECT_FALSE(over.refusal.isEmpty());
    EXPECT_TRUE(over.members.isEmpty());

    QByteArray bad;
    for (int i = 0; i < 5000; ++i) bad += "只有一欄\n";
    bad += "四甲,1,王小明\n";
    const ClassList mostlyBad = parseClassList(bad);
    EXPECT_EQ(mostlyBad.members.size(), 1);
    EXPECT_EQ(mostlyBad.problems.size(), kMaxClassListProblems + 1);
    EXPECT_TRUE(mostlyBad.problems.last().contains("4980"));
}

TEST(ClassList, FileRefusalsNameTheFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("nobody.csv");
    EXPECT_TRUE(readClassList(missing).refusal.contains("nobody.csv"));
    EXPECT_FALSE(readClassList("/dev/zero").usable());
    EXPECT_FALSE(readClassList(dir.path()).usable());

    const QString huge = dir.filePath("huge.csv");
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(kMaxClassListBytes + 1, 'a'));
    f.close();
    EXPECT_TRUE(readClassList(huge).refusal.contains("huge.csv"));

    const QString good = dir.filePath("4A.csv");
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("4A,1,Amy\n");
    g.close();
    EXPECT_TRUE(readClassList(good).usable());
}
