#include "data/Lists.h"

const QList<CatalogueEntry>& catalogue() {
    static const QList<CatalogueEntry> table = {
        {2, 0, "基本字形練習", 1, 24},
        {2, 1, "哲理類字形練習", 2, 36},
        {2, 2, "筆劃類字形練習", 3, 49},
        {2, 3, "人體類字形練習", 4, 54},
        {2, 4, "字形類字形練習", 5, 49},
        {1, 0, "連體字取碼練習", 6, 59},
        {1, 1, "分體字取碼練習", 7, 58},
        {1, 2, "省略原則練習", 8, 35},
        {1, 3, "複合字練習", 9, 42},
        {1, 4, "特別字首練習", 10, 29},
        {1, 5, "特殊字練習", 11, 43},
        {1, 6, "難字練習", 12, 76},
        {1, 7, "書寫習慣引起的難拆字練習", 13, 69},
        {1, 8, "動腦筋拆字練習", 14, 182},
        {1, 9, "綜合練習一", 15, 50},
        {1, 10, "綜合練習二", 16, 50},
        {1, 11, "綜合練習三", 17, 50},
        {1, 12, "沒有可能完成的練習", 18, 0},
    };
    return table;
}

int listFor(int selector, int entry) {
    for (const auto& e : catalogue())
        if (e.selector == selector && e.entry == entry) return e.list;
    return 0;
}
