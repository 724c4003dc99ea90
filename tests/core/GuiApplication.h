// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window-free tests run without an application object, but glyphs and queued signals need
// one: the first test that does makes a GUI one (offscreen), which lives as long as the test
// program (there is one per program).
#include <QGuiApplication>

inline void needGuiApplication() {
    if (qApp) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_core";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
