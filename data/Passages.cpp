// SPDX-License-Identifier: GPL-3.0-or-later
// The passages: a Tang poem, two excerpts written for the classroom, an excerpt on language and
// computer education, and verses of the Chinese Union Version. Bodies hold double-byte
// characters only (full-width punctuation included), at most 20 to a line, so every character
// gets its own cell.
#include "data/Passages.h"

#include "core/Big5.h"

#include <QList>

namespace {
const char* const kLines[47] = {
    "送友人    李白",  // 0
    "",
    "青山橫北郭，白水遶東城。",
    "此地一為別，孤蓬萬里征。",
    "浮雲遊子意，落日故人情。",
    "揮手自茲去，蕭蕭班馬鳴。",  // 5
    "",
    "",
    "節錄於本軟體試版輔助說明",  // 8
    "",
    "文章練習可助你熟習倉頡輸入法。請先切換至",  // 10
    "倉頡輸入狀態，再選擇一篇文章。文章顯示在",
    "上方的格子內，你須在下方的格子逐字輸入，",
    "每格一字，按定位鍵可向前一格。如要計時，",
    "可先設定時限；完成後按成績表，便可知道你",
    "的速度。",  // 15
    "",
    "",
    "摘錄自晨光社區學院簡介 ",  // 18
    "",
    "晨光社區學院創立於一九八五年，是一所非牟",  // 20
    "利的成人進修機構。本院一向秉承終身學習的",
    "精神，為區內人士提供語文、電腦及生活技能",
    "等課程。我們的中文電腦班深受學員歡迎，由",
    "淺入深教授倉頡輸入法，讓年長的學員也能輕",
    "鬆掌握中文輸入的技巧。",  // 25
    "",
    "",
    "節錄於教育統籌委員會第六號報告書",  // 28
    "",
    "資訊科技日新月異，學生除了要有良好的語文",  // 30
    "能力，亦須掌握運用電腦處理資料的技能。中",
    "文輸入是學生使用電腦的基本功，學校宜及早",
    "教授有系統的輸入法，使學生能以中文撰寫文",
    "章及搜集資料。委員會建議加強教師培訓，並",
    "增撥資源添置電腦設備，讓每位學生有更多練",  // 35
    "習的機會。",
    "",
    "",
    "哥林多前書第十四章4-7節",  // 39
    "",
    "作先知講道的，乃是造就教",  // 41
    "會。我到你們那裡去，若只說方言，",
    "不用啟示，或知識，或預言，我與",
    "你們有甚麼益處呢？就是那有",
    "聲無氣的物，若發出來的聲",  // 45
    "音沒有分別，怎能知道所吹所彈的是甚麼呢？",
};

const Big5Table& table() {
    static const Big5Table t(kLines);
    return t;
}
}  // namespace

int passageLineCount() { return table().count(); }

QByteArray passageLine(int n) { return table().line(n); }

PassageSpan passageSpan(int k) {
    switch (k) {
    case 1: return {0, 6};
    case 2: return {8, 8};
    case 3: return {18, 10};
    case 4: return {28, 10};
    case 5: return {39, 8};
    default: return {};
    }
}
