// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExList.h"

#include "core/Big5.h"
#include "core/BoundedFile.h"
#include "core/Grading.h"

#include <QDir>
#include <QFileInfo>

namespace {
// How many of the first `limit` bytes of a line to keep so that no double-byte character is
// split: a lead byte whose trail byte falls past the cut goes too.
qsizetype keptBytes(const char* line, qsizetype limit) {
    // The scan starts at the beginning of the line because a Big5 trail byte can have the same
    // value as a lead byte or an ASCII letter, so looking only at the bytes around the cut could
    // not tell which they are. The line must hold at least `limit` bytes.
    qsizetype i = 0;
    while (i < limit) {
        const uchar b = uchar(line[i]);
        if (b >= 0x81 && b <= 0xFE) {
            // With a limit of 16 and a lead byte at index 15, i stays 15 and 15 bytes are kept.
            if (i + 2 > limit) break;
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}
}  // namespace

ExItem itemOfBig5Line(const QByteArray& line) {
    const QByteArray code = rightCodeOf(line);
    // The code is where the line's text after the character begins.
    const qsizetype restAt = 2 + code.size();
    // rightCodeOf() cuts only from the end, so the code is a prefix of the bytes from the third on
    // and the rest starts right behind it. If "ab c " follows the character, the code is "ab" and
    // the rest " c ". When only blanks follow, the code is empty and they all go to the rest.
    return {big5::decode(itemChar(line)), big5::decode(code), big5::decode(line.mid(restAt))};
}

QList<ExItem> itemsOfBig5Lines(const QList<QByteArray>& lines) {
    QList<ExItem> out;
    out.reserve(lines.size());
    for (const QByteArray& line : lines) out.append(itemOfBig5Line(line));
    return out;
}

QByteArray big5LineOf(const ExItem& item) { return big5::encode(item.text()); }

QByteArray textFileOf(const QList<ExItem>& items, TextEncoding encoding) {
    QByteArray out;
    for (const ExItem& it : items)
        out += encoding == TextEncoding::Big5 ? big5LineOf(it) + "\r\n" : it.text().toUtf8() + '\n';
    return out;
}

QList<QByteArray> parseItems(const QByteArray& bytes, qsizetype maxItemBytes, ItemsCut* cut) {
    QList<QByteArray> out;
    qsizetype end = bytes.indexOf('\0');
    if (end < 0) end = bytes.size();
    int lineNo = 0;
    auto take = [&](qsizetype start, qsizetype length) {
        ++lineNo;
        if (length > maxItemBytes) {
            length = keptBytes(bytes.constData() + start, maxItemBytes);
            // The old count is tested before it is raised, so only the first cut line sets
            // firstLine.
            if (cut && cut->lines++ == 0) cut->firstLine = lineNo;
        }
        out.append(bytes.mid(start, length));
    };
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            take(start, i - start);
            // CR LF is passed over as one break; otherwise its LF would add an empty item after
            // every line.
            if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // Only a last line without a line break is left here; after a final break start has reached
    // end.
    if (start < end) take(start, end - start);
    return out;
}

bool loadItemsFile(const QString& path, ExList& into, QString* error, QString* notice) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QString why;
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxDataFileBytes, &why);
    if (!bytes) {
        if (error) *error = QStringLiteral("Cannot open file \"%1\". %2").arg(full, why);
        return false;
    }
    ItemsCut cut;
    // Lines are cut while still Big5, so the limit counts bytes of the file, not decoded
    // characters.
    into.items = itemsOfBig5Lines(parseItems(*bytes, kMaxItemBytes, &cut));
    if (notice) {
        notice->clear();
        if (cut.lines > 0)
            *notice = QStringLiteral("檔案 %1 有 %2 行太長（最先是第 %4 行），每行只讀入了前 %3 個位元組。")
                          .arg(QDir::toNativeSeparators(full))
                          .arg(cut.lines)
                          .arg(kMaxItemBytes)
                          .arg(cut.firstLine);
    }
    return true;
}

QByteArray itemChar(const QByteArray& line) { return line.left(2); }
