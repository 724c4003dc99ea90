// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MediaCheck.h"

#include <QtEndian>

#include <cstdint>

namespace {

// Little- or big-endian fields at a byte offset; the caller has checked the length.
struct Fields {
    // A reference, not a copy: the byte array must outlive this reader.
    const QByteArray& b;
    bool bigEndian = false;
    const uchar* at(qsizetype i) const { return reinterpret_cast<const uchar*>(b.constData()) + i; }
    quint16 u16(qsizetype i) const { return bigEndian ? qFromBigEndian<quint16>(at(i)) : qFromLittleEndian<quint16>(at(i)); }
    quint32 u32(qsizetype i) const { return bigEndian ? qFromBigEndian<quint32>(at(i)) : qFromLittleEndian<quint32>(at(i)); }
    qint32 s32(qsizetype i) const { return qint32(u32(i)); }
};

bool isOneOf(int v, std::initializer_list<int> allowed) {
    for (int a : allowed)
        if (v == a) return true;
    return false;
}

}  // namespace

// Reads the headers as little-endian, then works out where the last pixel row would end and
// compares that with the file's size.
bool bmpComplete(const QByteArray& bytes) {
    const Fields f{bytes};
    const qint64 size = bytes.size();
    // 26 bytes cover the reads at 10 and 14 and the fields of the 12-byte header; the longer
    // headers are covered by the size check on infoSize below.
    if (size < 14 + 12 || !bytes.startsWith("BM")) return false;
    const qint64 dataAt = f.u32(10);
    const qint64 infoSize = f.u32(14);
    if (!isOneOf(int(infoSize), {12, 40, 52, 56, 64, 108, 124}) || 14 + infoSize > size) return false;
    if (dataAt < 14 + infoSize || dataAt >= size) return false;

    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0, imageSize = 0;
    if (infoSize == 12) {  // the old core header: 16-bit sizes, no compression
        width = f.u16(18);
        height = f.u16(20);
        bits = f.u16(24);
    } else {
        width = f.s32(18);
        height = f.s32(22);
        bits = f.u16(28);
        compression = f.u32(30);
        imageSize = f.u32(34);
    }
    if (width <= 0 || height == 0 || !isOneOf(bits, {1, 4, 8, 16, 24, 32})) return false;
    // Held in 64 bits, so even the lowest 32-bit height can be negated.
    height = height < 0 ? -height : height;  // negative: rows stored top down
    switch (compression) {
    case 0:  // plain rows
    case 3:  // rows with colour masks
    case 6: {
        // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
        // 3 units, so 12 bytes.
        const qint64 stride = ((width * bits + 31) / 32) * 4;
        return dataAt + stride * height <= size;
    }
    case 1:  // run-length coded: only the stated length can be checked
    case 2:
        // A stated size of 0 gives nothing to compare, so the picture passes.
        return imageSize == 0 || dataAt + qint64(imageSize) <= size;
    default:
        return false;
    }
}

bool wavPlayable(const QByteArray& bytes) {
    const qint64 size = bytes.size();
    if (size < 12 || bytes.mid(8, 4) != "WAVE") return false;
    Fields f{bytes};
    // RIFX files store their numbers big-endian, so this must be set before the first field is
    // read.
    if (bytes.startsWith("RIFX"))
        f.bigEndian = true;
    else if (!bytes.startsWith("RIFF"))
        return false;

    bool haveFormat = false;
    int blockAlign = 0;
    // Walks the chunks in file order, passing over unknown ones. The condition keeps the 8-byte
    // chunk header in bounds, and each round advances by at least those 8 bytes.
    for (qint64 at = 12; at + 8 <= size;) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 length = f.u32(at + 4);
        const qint64 body = at + 8;
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk.
            if (length < 16 || body + length > size) return false;
            const int format = f.u16(body);
            const int channels = f.u16(body + 2);
            const quint32 rate = f.u32(body + 4);
            blockAlign = f.u16(body + 12);
            const int bits = f.u16(body + 14);
            const bool plain = isOneOf(format, {1, 0xFFFE}) && isOneOf(bits, {8, 16, 24, 32});
            const bool floating = format == 3 && bits == 32;
            // A block holds one sample for each channel: two channels of 16 bits need at least 2 *
            // 16 / 8 = 4 bytes.
            if (!(plain || floating) || channels < 1 || rate == 0 || blockAlign < channels * bits / 8)
                return false;
            haveFormat = true;
        } else if (id == "data") {
            // The samples must follow their format and be all there.
            return haveFormat && length >= blockAlign && body + length <= size;
        }
        // An odd length skips one more byte: a body at 20 with length 5 puts the next chunk at 26.
        at = body + length + (length & 1);  // chunks are padded to an even length
    }
    return false;
}
