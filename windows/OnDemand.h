#pragma once
// Windows made on demand: created when their program-wide reference is empty, shown modally,
// released afterwards. Each such window clears its reference in its destructor, so every
// opening builds a fresh window.
#include "windows/Prompter.h"

#include <QPointer>

template <class W>
void openOnDemand(W*& ref, QWidget* parent) {
    if (!ref) ref = new W(parent);
    QPointer<W> w = ref;
    prompter().exec(w.data());
    if (w) delete w.data();
}
