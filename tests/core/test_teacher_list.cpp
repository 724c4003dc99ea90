// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's own lists: the reader's table of good and bad files (encodings, titles, given codes
// the input method takes or not, characters the table lacks, refusals), the files and folders it
// reads, and the exercise numbers the lists are kept under.
#include "core/AnswerRecorder.h"
#include "core/Big5.h"
#include "core/CodeLookup.h"
#include "core/TeacherList.h"
#include "history/Progress.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tl = teacher_list;

namespace {

// Feeds bytes to tl::parse, paths to tl::read and folders to tl::readFolder, then checks the
// numbers, the shelf and the progress names that lists are kept under. Parsing is driven by two
// tables of cases: accepted files are compared by title, items and lines left out, refused ones by
// a fragment of the reason. The code table is loaded from disk on the first call here and shared
// from then on. Tests that need real files write them into a temporary folder that is removed when
// the test ends.
const CodeLookup& lookup() {
    static const CodeLookup loaded = [] {
        CodeLookup l;
        QString error;
        // The variable's value is joined to the path without a separator, so it must end in a
        // slash. A failed load is reported in the test that called first; the static is not loaded
        // again, so later tests get the same object.
        if (!l.load(QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "Resource/Data/codes.tbl", &error))
            ADD_FAILURE() << error.toStdString();
        return l;
    }();
    return loaded;
}

// Stops at the first zero byte, so a case that contains one must build its QByteArray with an
// explicit length.
QByteArray u8(const char* s) { return QByteArray(s); }

// The items as "字CODE" joined by blanks, to compare in one line.
QString itemsOf(const ExList& list) {
    QStringList out;
    for (const ExItem& i : list.items) out << i.character + i.code;
    return out.join(QLatin1Char(' '));
}

struct GoodCase {
    const char* what;
    QByteArray bytes;
    const char* title;
    const char* items;
    // Counted from 1, in reading order, with one entry for each thing left out.
    QList<int> leftOutLines;
};

class GoodFiles : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFiles, GiveTheirItemsTitleAndLinesLeftOut) {
    const GoodCase& c = GetParam();
    // No such file has to exist, since parse gets the bytes directly. The path supplies the title
    // when the file has none, the name in the report and the exercise number.
    const tl::Reading r = tl::parse(c.bytes, QStringLiteral("/srv/lists/第二週.txt"), lookup());
    // Stops here on a refusal, as the comparisons below would only repeat the failure.
    ASSERT_TRUE(r.ok) << c.what << ": " << r.refusal.toStdString();
    EXPECT_EQ(r.list.title, QString::fromUtf8(c.title)) << c.what;
    EXPECT_EQ(itemsOf(r.list.items), QString::fromUtf8(c.items)) << c.what;
    QList<int> lines;
    for (const tl::LeftOut& l : r.list.leftOut) lines << l.line;
    EXPECT_EQ(lines, c.leftOutLines) << c.what;
    // The report names the file and every line left out; nothing to say when all went in.
    if (c.leftOutLines.isEmpty()) {
        EXPECT_TRUE(r.report().isEmpty()) << c.what;
    } else {
        EXPECT_TRUE(r.report().contains(QStringLiteral("第二週.txt"))) << c.what;
        for (int l : c.leftOutLines) EXPECT_TRUE(r.report().contains(QStringLiteral("第 %1 行").arg(l))) << c.what;
    }
    // The number depends on the bare file name: parse was given a full path, yet the result equals
    // that of the name alone.
    EXPECT_EQ(r.list.exercise, tl::idOfFileName(QStringLiteral("第二週.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Reader, GoodFiles,
    testing::Values(
        GoodCase{"UTF-8 without a title: the file's name", u8("日月\n金\n"), "第二週", "日A 月B 金C", {}},
        GoodCase{"BOM, title line, codes given in either case", u8("\xEF\xBB\xBF#  第一課  \n日 a\n車 JWJ\n明\n"), "第一課",
                 "日A 車JWJ 明AB", {}},
        GoodCase{"Big5", big5::encode(QStringLiteral("# 火車\r\n火車\r\n")), "火車", "火F 車JWJ", {}},
        GoodCase{"CR LF, lone CR, blanks, punctuation and notes", u8("日，月 。\r\n\r\n# 一個附註\r金\t木\n"), "第二週",
                 "日A 月B 金C 木D", {}},
        GoodCase{"a code the input method does not take", u8("日 b\n月\n"), "第二週", "月B", {1}},
        GoodCase{"not a code: z, six letters", u8("日 zz\n月 abcdef\n金\n"), "第二週", "金C", {1, 2}},
        GoodCase{"characters the table lacks, the rest of the line kept", u8("日A\xEE\x80\x80月\n金\n"), "第二週",
                 "日A 月B 金C", {1}},
        GoodCase{"a title line only first; later # lines are notes", u8("日\n# 不是標題\n"), "第二週", "日A", {}},
        GoodCase{"a title turned round by a direction mark is cleaned", u8("# \xE2\x80\xAE壞\xE2\x80\xAC標題\n好\n"), "壞標題",
                 "好VND", {}},
        GoodCase{"a long title is cut", u8("# 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十\n日\n"),
                 "一二三四五六七八九十一二三四五六七八九十一二三四", "日A", {}}));

struct BadCase {
    const char* what;
    QByteArray bytes;
    const char* reason;  // part of the refusal
};

class BadFiles : public testing::TestWithParam<BadCase> {};

TEST_P(BadFiles, AreRefusedWholeWithTheirNameAndReason) {
    const BadCase& c = GetParam();
    const tl::Reading r = tl::parse(c.bytes, QStringLiteral("/srv/lists/壞.txt"), lookup());
    EXPECT_FALSE(r.ok) << c.what;
    // A refused file must not leave a partly filled list behind.
    EXPECT_TRUE(r.list.items.items.isEmpty()) << c.what;
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("壞.txt"))) << c.what << ": " << r.refusal.toStdString();
    EXPECT_TRUE(r.refusal.contains(QString::fromUtf8(c.reason))) << c.what << ": " << r.refusal.toStdString();
    // For a refusal report() is the refusal itself, so a caller can show report() in either case.
    EXPECT_EQ(r.report(), r.refusal);
}

// Gives exactly n characters, with a line break after every 40th: n = 80 breaks after i = 39 and i
// = 79. The breaks add bytes but no items.
QByteArray manyCharacters(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += i % 40 == 39 ? "日\n" : "日";
    return b;
}

// The zero-byte row passes length 7, three bytes for each character and one for the zero. The
// UTF-16 row is a little-endian byte order mark followed by 日. Chopping one byte off two Big5
// characters leaves a lead byte without its second half. The last two rows are one past their
// limits, and the oversized one must be refused for its size although it also holds no character
// to practise.
INSTANTIATE_TEST_SUITE_P(
    Reader, BadFiles,
    testing::Values(BadCase{"empty", QByteArray(), "沒有要練習的字"},
                    BadCase{"blank lines and a title only", u8("# 標題\n\n  \n# 附註\n"), "沒有要練習的字"},
                    BadCase{"a zero byte", QByteArray("\xE6\x97\xA5\0\xE6\x9C\x88", 7), "不是文字檔"},
                    BadCase{"UTF-16", QByteArray("\xFF\xFE\xE5\x65", 4), "不是"},
                    BadCase{"neither UTF-8 nor Big5", u8("\x80\x81\xFF\xFE"), "既不是 UTF-8 也不是 Big5"},
                    BadCase{"half a Big5 character at the end", big5::encode(QStringLiteral("日月")).chopped(1), "既不是"},
                    BadCase{"nothing the table holds", u8("abc\nxyz 123\n"), "沒有一個字查得到倉頡碼"},
                    BadCase{"every given code rejected", u8("日 b\n"), "沒有一個字查得到倉頡碼"},
                    BadCase{"too many characters", manyCharacters(tl::kMaxItems + 1), "字太多"},
                    BadCase{"too large", QByteArray(tl::kMaxFileBytes + 1, 'a'), "檔案太大"}));

TEST(TeacherListReader, NoTableNoList) {
    // A default-constructed lookup has no table loaded; the refusal must name the table and not
    // blame the file.
    const tl::Reading r = tl::parse(u8("日\n"), QStringLiteral("a.txt"), CodeLookup());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("碼表")));
}

