// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "core/AppDir.h"
#include "core/Random.h"
#include "windows/Fonts.h"

#include <QGuiApplication>
#include <QtGlobal>

// Sets process-wide state for window tests, the fuller set-up running the basic one before it
// prepares the application.
void initTestEnvironment() {
    const QByteArray dir = qgetenv("QUARB_APPDIR");
    // Unset or empty, the variable leaves the folder as it was.
    if (!dir.isEmpty()) setAppDir(QString::fromLocal8Bit(dir));
    installFontSubstitutes();
    RandomSource::shared().seed(12345);
}

void initProgramEnvironment() {
    initTestEnvironment();
    prepareApplication();
    QGuiApplication::setQuitOnLastWindowClosed(false);
}
