#include "core/Big5.h"

#include <QHash>
#include <QTextCodec>

namespace {
QTextCodec* codec() {
    static QTextCodec* c = QTextCodec::codecForName("Big5");
    Q_ASSERT(c);
    return c;
}

bool isLead(uchar b) { return b >= 0x81 && b <= 0xFE; }
bool isTrail(uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

// The codec silently drops what it cannot map, so each double-byte character is decoded on
// its own and anything unmapped is shown as U+FFFD instead of vanishing.
QString decodePair(uchar lead, uchar trail) {
    static QHash<quint16, QString> cache;
    const quint16 key = quint16(lead << 8 | trail);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const char pair[2] = {char(lead), char(trail)};
    QTextCodec::ConverterState state(QTextCodec::DefaultConversion);
    QString s = codec()->toUnicode(pair, 2, &state);
    if (s.isEmpty() || state.invalidChars || state.remainingChars) s = QString(QChar::ReplacementCharacter);
    cache.insert(key, s);
    return s;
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
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    QByteArray out = codec()->fromUnicode(text.constData(), int(text.size()), &state);
    if (ok) *ok = state.invalidChars == 0 && !out.contains('\0');
    out.replace('\0', '?');
    return out;
}

bool encodable(const QString& text) {
    bool ok = false;
    encode(text, &ok);
    return ok;
}

}  // namespace big5

QByteArray B5(const char* utf8) { return big5::encode(QString::fromUtf8(utf8)); }
