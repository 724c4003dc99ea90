// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in exercise lists and the catalogue of the two exercise selectors.
#include "core/AnswerRecorder.h"
#include "core/Selector.h"

#include <QByteArray>
#include <QList>

// Items of built-in list n (1 to exercise_id::kLastBuiltIn), Big5. The endless list is read from
// exall.dta at run time.
const QList<QByteArray>& builtinList(int n);

struct CatalogueEntry {
    Selector selector;
    int entry;         // index of the entry in its selector
    const char* name;  // exercise name (UTF-8)
    int list;          // list number 1..18 (an exercise_id)
    int count;         // items the list holds (0 for the endless list until it is read)
};

// The eighteen exercises in selector order: five basic, then thirteen advanced.
const QList<CatalogueEntry>& catalogue();
// The list behind an entry of a selector, or 0 when there is none.
int listFor(Selector selector, int entry);
