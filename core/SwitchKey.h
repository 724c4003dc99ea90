// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The key that turns the desktop's Chinese input method on and off, named the way the learner
// presses it. Linux input-method frameworks differ (ibus takes Super+Space, fcitx Ctrl+Space);
// the running one is told by the variables that route the toolkits to it.
struct InputMethodEnvironment {
    QString qtModule;   // QT_IM_MODULE
    QString xModifiers; // XMODIFIERS, "@im=…"
    QString gtkModule;  // GTK_IM_MODULE
};

InputMethodEnvironment currentInputMethodEnvironment();
QString inputMethodSwitchKey(const InputMethodEnvironment& env);
