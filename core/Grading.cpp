// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Grading.h"

#include "core/Big5.h"
#include "data/Messages.h"

#include <array>

QByteArray rightCodeOf(const QByteArray& item) {
    if (item.size() < 3) return {};
    QByteArray code = item.mid(2);
    while (!code.isEmpty() && code.endsWith(' ')) code.chop(1);
    const qsizetype inner = code.indexOf(' ', 1);
    if (inner >= 1) code.truncate(inner);
    // Blanks only: what is left is one leading blank. Only the blank counts as blank here; a tab
    // or a form feed is a byte of the code like any other.
    if (code == " ") return {};
    return code;
}

QByteArray radicalOf(char letter) {
    static const std::array<QByteArray, 25> table = [] {
        const char* names[25] = {"日", "月", "金", "木", "水", "火", "土", "竹", "戈", "十", "大", "中", "一",
                                 "弓", "人", "心", "手", "口", "尸", "廿", "山", "女", "田", "難", "卜"};
        std::array<QByteArray, 25> t;
        for (int i = 0; i < 25; ++i) t[i] = B5(names[i]);
        return t;
    }();
    if (letter >= 'a' && letter <= 'y') return table[letter - 'a'];
    if (letter >= 'A' && letter <= 'Y') return table[letter - 'A'];
    return {};
}

QByteArray lettersToRadicals(const QByteArray& letters) {
    QByteArray out;
    for (char c : letters) out += radicalOf(c);
    return out;
}

QByteArray praise(bool afterMiss, RandomSource& random) {
    const QList<QByteArray> lines = praises(afterMiss);
    return lines.at(random.below(int(lines.size())));
}

QByteArray wrongAnswerFirstLine(const QString& rightCode, const QString& typed) {
    const int n = int(rightCode.size());
    const int t = int(typed.size());
    if (n > 5) return longCodeLine();
    if (n == 0) return noCodeLine();  // only an answer longer than the code is asked about
    if (t > n) return tooManyLettersLine(n);
    // A position past the end of the typed text never matches. Padding with a stand-in character
    // would match wherever the code itself holds that character.
    unsigned right = 0;
    for (int k = 0; k < t; ++k)
        if (typed[k] == rightCode[k]) right |= 1u << k;
    return rightPositionsLine(n, right);
}

WrongAnswerLines wrongAnswerLines(const QString& rightCode, const QString& typed, RandomSource& random) {
    const QList<QByteArray> second = consolations();
    QByteArray first = wrongAnswerFirstLine(rightCode, typed);
    return {std::move(first), second.at(random.below(int(second.size())))};
}