TEST(TeacherListReader, AtTheLimitIsRead) {
    const tl::Reading r = tl::parse(manyCharacters(tl::kMaxItems), QStringLiteral("a.txt"), lookup());
    ASSERT_TRUE(r.ok) << r.refusal.toStdString();
    // The input is one character repeated, so repeats are kept as separate items and count towards
    // the limit.
    EXPECT_EQ(r.list.items.count(), tl::kMaxItems);
}

TEST(TeacherListReader, ManyLinesLeftOutAreCountedNotAllListed) {
    // One usable line keeps the file from being refused, so that the 40 bad lines reach the
    // report.
    QByteArray bytes = "日\n";
    for (int i = 0; i < 40; ++i) bytes += "x\n";
    const tl::Reading r = tl::parse(bytes, QStringLiteral("a.txt"), lookup());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.list.leftOut.size(), 40);
    // The length of the report follows the cap and not the 40 lines; the rest appear only as a
    // number, 40 minus the cap.
    EXPECT_EQ(r.report().count(QLatin1Char('\n')), tl::kMaxReportedLines + 1);
    EXPECT_TRUE(r.report().contains(QStringLiteral("還有 %1 處").arg(40 - tl::kMaxReportedLines)));
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The file is closed when f
// goes out of scope, so its bytes are written out before the caller reads it.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TeacherListFiles, WhatIsNotAPlainFileIsRefusedByName) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("沒有.txt");
    EXPECT_TRUE(tl::read(missing, lookup()).refusal.contains(QStringLiteral("沒有.txt")));
    EXPECT_FALSE(tl::read(dir.path(), lookup()).ok);
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const tl::Reading r = tl::read(fifo, lookup());  // would wait for ever if it were opened
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("pipe.txt")));
    write(dir.filePath("good.txt"), "# 好\n好\n");
    EXPECT_TRUE(tl::read(dir.filePath("good.txt"), lookup()).ok);
}

