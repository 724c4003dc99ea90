// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Big5.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
// A fresh converter for every text: resetting one that has met an unmappable character does
// not clear its error, so a kept one would report every later text as failed.
QStringDecoder decoder() {
    QStringDecoder d("Big5", QStringConverter::Flag::Stateless);
    Q_ASSERT(d.isValid());
    return d;
}
QStringEncoder encoder() {
    QStringEncoder e("Big5", QStringConverter::Flag::Stateless);
    Q_ASSERT(e.isValid());
    return e;
}

bool isLead(uchar b) { return b >= 0x81 && b <= 0xFE; }
bool isTrail(uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

// Each double-byte character is decoded on its own, so anything unmapped is shown as one
// U+FFFD whatever the converter makes of it, and never swallows the byte after it.
QString decodePair(uchar lead, uchar trail) {
    static QHash<quint16, QString> cache;
    const quint16 key = quint16(lead << 8 | trail);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const char pair[2] = {char(lead), char(trail)};
    QStringDecoder d = decoder();
    QString s = d.decode(QByteArrayView(pair, 2));
    if (s.isEmpty() || d.hasError()) s = QString(QChar::ReplacementCharacter);
    cache.insert(key, s);
    return s;
}

// The Big5 form of one code point above ASCII, or empty when it has none. Only a form that
// decodes back to the same code point counts: a converter may drop some characters (the
// byte-order mark), and write others as bytes that are not valid Big5 (U+0080, U+F8F8).
QByteArray lookUp(char32_t u) {
    // U+FFFD is what invalid bytes decode to, so no bytes can stand for it.
    if (u == QChar::ReplacementCharacter) return {};
    // Built by hand: QString::fromUcs4 would take U+FEFF for a byte-order mark and drop it.
    QString s;
    if (QChar::requiresSurrogates(u)) s = QString(QChar(QChar::highSurrogate(u))) + QChar(QChar::lowSurrogate(u));
    else s = QString(QChar(char16_t(u)));
    QStringEncoder e = encoder();
    QByteArray b = e.encode(s);
    if (e.hasError() || b.contains('\0') || big5::decode(b) != s) return {};
    return b;
}

QByteArray encodeCodePoint(char32_t u) {
    // Only the basic plane is remembered, so hostile text cannot grow the cache without end.
    if (u > 0xFFFF) return lookUp(u);
    static QHash<char32_t, QByteArray> cache;  // empty: no Big5 form
    auto it = cache.constFind(u);
    if (it == cache.constEnd()) it = cache.insert(u, lookUp(u));
    return *it;
}
}  // namespace

namespace big5 {

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80) {
            out += QChar(b);
        } else if (isLead(b) && i + 1 < n && isTrail(uchar(bytes[i + 1]))) {
            out += decodePair(b, uchar(bytes[i + 1]));
            ++i;
        } else {
            out += QChar::ReplacementCharacter;
        }
    }
    return out;
}

QByteArray encode(const QString& text, bool* ok) {
    // Most text round-trips whole: one pass of the converter, checked by decoding it back.
    {
        QStringEncoder e = encoder();
        const QByteArray whole = e.encode(text);
        if (!e.hasError() && decode(whole) == text) {
            if (ok) *ok = true;
            return whole;
        }
    }
    // Otherwise character by character, so that each one without a form is marked.
    QByteArray out;
    out.reserve(text.size() * 2);
    bool all = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            ++i;
            continue;
        }
        // One code point: a surrogate pair, or a single unit (a lone surrogate stays alone).
        const bool pair = c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        const char32_t u = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : char32_t(c.unicode());
        i += pair ? 2 : 1;
        const QByteArray b = c.isSurrogate() && !pair ? QByteArray() : encodeCodePoint(u);
        if (!b.isEmpty()) {
            out += b;
        } else {
            out += '?';
            all = false;
        }
    }
    if (ok) *ok = all;
    return out;
}

bool encodable(const QString& text) {
    bool ok = false;
    encode(text, &ok);
    return ok;
}

}  // namespace big5

QByteArray B5(const char* utf8) { return big5::encode(QString::fromUtf8(utf8)); }
