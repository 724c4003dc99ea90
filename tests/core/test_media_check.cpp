// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and sounds cut short or with damaged headers are told from whole ones, so the
// program can report them like missing files rather than show black rows or play nothing.
#include "core/MediaCheck.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace {

// The folder name is joined on without a separator, so QUARB_APPDIR has to end in a slash.
QString resourceDir() { return QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "Resource/"; }

QByteArray bmpOf(QImage::Format format, QSize size) {
    QImage img(size, format);
    if (format == QImage::Format_Indexed8) {
        img.setColorCount(2);
        img.setColor(0, qRgb(0, 0, 0));
        img.setColor(1, qRgb(255, 255, 255));
    }
    // A new QImage holds uninitialised pixels, so it has to be filled before saving. For the
    // indexed format the 1 is a colour table index, here white, which is why the table is set up
    // first.
    img.fill(1);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, "BMP"));
    return out;
}

// Both helpers overwrite bytes in place without a bounds check, so the array must already reach
// past the field. BMP and WAV store numbers low byte first, whatever the host's own order.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// A plain 16-bit mono WAV with `frames` samples.
QByteArray wavOf(int frames, int format = 1, int bits = 16) {
    // With one channel, a frame is a single sample. For 1000 frames of 16 bits this gives 2 bytes
    // each, 2000 bytes of samples, a file of 2044 bytes and a RIFF size of 2036, which leaves out
    // the first 8 bytes.
    const int align = bits / 8;
    QByteArray b(44 + frames * align, '\x10');
    b.replace(0, 4, "RIFF");
    put32(b, 4, b.size() - 8);
    b.replace(8, 8, "WAVEfmt ");
    put32(b, 16, 16);
    put16(b, 20, format);
    put16(b, 22, 1);
    put32(b, 24, 22050);
    put32(b, 28, 22050 * align);
    put16(b, 32, align);
    put16(b, 34, bits);
    b.replace(36, 4, "data");
    put32(b, 40, frames * align);
    return b;
}

// A file that cannot be opened gives an empty array, which both checks refuse, so a missing
// resource fails its test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(MediaCheck, WholeBmpsPass) {
    // BMP rows are padded to a multiple of 4 bytes. At 24 bits a row 3 pixels wide takes 9 bytes
    // and is stored in 12, and one of 638 takes 1914 and is stored in 1916, so a check that forgot
    // the padding would get the size wrong.
    for (auto format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8})
        for (QSize size : {QSize(1, 1), QSize(3, 5), QSize(638, 305)})
            EXPECT_TRUE(bmpComplete(bmpOf(format, size))) << int(format) << " " << size.width();
    // Every picture the program ships.
    int seen = 0;
    for (const QString& dir : {QStringLiteral("Image/"), QStringLiteral("Words/")})
        for (const QString& name : QDir(resourceDir() + dir).entryList({"*.bmp", "*.Bmp"}, QDir::Files)) {
            EXPECT_TRUE(bmpComplete(readAll(resourceDir() + dir + name))) << name.toStdString();
            ++seen;
        }
    // A missing or empty folder lists no names and the loop would pass without checking anything;
    // this floor prevents that.
    EXPECT_GE(seen, 110);
}

TEST(MediaCheck, BmpsCutShortOrWithBadHeadersFail) {
    // At 24 bits a row of 60 pixels is 180 bytes, so the file is 54 bytes of headers and 10800 of
    // rows. Keeping 54 leaves no row, and taking off 180 loses exactly the last one.
    const QByteArray whole = bmpOf(QImage::Format_RGB888, {60, 60});
    ASSERT_TRUE(bmpComplete(whole));
    // Cut anywhere: in the headers, at the first row, in the last row, one byte short.
    for (qsizetype keep : {qsizetype(0), qsizetype(2), qsizetype(20), qsizetype(54), whole.size() / 2,
                           whole.size() - 180, whole.size() - 1})
        EXPECT_FALSE(bmpComplete(whole.left(keep))) << keep;

    struct Damage {
        const char* what;
        int at;
        quint32 value;
        bool wide;
    };
    // Each row spoils one header field of a fresh copy. A height of 61 would need 54 + 61 * 180 =
    // 11034 bytes where only 10854 are there.
    const Damage damages[] = {
        {"not BM", 0, 0x4d42 ^ 0x0101, false}, {"data offset past the end", 10, 0x7fffffff, true},
        {"data offset inside the headers", 10, 20, true}, {"unknown header size", 14, 41, true},
        {"zero width", 18, 0, true},         {"zero height", 22, 0, true},
        {"taller than the rows held", 22, 61, true}, {"odd bit depth", 28, 12, false},
        {"unknown compression", 30, 9, true},
    };
    for (const Damage& d : damages) {
        QByteArray b = whole;
        d.wide ? put32(b, d.at, d.value) : put16(b, d.at, quint16(d.value));
        EXPECT_FALSE(bmpComplete(b)) << d.what;
    }
    // Rows stored top down (negative height) are as good as bottom up.
    QByteArray topDown = whole;
    put32(topDown, 22, quint32(-60));
    EXPECT_TRUE(bmpComplete(topDown));
    EXPECT_FALSE(bmpComplete(QByteArray(4000, 'x')));
}

