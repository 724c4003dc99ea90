// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The auxiliary shapes of the key letters, as the shape chart shows them: four groups of
// radicals, each radical with its letter and its shapes (UTF-8, separated by blanks). The shape
// chart, the notes and the code lookup show it, the quiz asks about it, and the tests check it
// against the learner's input method's codes, so it is the one place to change it.
//
// "一亅" (the cross stroke and hooked upright of 寸 and 才) has no character of its own and is
// drawn by hand; 亅 alone is N's hook (小 NC). 罒 is not here: it is 田中中, and a character it heads starts with WL (買 WLBUC).

struct AuxShapeRow {
    const char* group;    // the chart's column: 哲理類, 筆劃類, 人身類 or 字形類
    const char* radical;  // the letter's own radical
    char letter;
    const char* shapes;   // empty when the letter has none
};

inline constexpr AuxShapeRow kAuxShapeRows[] = {
    {"哲理類", "日", 'A', "曰 冃"},
    {"哲理類", "月", 'B', "冂 ⺝ 爫 冖"},
    {"哲理類", "金", 'C', "八 丷"},
    {"哲理類", "木", 'D', "一亅"},
    {"哲理類", "水", 'E', "氵 又 氺"},
    {"哲理類", "火", 'F', "灬 ⺌ 小"},
    {"哲理類", "土", 'G', "士"},
    {"筆劃類", "竹", 'H', "丿 𠂆 ⺮"},
    {"筆劃類", "戈", 'I', "丶 厶 广"},
    {"筆劃類", "十", 'J', "宀"},
    {"筆劃類", "大", 'K', "乂 𠂇 疒"},
    {"筆劃類", "中", 'L', "丨 衤"},
    {"筆劃類", "一", 'M', "厂 丆 ㇀"},
    {"筆劃類", "弓", 'N', "乙 ⺈ 亅"},
    {"人身類", "人", 'O', "亻 𠆢 𠂉"},
    {"人身類", "心", 'P', "忄 勹 匕 七 ⺗"},
    {"人身類", "手", 'Q', "扌"},
    {"人身類", "口", 'R', ""},
    {"字形類", "尸", 'S', "匚 𠃌"},
    {"字形類", "廿", 'T', "艹 䒑 卄 廾 龷"},
    {"字形類", "山", 'U', "凵 乚"},
    {"字形類", "女", 'V', "𠃋 𠄌 巛"},
    {"字形類", "田", 'W', "囗"},
    {"字形類", "卜", 'Y', "亠 辶 ⺊"},
};
