// SPDX-License-Identifier: GPL-3.0-or-later
// The integer reader of the time-limit prompts, against a plain model of its rule: blanks, then
// an optional sign and decimal digits, or a "$", "x" or "0x" prefix and hex digits; nothing else.
#include "FuzzCheck.h"
#include "core/TimeRules.h"

#include <cstdint>
#include <optional>

namespace {
std::optional<int> model(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const QString rest = text.mid(i);
    auto digits = [](const QString& s, int base) -> std::optional<std::int64_t> {
        if (s.isEmpty()) return std::nullopt;
        std::int64_t v = 0;
        for (QChar c : s) {
            const int d = c.unicode() < 0x80 ? QByteArrayView("0123456789abcdef").indexOf(char(c.toLower().unicode())) : -1;
            if (d < 0 || d >= base) return std::nullopt;
            v = qMin(v * base + d, std::int64_t(1) << 40);  // anything that large is out of range
        }
        return v;
    };
    if (rest.startsWith('$') || rest.startsWith('x') || rest.startsWith('X') || rest.startsWith(QLatin1String("0x")) ||
        rest.startsWith(QLatin1String("0X"))) {
        const qsizetype prefix = rest.startsWith('0') ? 2 : 1;
        const auto v = digits(rest.mid(prefix), 16);
        if (!v || *v > 0xFFFFFFFFLL) return std::nullopt;
        return int(std::uint32_t(*v));
    }
    const bool negative = rest.startsWith('-');
    const auto v = digits(rest.startsWith('-') || rest.startsWith('+') ? rest.mid(1) : rest, 10);
    if (!v || *v > (negative ? 2147483648LL : 2147483647LL)) return std::nullopt;
    return int(negative ? -*v : *v);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks how the rest is read: as Latin-1 (digits and signs are likely) or as
    // UTF-16 units (any character, full-width digits among them).
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const qsizetype n = qsizetype(size - 1);
    const QString text = data[0] & 1 ? QString(reinterpret_cast<const QChar*>(rest), n / 2)
                                     : QString::fromLatin1(rest, n);
    const IntRead r = readInteger(text);
    const std::optional<int> expected = model(text);
    const QByteArray what = text.toUtf8();
    FUZZ_CHECK(r.error == !expected.has_value(), what);
    if (expected) {
        FUZZ_CHECK(r.value == *expected, what);
        const IntRead again = readInteger(QString::number(r.value));
        FUZZ_CHECK(!again.error && again.value == r.value, what);
    } else if (r.value != 0 && text.size() <= 64) {
        // The value of a refused text is that of the digits before the bad character.
        bool found = false;
        for (qsizetype k = 1; k < text.size() && !found; ++k) {
            const IntRead p = readInteger(text.left(k));
            found = !p.error && p.value == r.value;
        }
        FUZZ_CHECK(found, what);
    }
    return 0;
}
