#include "core/Grading.h"

#include "core/Big5.h"
#include "core/Random.h"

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

int praiseLine(bool missed) { return (missed ? 12 : 3) + Random(8); }

int feedbackFirstLine(const QString& rightCode, const QString& typed) {
    const int n = int(rightCode.size());
    const int t = int(typed.size());
    if (n > 5) return kLongCodeLine;
    if (t > n) return 63 + n;
    // A position past the end of the typed text never matches. Padding with a stand-in character
    // would match wherever the code itself holds that character.
    bool m[6] = {false, false, false, false, false, false};
    for (int k = 0; k < n && k < t && k < 5; ++k) m[k + 1] = typed[k] == rightCode[k];
    switch (n) {
    case 1:
        return 21;
    case 2:
        return m[1] ? 23 : m[2] ? 24 : 25;
    case 3: {
        const int key = (m[1] ? 4 : 0) | (m[2] ? 2 : 0) | (m[3] ? 1 : 0);
        // index: bits 1-2-3 as 4-2-1
        static const int lines[8] = {33, 29, 28, 32, 27, 30, 31, 33};
        return lines[key];
    }
    case 4: {
        const int key = (m[1] ? 8 : 0) | (m[2] ? 4 : 0) | (m[3] ? 2 : 0) | (m[4] ? 1 : 0);
        static const int lines[16] = {
            49,  // ----
            48,  // ---4
            47,  // --3-
            44,  // --34
            46,  // -2--
            43,  // -2-4
            42,  // -23-
            35,  // -234
            45,  // 1---
            41,  // 1--4
            40,  // 1-3-
            36,  // 1-34
            39,  // 12--
            37,  // 12-4
            38,  // 123-
            49,  // 1234: equal, never asked
        };
        return lines[key];
    }
    case 5:
        return 51;
    case 0:
        return 63;  // only an answer longer than the code is asked about
    default:
        return kLongCodeLine;
    }
}

std::pair<int, int> wrongAnswerFeedback(const QString& rightCode, const QString& typed) {
    const int first = feedbackFirstLine(rightCode, typed);
    return {first, 53 + Random(10)};
}