TEST(MediaCheck, PlayableWavsPass) {
    EXPECT_TRUE(wavPlayable(wavOf(1)));
    EXPECT_TRUE(wavPlayable(wavOf(1000)));
    EXPECT_TRUE(wavPlayable(wavOf(10, 1, 8)));
    EXPECT_TRUE(wavPlayable(wavOf(10, 3, 32)));  // floating point
    // Other chunks before the samples are stepped over, odd-sized ones with their pad byte.
    QByteArray withList = wavOf(100);
    // The length 12 is given because the literal contains zero bytes. The chunk declares 3 bytes,
    // so the next one starts after 8 + 3 + 1; without the pad byte the reader would look for
    // "data" one byte early. The RIFF size is not raised to match, and the file must still pass.
    withList.insert(36, QByteArray("LIST\x03\0\0\0abc\0", 12));
    EXPECT_TRUE(wavPlayable(withList));
    EXPECT_TRUE(wavPlayable(readAll(resourceDir() + "Music/CJBG.wav")));
}

TEST(MediaCheck, DamagedWavsFail) {
    const QByteArray whole = wavOf(1000);
    for (qsizetype keep : {qsizetype(0), qsizetype(11), qsizetype(30), qsizetype(44), qsizetype(45), whole.size() - 1})
        EXPECT_FALSE(wavPlayable(whole.left(keep))) << keep;

    struct Damage {
        const char* what;
        int at;
        QByteArray bytes;
    };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); put16(b, 0, v); return b; };
    auto le32 = [](quint32 v) { QByteArray b(4, 0); put32(b, 0, v); return b; };
    // Each replacement is as long as the field it covers, so the later offsets hold. The overlong
    // data size is 2002 against the 2000 bytes present.
    const Damage damages[] = {
        {"not RIFF", 0, "RIFD"},           {"not WAVE", 8, "AVI "},
        {"no format chunk", 12, "fmx "},   {"format chunk too short", 16, le32(8)},
        {"compressed samples", 20, le16(2)}, {"no channels", 22, le16(0)},
        {"rate zero", 24, le32(0)},        {"twelve-bit samples", 34, le16(12)},
        {"no data chunk", 36, "date"},     {"data longer than the file", 40, le32(1000 * 2 + 2)},
        {"empty data", 40, le32(0)},        {"block smaller than a sample", 32, le16(1)},
    };
    for (const Damage& d : damages) {
        QByteArray b = whole;
        b.replace(d.at, d.bytes.size(), d.bytes);
        EXPECT_FALSE(wavPlayable(b)) << d.what;
    }
    // Samples ahead of their format cannot be read.
    QByteArray dataFirst = wavOf(0);
    // The order becomes RIFF header, data header, four sample bytes, then the format chunk.
    dataFirst = dataFirst.left(12) + dataFirst.mid(36, 8) + QByteArray(4, 1) + dataFirst.mid(12, 24);
    // The data size now sits at offset 16 and is still 0 from wavOf(0). Without the 4 the file
    // would be refused as empty, and the chunk order would go untested.
    put32(dataFirst, 16, 4);
    EXPECT_FALSE(wavPlayable(dataFirst));
    EXPECT_FALSE(wavPlayable(QByteArray(4000, '\0')));
}
