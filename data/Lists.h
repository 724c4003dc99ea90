#pragma once
// The built-in exercise lists and the catalogue of the two exercise selectors.
#include <QByteArray>
#include <QList>

// Items of built-in list n (1 to 17), Big5. List 18 is read from exall.dta at run time.
const QList<QByteArray>& builtinList(int n);

struct CatalogueEntry {
    int selector;      // 2 for the basic selector, 1 for the advanced one
    int entry;         // index of the entry in its selector
    const char* name;  // exercise name (UTF-8)
    int list;          // list number 1..18
    int count;         // items the list holds (0 for list 18 until it is read)
};

// The eighteen exercises in selector order: five basic, then thirteen advanced.
const QList<CatalogueEntry>& catalogue();
// The list behind an entry of a selector, or 0 when there is none.
int listFor(int selector, int entry);
