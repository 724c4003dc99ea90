// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TimeRules.h"

#include <cmath>
#include <cstdint>

// Turns prompt text into numbers and numbers into display text, with no state between calls.
// readInteger() supplies a value and an error flag, and readTimeLimit() maps the two to an action
// and its warnings. offeredTimeLimit() puts a remembered text through that same check, so a prompt
// never offers a limit it would itself refuse.
IntRead readInteger(const QString& text) {
    IntRead r;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i >= n) {
        r.error = true;
        return r;
    }
    bool negative = false;
    bool hex = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    } else if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        ++i;
    } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // 64 bits wide, so one more digit can be added and compared with the 32-bit limit before
    // anything overflows.
    std::int64_t value = 0;
    bool anyDigit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c.unicode() - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c.unicode() - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c.unicode() - 'A' + 10;
        if (d < 0) {
            r.error = true;
            break;
        }
        const std::int64_t next = value * (hex ? 16 : 10) + d;
        // A negative number may reach one further than a positive one, so -2147483648 is accepted
        // and 2147483648 is not.
        const std::int64_t limit = hex ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
        if (next > limit) {
            r.error = true;
            break;
        }
        // Stored only after the range check, so "12a" leaves 12 with the error set.
        value = next;
        anyDigit = true;
    }
    if (!anyDigit) r.error = true;
    // Hex covers all 32 bits and wraps into the sign: "$FFFFFFFF" gives -1.
    if (hex) r.value = int(std::uint32_t(value));
    else r.value = int(negative ? -value : value);
    return r;
}

QString minSecText(int seconds) {
    return QString::number(seconds / 60) + QStringLiteral("分") + QString::number(seconds % 60) +
           QStringLiteral("秒");
}

int gaugePercent(int part, int whole) {
    if (whole <= 0) return 0;
    // Widened before multiplying, so a large part cannot overflow int; 2 of 3 gives 66.
    return int(std::trunc(double(part) * 100.0 / double(whole)));
}

QString fixedText(double value, int decimals, int width) {
    const double scale = std::pow(10.0, decimals);
    // Half away from zero on the decimal value; a tiny nudge keeps 0.125-style values exact.
    double scaled = value * scale;
    // 1.005 with 2 decimals scales to just under 100.5; the nudge lifts it over, giving 1.01.
    scaled = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    const double rounded = scaled / scale;
    return QString::number(rounded, 'f', decimals).rightJustified(width, ' ');
}

TimeLimitEntry readTimeLimit(const QString& text, bool okPressed) {
    TimeLimitEntry e;
    const IntRead r = readInteger(text);
    e.minutes = r.value;
    // Both warnings can apply: "600x" reads as 600 with an error.
    if (r.error || r.value > 500) {
        if (r.error) e.warnings << QStringLiteral("請輸入整數");
        if (r.value > 500) e.warnings << text + QStringLiteral("分鐘太久了電腦也吃不消！");
    } else if (r.value < 0) {
        e.warnings << QStringLiteral("時限不可以是負數！");
    } else if (r.value != 0) {
        e.action = TimeLimitEntry::Start;
    }
    // Outside the chain above because unreadable text such as "abc" also reads as 0.
    if (r.value == 0 && okPressed) e.action = TimeLimitEntry::Stop;
    return e;
}

QString offeredTimeLimit(const QString& remembered) {
    const TimeLimitEntry e = readTimeLimit(remembered, false);
    // The number is written afresh in decimal, so "$1E" is offered as "30".
    return e.action == TimeLimitEntry::Start && e.warnings.isEmpty() ? QString::number(e.minutes) : QStringLiteral("0");
}
