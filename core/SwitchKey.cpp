// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SwitchKey.h"

#include <QtGlobal>

InputMethodEnvironment currentInputMethodEnvironment() {
    return {qEnvironmentVariable("QT_IM_MODULE"), qEnvironmentVariable("XMODIFIERS"),
            qEnvironmentVariable("GTK_IM_MODULE")};
}

QString inputMethodSwitchKey(const InputMethodEnvironment& env) {
    // Qt's own variable decides which framework this program talks to; the others only hint.
    QString name = env.qtModule;
    if (name.isEmpty() && env.xModifiers.startsWith(QLatin1String("@im="))) name = env.xModifiers.mid(4);
    if (name.isEmpty()) name = env.gtkModule;
    name = name.trimmed().toLower();
    if (name.startsWith(QLatin1String("fcitx"))) return QStringLiteral("Ctrl+Space");
    // ibus is what Debian's desktops start when nothing else is set up.
    return QStringLiteral("Super+Space");
}
