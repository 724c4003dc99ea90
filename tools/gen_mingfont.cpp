// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the classroom's Ming face: one face of an OpenType collection (Noto Serif CJK TC from
// fonts-noto-cjk), copied table by table into a font of its own, renamed, with its line height
// set to one em.
//
// The windows were laid out for a Ming face whose lines are one em apart (two lines of 16 px text
// in a 32 px label). Noto Serif CJK spaces its lines 1.44 em apart, so wrapped texts would spill
// out of their labels; its glyphs, and Taiwan's punctuation centred in the cell, are what the
// classroom wants. The ideographic em box of the face runs from -0.12 to 0.88 em, so an ascent of
// 0.88 em and a descent of 0.12 em hold every ideograph and mark.
//
// Usage: gen_mingfont COLLECTION FACE_FAMILY NEW_FAMILY STYLE OUTPUT
//   e.g. gen_mingfont NotoSerifCJK-Bold.ttc "Noto Serif CJK TC" "StarBridge Ming" Bold out.otf
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <map>
#include <vector>

namespace {

quint16 u16(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint16>(d.constData() + at); }
quint32 u32(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); }
void put16(QByteArray& d, qsizetype at, quint16 v) { qToBigEndian<quint16>(v, d.data() + at); }
void put32(QByteArray& d, qsizetype at, quint32 v) { qToBigEndian<quint32>(v, d.data() + at); }
void add16(QByteArray& d, quint16 v) {
    char b[2];
    qToBigEndian<quint16>(v, b);
    d.append(b, 2);
}
void add32(QByteArray& d, quint32 v) {
    char b[4];
    qToBigEndian<quint32>(v, b);
    d.append(b, 4);
}

quint32 checksum(const QByteArray& table) {
    QByteArray t = table;
    while (t.size() % 4) t.append('\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) sum += u32(t, i);
    return sum;
}

using Tables = std::map<QByteArray, QByteArray>;  // tag -> bytes, in tag order as the format wants

// The tables of the face at `offset` of the collection.
Tables readFace(const QByteArray& file, quint32 offset) {
    Tables t;
    const quint16 count = u16(file, offset + 4);
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype rec = offset + 12 + 16 * i;
        const quint32 at = u32(file, rec + 8), len = u32(file, rec + 12);
        if (qsizetype(at) + len > file.size()) return {};
        t[file.mid(rec, 4)] = file.mid(at, len);
    }
    return t;
}

// The English (Windows, US) string of name `id`, or empty.
QString nameOf(const QByteArray& name, quint16 id) {
    const quint16 count = u16(name, 2), strings = u16(name, 4);
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype r = 6 + 12 * i;
        if (u16(name, r) == 3 && u16(name, r + 2) == 1 && u16(name, r + 4) == 0x409 && u16(name, r + 6) == id) {
            const QByteArray s = name.mid(strings + u16(name, r + 10), u16(name, r + 8));
            QString out;
            for (qsizetype k = 0; k + 1 < s.size(); k += 2) out += QChar(u16(s, k));
            return out;
        }
    }
    return {};
}

// A name table of the new family, keeping the face's copyright and licence.
QByteArray newNames(const QByteArray& old, const QString& family, const QString& style) {
    const QString plain = QString(family).remove(' ');
    const std::vector<std::pair<quint16, QString>> records = {
        {0, nameOf(old, 0)},
        {1, family},
        {2, style},
        {3, plain + '-' + style + QStringLiteral(";derived from ") + nameOf(old, 3)},
        {4, family + ' ' + style},
        {5, nameOf(old, 5)},
        {6, plain + '-' + style},
        {13, nameOf(old, 13)},
        {14, nameOf(old, 14)},
    };
    QByteArray head, strings;
    int n = 0;
    for (const auto& [id, text] : records) {
        if (text.isEmpty()) continue;
        QByteArray s;
        for (QChar c : text) add16(s, c.unicode());
        add16(head, 3);
        add16(head, 1);
        add16(head, 0x409);
        add16(head, id);
        add16(head, quint16(s.size()));
        add16(head, quint16(strings.size()));
        strings += s;
        ++n;
    }
    QByteArray out;
    add16(out, 0);
    add16(out, quint16(n));
    add16(out, quint16(6 + head.size()));
    return out + head + strings;
}

QByteArray writeFont(Tables tables) {
    const quint16 n = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= n) power *= 2, ++log2;
    QByteArray out;
    add32(out, 0x4F54544F);  // 'OTTO': CFF outlines
    add16(out, n);
    add16(out, quint16(power * 16));
    add16(out, log2);
    add16(out, quint16(n * 16 - power * 16));
    // head's checkSumAdjustment is zero while the sums are taken.
    put32(tables["head"], 8, 0);
    quint32 at = 12 + 16 * n, headAt = 0;
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        if (tag == "head") headAt = at + quint32(body.size());
        out += tag;
        add32(out, checksum(data));
        add32(out, at + quint32(body.size()));
        add32(out, quint32(data.size()));
        body += data;
        while (body.size() % 4) body.append('\0');
    }
    out += body;
    put32(out, headAt + 8, 0xB1B0AFBA - checksum(out));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: gen_mingfont COLLECTION FACE_FAMILY NEW_FAMILY STYLE OUTPUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "gen_mingfont: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray file = in.readAll();
    const QString face = QString::fromLocal8Bit(argv[2]);
    if (file.size() < 12 || !file.startsWith("ttcf")) {
        std::fprintf(stderr, "gen_mingfont: %s is not a font collection\n", argv[1]);
        return 1;
    }
    Tables tables;
    for (quint32 i = 0, count = u32(file, 8); i < count && tables.empty(); ++i) {
        Tables t = readFace(file, u32(file, 12 + 4 * i));
        if (t.count("name") && t.count("hhea") && t.count("OS/2") && t.count("head") &&
            nameOf(t["name"], 1) == face)
            tables = std::move(t);
    }
    if (tables.empty()) {
        std::fprintf(stderr, "gen_mingfont: no face \"%s\" in %s\n", argv[2], argv[1]);
        return 1;
    }
    const quint16 em = u16(tables["head"], 18);
    const qint16 ascent = qint16(em * 88 / 100), descent = qint16(em - ascent);
    QByteArray& hhea = tables["hhea"];
    put16(hhea, 4, quint16(ascent));
    put16(hhea, 6, quint16(-descent));
    put16(hhea, 8, 0);
    QByteArray& os2 = tables["OS/2"];
    if (os2.size() < 78) {
        std::fprintf(stderr, "gen_mingfont: the OS/2 table is too short\n");
        return 1;
    }
    put16(os2, 68, quint16(ascent));    // sTypoAscender
    put16(os2, 70, quint16(-descent));  // sTypoDescender
    put16(os2, 72, 0);                  // sTypoLineGap
    put16(os2, 74, quint16(ascent));    // usWinAscent
    put16(os2, 76, quint16(descent));   // usWinDescent
    put16(os2, 62, quint16((u16(os2, 62) | 0x80)));  // fsSelection: use the typographic metrics
    tables["name"] = newNames(tables["name"], QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    QSaveFile out(QString::fromLocal8Bit(argv[5]));
    if (!out.open(QIODevice::WriteOnly) || out.write(writeFont(std::move(tables))) < 0 || !out.commit()) {
        std::fprintf(stderr, "gen_mingfont: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
