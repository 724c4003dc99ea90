// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ClassroomFixture.h"

#include "app/Startup.h"
#include "core/AppDir.h"
#include "windows/Classroom.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

void ClassroomFixture::buildClassroom() {
    initTestEnvironment();
    resourceDir = appDir();
    prepareApplication();
    // Closing the last window in a case would otherwise make Qt quit the application under the
    // cases still to come.
    qApp->setQuitOnLastWindowClosed(false);
    sp = std::make_unique<ScopedPrompter>();
    owner = std::make_unique<WindowOwner>();
    owner->build();
    owner->buildLater();
    classroom = &owner->classroom();
}

bool ClassroomFixture::showClassroom(bool active) {
    classroom->show();
    if (!QTest::qWaitForWindowExposed(classroom)) return false;
    if (!active) return true;
    classroom->activateWindow();
    return QTest::qWaitForWindowActive(classroom);
}

void ClassroomFixture::stopAnimations() {
    for (const char* timer : {"clockTimer", "beeTimer", "bookTimer"}) part<QTimer>(classroom, timer)->stop();
}

void ClassroomFixture::freshPrompter() {
    // Assigning make_unique directly would build the new prompter before the old one is destroyed,
    // and the old one's clean-up would then undo the new one.
    sp.reset();
    sp = std::make_unique<ScopedPrompter>();
}

void ClassroomFixture::tearDownClassroom() {
    sp.reset();
    owner.reset();
}

// Runs build but not buildLater, and the caller owns the result. The fixture's own owner and
// classroom stay as they are.
std::unique_ptr<WindowOwner> ClassroomFixture::windowsFrom(const QString& dir) {
    setAppDir(dir);
    auto windows = std::make_unique<WindowOwner>();
    windows->build();
    setAppDir(resourceDir);
    return windows;
}
