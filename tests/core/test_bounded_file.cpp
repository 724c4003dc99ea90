// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BoundedFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(BoundedFile, ReadsRegularFilesAndLinksToThemWhole) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("a.txt");
    write(plain, QByteArray("\xa4@M\r\n", 5));
    const QString link = dir.filePath("link.txt");
    ASSERT_EQ(::symlink(QFile::encodeName(plain).constData(), QFile::encodeName(link).constData()), 0);

    for (const QString& p : {plain, link}) {
        const auto bytes = readRegularFile(p, 100);
        ASSERT_TRUE(bytes.has_value()) << p.toStdString();
        EXPECT_EQ(*bytes, QByteArray("\xa4@M\r\n", 5));
    }
    const auto empty = readRegularFile((write(dir.filePath("e"), {}), dir.filePath("e")), 100);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

// Each of these once hung the reader or ate memory until the program aborted.
TEST(BoundedFile, RefusesWhatIsNotASmallRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    const QString big = dir.filePath("big");
    write(big, QByteArray(101, 'A'));

    const struct { QString path; QString reason; } cases[] = {
        {fifo, "不是一般檔案"},
        {zero, "不是一般檔案"},
        {dir.path(), "不是一般檔案"},
        {dir.filePath("missing"), "找不到這個檔案"},
        {big, "檔案太大"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(readRegularFile(c.path, 100, &why).has_value()) << c.path.toStdString();
        EXPECT_TRUE(why.startsWith(c.reason)) << c.path.toStdString() << ": " << why.toStdString();
    }
    EXPECT_TRUE(readRegularFile(big, 101).has_value()) << "the cap itself is allowed";
}

// A small file once cost the whole cap in memory: the read reserved the limit, not the file's size.
TEST(BoundedFile, ReservesTheFilesSizeNotTheCap) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small");
    write(small, QByteArray(1000, 'x'));
    const struct { QString path; qint64 size; } cases[] = {
        {small, 1000},
        {(write(dir.filePath("e"), {}), dir.filePath("e")), 0},
    };
    for (const auto& c : cases) {
        const auto bytes = readRegularFile(c.path, kMaxDataFileBytes);
        ASSERT_TRUE(bytes.has_value()) << c.path.toStdString();
        EXPECT_EQ(bytes->size(), c.size);
        EXPECT_LT(bytes->capacity(), 64 * 1024) << c.path.toStdString();
    }
    // Files that claim no size (as /proc's do) are still read whole.
    const auto proc = readRegularFile(QStringLiteral("/proc/self/status"), kMaxDataFileBytes);
    ASSERT_TRUE(proc.has_value());
    EXPECT_TRUE(proc->contains("Name:")) << proc->toStdString();
}
