// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Comments.h"

#include "core/Big5.h"

#include <QList>

namespace {
const char* const kLines[12] = {
    "Line 0",                    // 0
    "請認真一點，好嗎？",        // 1: speed 4 or less
    "太慢了，必須多加練習！",    // 2: over 4
    "目前的水準，還是水平以下。",  // 3: over 8
    "速度一般，仍須努力。",      // 4: over 12
    "這樣的成績，已經很不錯了。",  // 5: over 20
    "速度驚人，可喜可賀！",      // 6: over 40
    "速度已超過了人類的極限，",  // 7: over 80
    "你一定不是從頭輸入。",      // 8: ends the sentence of line 7
    "Line 9",                    // 9
    "Line 10",                   // 10
    "錯字太多，小心取碼。",      // 11: 7 or more wrong
};

const Big5Table& table() {
    static const Big5Table t(kLines);
    return t;
}
}  // namespace

int commentCount() { return table().count(); }

QByteArray commentLine(int n) { return table().line(n); }
