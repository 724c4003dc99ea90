// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows made on demand: a fresh one for every opening, shown modally, released afterwards
// (unless it released itself on closing).
#include "windows/Prompter.h"

#include <QPointer>
#include <utility>

template <class W, class... Args>
void openOnDemand(QWidget* parent, Args&&... args) {
    QPointer<W> w = new W(parent, std::forward<Args>(args)...);
    prompter().exec(w.data());
    if (w) delete w.data();
}
