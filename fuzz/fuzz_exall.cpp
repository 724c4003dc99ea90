// SPDX-License-Identifier: GPL-3.0-or-later
// The exall.dta reader: any bytes give items that hold no line break or zero byte, are at most
// kMaxItemBytes long, and are the lines themselves or their first bytes, cut between characters.
#include "FuzzCheck.h"
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/Grading.h"

#include <limits>

namespace {
bool isLead(uchar b) { return b >= 0x81 && b <= 0xFE; }

// Whether a cut after `kept` bytes of `line` falls between two characters.
bool cutBetweenCharacters(const QByteArray& line, qsizetype kept) {
    qsizetype i = 0;
    while (i < kept) i += isLead(uchar(line[i])) ? 2 : 1;
    return i == kept;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ItemsCut cut;
    const QList<QByteArray> items = parseItems(bytes, kMaxItemBytes, &cut);
    const QList<QByteArray> lines = parseItems(bytes, std::numeric_limits<qsizetype>::max(), nullptr);
    FUZZ_CHECK(items.size() == lines.size(), hexOf(bytes));

    int longLines = 0;
    int firstLong = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const QByteArray& item = items[i];
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'), hexOf(line));
        FUZZ_CHECK(item.size() <= kMaxItemBytes, hexOf(item));
        FUZZ_CHECK(line.startsWith(item), hexOf(line));
        if (line.size() <= kMaxItemBytes) {
            FUZZ_CHECK(item == line, hexOf(line));
        } else {
            if (longLines++ == 0) firstLong = int(i + 1);
            // At most the lead byte of a pair that would be split goes.
            FUZZ_CHECK(item.size() >= kMaxItemBytes - 1, hexOf(line));
            FUZZ_CHECK(cutBetweenCharacters(line, item.size()), hexOf(line));
        }
        // The code of any item is a blank-free run of its bytes from the third on.
        const QByteArray code = rightCodeOf(item);
        FUZZ_CHECK(item.size() < 3 ? code.isEmpty() : item.mid(2).startsWith(code), hexOf(item));
        FUZZ_CHECK(!code.endsWith(' ') && code.indexOf(' ', 1) < 0, hexOf(item));
        // Its Unicode item holds the character and the code as they decode.
        const ExItem decoded = itemOfBig5Line(item);
        FUZZ_CHECK(decoded.character == big5::decode(itemChar(item)) && decoded.code == big5::decode(code), hexOf(item));
    }
    FUZZ_CHECK(cut.lines == longLines && cut.firstLine == firstLong, hexOf(bytes));

    // Lines written back one per line, each ended, read back the same.
    if (!lines.isEmpty()) {
        QByteArray again;
        for (const QByteArray& l : lines) again += l + "\r\n";
        FUZZ_CHECK(parseItems(again, std::numeric_limits<qsizetype>::max(), nullptr) == lines, hexOf(bytes));
    }
    return 0;
}
