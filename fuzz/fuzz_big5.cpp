// SPDX-License-Identifier: GPL-3.0-or-later
// The Big5 module, the one door between bytes and text. "Encodable" means exactly "round-trips";
// what cannot be written is marked, never dropped; text read from Big5 can be written back.
#include "FuzzCheck.h"
#include "core/Big5.h"

namespace {
// Code points of a text, a lone surrogate counting as one.
QList<QString> codePoints(const QString& s) {
    QList<QString> out;
    for (qsizetype i = 0; i < s.size();) {
        const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        out.append(s.mid(i, pair ? 2 : 1));
        i += pair ? 2 : 1;
    }
    return out;
}

void checkText(const QString& text) {
    bool ok = false;
    const QByteArray bytes = big5::encode(text, &ok);
    const bool roundTrips = big5::decode(bytes) == text;
    FUZZ_CHECK(ok == roundTrips, hexOf(text));
    FUZZ_CHECK(big5::encodable(text) == roundTrips, hexOf(text));
    const QList<QString> points = codePoints(text);
    bool all = true;
    for (const QString& p : points) {
        // One code point gives one '?' or its own bytes: one below 0x80, else a pair (or more).
        const QByteArray one = big5::encode(p);
        const bool fine = big5::encodable(p);
        FUZZ_CHECK(fine ? big5::decode(one) == p : one == "?", hexOf(p));
        all = all && fine;
    }
    // A text round-trips exactly when each of its code points does: no character vanishes or
    // merges with its neighbour.
    FUZZ_CHECK(all == ok, hexOf(text));
    FUZZ_CHECK(bytes.size() >= points.size(), hexOf(text));
    if (!ok) FUZZ_CHECK(bytes.contains('?'), hexOf(text));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    // Bytes as Big5: one character for each byte below 0x80 or pair; what decodes without
    // a replacement character can be written back.
    const QString text = big5::decode(bytes);
    FUZZ_CHECK(text.size() <= bytes.size(), hexOf(bytes));
    checkText(text);
    if (!text.contains(QChar::ReplacementCharacter)) FUZZ_CHECK(big5::encodable(text), hexOf(bytes));

    // Bytes as UTF-16 units, lone surrogates and all.
    checkText(QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2)));
    return 0;
}
