// SPDX-License-Identifier: GPL-3.0-or-later
// The message table of the classroom, 69 lines as published. Lines such as "lines 2" are
// separators that nothing asks for.
#include "data/Messages.h"

#include "core/Big5.h"


namespace {
// Supplies the classroom's spoken lines, choosing them by the kind of answer given. The functions
// below turn a situation into an index of this table and fetch the line through messageLine,
// except noCodeLine and longCodeLine, which carry their own text. Those indexes are written out as
// numbers, so the order is fixed: removing even a separator would shift every later message.
const char* const kLines[69] = {
    "同學，請選擇你想做的練習。",  // 0
    "並切換掉任何中文輸入模式。",  // 1
    "lines 2",  // 2
    "真厲害，請答下一題。",  // 3
    "真估不到，果然不是平凡之輩！",  // 4
    "真有水準， 請答下一題。",  // 5
    "你至叻！再玩一題吧？",  // 6
    "沒有人及得上你的水準，再來一題。",  // 7
    "簡直令人佩服得五體投地，請答下一題。",  // 8
    "太了不起了，再玩一題吧？",  // 9
    "簡直前無古人，後無來者，再來一題。",  // 10
    "lines 11",  // 11
    "答對了，再試一題。",  // 12
    "還不錯，再做一題。",  // 13
    "還不太笨，再試一題看看。",  // 14
    "總算對了，給你多一次機會。",  // 15
    "還不至令人太失望，再試一題吧！",  // 16
    "還有點小聰明，再試一題。",  // 17
    "還不太差，給你多一次機會。",  // 18
    "稍見水準，再試一題看看。",  // 19
    "lines 20",  // 20
    "單碼字，再試試吧！",  // 21
    "Lines 22",  // 22
    "兩碼字，首碼對了，再試試吧！",  // 23
    "兩碼字，尾碼對了，再試試吧！",  // 24
    "兩碼字，沒有一碼答對，需要提示嗎？",  // 25
    "Lines 26",  // 26
    "三碼字，只有首碼對了，想想看！",  // 27
    "三碼字，只有第二碼對了，想想看！",  // 28
    "三碼字，只有尾碼對了，想想看！",  // 29
    "三碼字，首、尾碼對了，再試試吧！",  // 30
    "三碼字，首、二碼對了，再試試吧！",  // 31
    "三碼字，第二碼及尾碼對了，再試試吧！",  // 32
    "三碼字，沒有一碼答對，太令人失望了！",  // 33
    "Lines 34",  // 34
    "四碼字，只差首碼，再試試吧！",  // 35
    "四碼字，只差第二碼，再試試吧！",  // 36
    "四碼字，只差第三碼，再試試吧！",  // 37
    "四碼字，只差尾碼，再試試吧！",  // 38
    "四碼字，首、二碼對了，再動動腦筋。",  // 39
    "四碼字，首、三碼對了，再動動腦筋。",  // 40
    "四碼字，首、尾碼對了，再動動腦筋。",  // 41
    "四碼字，第二、三碼對了，再動動腦筋。",  // 42
    "四碼字，二、尾碼對了，再動動腦筋。",  // 43
    "四碼字，三、尾碼對了，再動動腦筋。",  // 44
    "四碼字，只對了首碼，到補習社進補吧！",  // 45
    "四碼字，只對第二碼，到補習社進補吧！",  // 46
    "四碼字，只對第三碼，到補習社進補吧！",  // 47
    "四碼字，只對了尾碼，到補習社進補吧！",  // 48
    "四碼字，沒有一碼答對，太令人失望了！",  // 49
    "Lines 50",  // 50
    "我只會告訴你，這是一個五碼字。",  // 51
    "Lines 52",  // 52
    "人生不如意事十常八九。",  // 53
    "朋友，請勿太過自責！",  // 54
    "失敗乃成功之母，努力吧！",  // 55
    "可能是天氣不好，影響你的表現吧！",  // 56
    "一定是老師講解得不夠清楚。",  // 57
    "怎麼搞，會不會是電腦有問題呢？",  // 58
    "太嘈吵了，難怪你不能集中精神。",  // 59
    "要不要喝口茶，吃個包，才再練習呢？",  // 60
    "這種輸入法，一定有問題！",  // 61
    "相信是不小心打錯了答案吧。",  // 62
    "lines 63",  // 63
    "這個字只有一個碼，再試試吧。",  // 64
    "這個字只有兩個碼，再試試吧。",  // 65
    "這個字只有三個碼，再試試吧。",  // 66
    "這個字只有四個碼，再試試吧。",  // 67
    "這個字只有五個碼，再試試吧。",  // 68
};

// Built from kLines on the first call and shared by all later ones, with the indexes unchanged.
const Big5Table& table() {
    static const Big5Table t(kLines);
    return t;
}
}  // namespace

int messageCount() { return table().count(); }

QByteArray messageLine(int n) { return table().line(n); }

QByteArray greeting() { return messageLine(0); }
QByteArray greetingFollowUp() { return messageLine(1); }

QList<QByteArray> praises(bool afterMiss) {
    QList<QByteArray> lines;
    // Both ranges hold eight lines, 3 to 10 and 12 to 19, which keeps separators 2, 11 and 20 out
    // of the praise.
    for (int n = afterMiss ? 12 : 3, last = n + 7; n <= last; ++n) lines << messageLine(n);
    return lines;
}

QList<QByteArray> consolations() {
    QList<QByteArray> lines;
    for (int n = 53; n <= 62; ++n) lines << messageLine(n);
    return lines;
}

QByteArray rightPositionsLine(int length, unsigned rightPositions) {
    const bool m1 = rightPositions & 1u, m2 = rightPositions & 2u, m3 = rightPositions & 4u, m4 = rightPositions & 8u;
    switch (length) {
    case 1:
        return messageLine(21);
    case 2:
        return messageLine(m1 ? 23 : m2 ? 24 : 25);
    case 3: {
        // index: positions 1-2-3 as 4-2-1; all three right is never asked
        static const int lines[8] = {33, 29, 28, 32, 27, 30, 31, 33};
        return messageLine(lines[(m1 ? 4 : 0) | (m2 ? 2 : 0) | (m3 ? 1 : 0)]);
    }
    case 4: {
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
        return messageLine(lines[(m1 ? 8 : 0) | (m2 ? 4 : 0) | (m3 ? 2 : 0) | (m4 ? 1 : 0)]);
    }
    case 5:
        return messageLine(51);
    default:
        return {};
    }
}

QByteArray tooManyLettersLine(int length) { return length >= 1 && length <= 5 ? messageLine(63 + length) : QByteArray(); }

// The table's line 63 is a filler: a question with no code gets a line of its own.
QByteArray noCodeLine() { return B5("這題沒有字碼，直接按Enter吧！"); }

QByteArray longCodeLine() { return B5("這個字的碼超過五個，看看答案提示吧！"); }