TEST(TeacherListFolder, ReadsTheTextFilesInOrderAndReportsTheRest) {
    QTemporaryDir dir;
    write(dir.filePath("b.txt"), "# 第二\n月\n");
    write(dir.filePath("a.txt"), "# 第一\n日\n日 b\n");
    write(dir.filePath("c.txt"), QByteArray("\0\0", 2));
    // Neither this file nor the folder sub.txt below may appear among the lists or the problems,
    // which the two exact sizes check.
    write(dir.filePath("learners.csv"), "1A,1,陳大文\n");
    QDir(dir.path()).mkdir("sub.txt");
    const tl::FolderReading f = tl::readFolder(dir.path(), lookup(), true);
    ASSERT_EQ(f.lists.size(), 2);
    EXPECT_EQ(f.lists[0].title, QStringLiteral("第一"));
    EXPECT_EQ(f.lists[1].title, QStringLiteral("第二"));
    ASSERT_EQ(f.problems.size(), 2);  // a.txt's line 3, c.txt refused
    EXPECT_TRUE(f.problems[0].contains(QStringLiteral("第 3 行")));
    EXPECT_TRUE(f.problems[1].contains(QStringLiteral("c.txt")));
}

TEST(TeacherListFolder, MissingOrNotAFolder) {
    QTemporaryDir dir;
    // The last argument decides whether a missing folder is worth a message: false stays silent,
    // true gives one problem.
    EXPECT_TRUE(tl::readFolder(dir.filePath("gone"), lookup(), false).problems.isEmpty());
    const tl::FolderReading missing = tl::readFolder(dir.filePath("gone"), lookup(), true);
    ASSERT_EQ(missing.problems.size(), 1);
    EXPECT_TRUE(missing.problems[0].contains(QStringLiteral("找不到")));
    write(dir.filePath("file"), "日\n");
    const tl::FolderReading notDir = tl::readFolder(dir.filePath("file"), lookup(), true);
    EXPECT_TRUE(notDir.lists.isEmpty());
    EXPECT_EQ(notDir.problems.size(), 1);
}

TEST(TeacherListIds, StableByFileNameAndApartFromTheCatalogue) {
    const int id = tl::idOfFileName(QStringLiteral("第三課.txt"));
    EXPECT_EQ(id, tl::idOfFileName(QStringLiteral("第三課.txt")));
    // This shows only that these two names differ. Names that do share a number are settled by the
    // shelf.
    EXPECT_NE(id, tl::idOfFileName(QStringLiteral("第四課.txt")));
    EXPECT_TRUE(tl::isListId(id));
    // Numbers from -1 to 19 must not pass as list numbers, or a teacher's list could be confused
    // with a built-in exercise.
    for (int builtIn = -1; builtIn <= 19; ++builtIn) EXPECT_FALSE(tl::isListId(builtIn));
}

TEST(TeacherListShelf, SameNameReplacesAndATakenNumberMovesOn) {
    const int n = tl::kFirstId + 5;
    tl::ListShelf shelf;
    // All three ask for number n. The first gets it, b.txt finds it taken and moves to n + 1, and
    // the second a.txt replaces the first despite its other folder, keeping n. Two lists remain.
    shelf.put({n, "shared", "/srv/lists/a.txt", {}, {}});
    shelf.put({n, "other name", "/srv/lists/b.txt", {}, {}});
    shelf.put({n, "learner's copy", "/home/p/lists/a.txt", {}, {}});
    ASSERT_EQ(shelf.lists().size(), 2);
    EXPECT_EQ(shelf.find(n)->title, QStringLiteral("learner's copy"));
    EXPECT_EQ(shelf.find(n + 1)->title, QStringLiteral("other name"));
}

TEST(TeacherListNames, TheProgressNamesAListByItsTitleOrItsGroup) {
    const int id = tl::idOfFileName(QStringLiteral("第三課.txt"));
    EXPECT_EQ(exerciseName(id, {{id, QStringLiteral("第三課 常用字")}}), QStringLiteral("第三課 常用字"));
    EXPECT_EQ(exerciseName(id), QStringLiteral("老師的練習"));  // the list is gone
    // A title passed in for a built-in number is ignored; exercise 1 keeps its own name.
    EXPECT_EQ(exerciseName(1, {{1, QStringLiteral("not this")}}), QStringLiteral("基本字形練習"));
    EXPECT_EQ(exerciseName(exercise_id::kWeak), QStringLiteral("常錯字練習"));
}

}  // namespace
