// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the window tests: resources from the build folder, the font mapping, a fixed
// random seed, and a scripted prompter so no test ever blocks on a dialog.
#include "support/ScriptedPrompter.h"

#include <QObject>
#include <QtGlobal>

void initTestEnvironment();
// That, and the application set up as the program sets it up (names, faces, translations), for
// tests that build whole windows; closing the last window never ends the test run.
void initProgramEnvironment();

// A child control found by its objectName; a missing one ends the test run with its name.
template <class T>
T* part(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found) qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}
