// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Lists.h"

// Holds the table of built-in exercises, built on the first call and shared by reference
// afterwards, which listFor() searches from the top for a selector and entry pair.
const QList<CatalogueEntry>& catalogue() {
    static const QList<CatalogueEntry> table = {
        {Selector::Basic, 0, "基本字形練習", 1, 24},
        {Selector::Basic, 1, "哲理類字形練習", 2, 36},
        {Selector::Basic, 2, "筆劃類字形練習", 3, 49},
        {Selector::Basic, 3, "人體類字形練習", 4, 54},
        {Selector::Basic, 4, "字形類字形練習", 5, 49},
        {Selector::Advanced, 0, "連體字取碼練習", 6, 59},
        {Selector::Advanced, 1, "分體字取碼練習", 7, 58},
        {Selector::Advanced, 2, "省略原則練習", 8, 35},
        {Selector::Advanced, 3, "複合字練習", 9, 42},
        {Selector::Advanced, 4, "特別字首練習", 10, 29},
        {Selector::Advanced, 5, "特殊字練習", 11, 43},
        {Selector::Advanced, 6, "難字練習", 12, 76},
        {Selector::Advanced, 7, "書寫習慣引起的難拆字練習", 13, 69},
        {Selector::Advanced, 8, "動腦筋拆字練習", 14, 182},
        {Selector::Advanced, 9, "綜合練習一", 15, 50},
        {Selector::Advanced, 10, "綜合練習二", 16, 50},
        {Selector::Advanced, 11, "綜合練習三", 17, 50},
        {Selector::Advanced, 12, "沒有可能完成的練習", exercise_id::kEndless, 0},
    };
    return table;
}

// Entry numbers restart at 0 for each selector, so both have to match: entry 0 exists under Basic
// and under Advanced.
int listFor(Selector selector, int entry) {
    for (const auto& e : catalogue())
        if (e.selector == selector && e.entry == entry) return e.list;
    // No row matched, for example entry 5 under Basic, whose entries end at 4.
    return 0;
}
