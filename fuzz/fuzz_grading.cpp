// SPDX-License-Identifier: GPL-3.0-or-later
// Grading and feedback: the code taken from any item, and the first line chosen for any answer,
// which always says something real and depends only on the positions that match.
#include "FuzzCheck.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "data/Messages.h"

namespace {
bool isPlaceholder(const QByteArray& line) { return line.isEmpty() || line.toLower().startsWith("lines"); }

QByteArray what(const QByteArray& code, const QByteArray& typed) { return hexOf(code) + " / " + hexOf(typed); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte says where the item ends and the typed answer begins.
    const QByteArray rest = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = qMin(qsizetype(data[0]), rest.size());
    const QByteArray item = rest.left(split);
    const QByteArray typed = rest.mid(split);

    const QByteArray code = rightCodeOf(item);
    const QByteArray tail = item.size() < 3 ? QByteArray() : item.mid(2);
    FUZZ_CHECK(tail.startsWith(code), hexOf(item));
    FUZZ_CHECK(!code.endsWith(' ') && code.indexOf(' ', 1) < 0, hexOf(item));
    // What is left after the code is blanks, or a blank and more: only the blank ends a code.
    const QByteArray after = tail.mid(code.size());
    FUZZ_CHECK(after.isEmpty() || after.startsWith(' '), hexOf(item));
    // Empty only when nothing follows the character, or a blank and then a blank or nothing.
    const bool blankStart = tail.startsWith(' ') && (tail.size() == 1 || tail[1] == ' ');
    FUZZ_CHECK(code.isEmpty() == (tail.isEmpty() || blankStart), hexOf(item));

    // Feedback compares characters; Latin-1 gives each byte a character of its own, so every
    // position of the bytes is one position of the comparison.
    const QString codeText = QString::fromLatin1(code);
    const QString typedText = QString::fromLatin1(typed);
    RandomSource random(size);
    const WrongAnswerLines lines = wrongAnswerLines(codeText, typedText, random);
    const QByteArray& first = lines.first;
    FUZZ_CHECK(consolations().contains(lines.consolation), what(code, typed));
    const qsizetype n = code.size();
    const qsizetype t = typed.size();
    if (n > 5) FUZZ_CHECK(first == longCodeLine(), what(code, typed));
    else if (n == 0) FUZZ_CHECK(first == noCodeLine(), what(code, typed));
    else if (t > n) FUZZ_CHECK(first == tooManyLettersLine(int(n)), what(code, typed));
    if (typed != code) FUZZ_CHECK(!isPlaceholder(first), what(code, typed));

    if (t <= n && n <= 5 && typed != code) {
        // Only which positions match counts: the same pattern spelled with other bytes, and the
        // missing positions filled with bytes unlike the code's, give the same line.
        QByteArray same = code;
        for (qsizetype k = 0; k < n; ++k)
            if (k >= t || typed[k] != code[k]) same[k] = char(code[k] ^ 0x01);
        FUZZ_CHECK(wrongAnswerFirstLine(codeText, QString::fromLatin1(same)) == first, what(code, typed));
    }

    qsizetype letters = 0;
    for (char c : typed) letters += (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y');
    FUZZ_CHECK(lettersToRadicals(typed).size() == 2 * letters, hexOf(typed));
    FUZZ_CHECK(praises(data[0] & 1).contains(praise(data[0] & 1, random)), hexOf(typed));
    return 0;
}
