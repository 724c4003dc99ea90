// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up of the tests that drive the whole classroom: the program's windows built as the
// program builds them, a scripted prompter in force from the first box on, the classroom shown
// and its animations and clock left to the test. A test class derives from QObject first and
// from this second, and calls the steps it needs from its own slots.
#include "support/TestSupport.h"

#include "app/WindowOwner.h"

#include <QString>

#include <memory>

class Classroom;

class ClassroomFixture {
protected:
    // initTestCase's part: the test environment, the application prepared as the program does
    // (name, faces, menus, translations), the prompter, and the windows built now and later.
    void buildClassroom();
    // Shows the classroom and waits until it is on the screen and, when `active`, has the keyboard.
    [[nodiscard]] bool showClassroom(bool active = true);
    // The clock, the bee and the book stand still; the tests turn them by hand.
    void stopAnimations();
    // A new scripted prompter for the next case; the old one goes first, restoring the default.
    void freshPrompter();
    // cleanupTestCase's part: the prompter goes first, then the windows.
    void tearDownClassroom();
    // Windows the program builds from the Resource folder in `dir`; the tests' folder is back in
    // force once they stand.
    std::unique_ptr<WindowOwner> windowsFrom(const QString& dir);

    ScriptedPrompter& P() { return sp->p; }

    std::unique_ptr<WindowOwner> owner;
    std::unique_ptr<ScopedPrompter> sp;
    Classroom* classroom = nullptr;
    // The program's folder; cases that read files from a folder of their own point it there.
    QString resourceDir;
};
