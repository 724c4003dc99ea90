// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "core/AppDir.h"
#include "core/Version.h"
#include "windows/Fonts.h"
#include "windows/MenuStyle.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void prepareApplication() {
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(appTitle());
    // Where the learner's settings and history live; the names never change with the title.
    if (QCoreApplication::organizationName().isEmpty()) QCoreApplication::setOrganizationName(QStringLiteral("starbridge"));
    // Ties the windows to the desktop entry (the application id under Wayland).
    QGuiApplication::setDesktopFileName(appDesktopId());
    installFontSubstitutes();
    keepMenuTextsWhole();
    QApplication::setWindowIcon(QIcon(appDir() + QStringLiteral("Resource/Image/AppIcon.png")));
    // The toolkit's own dialogs (the save dialog, standard buttons) speak Traditional Chinese
    // like the rest of the classroom, whatever the machine's language.
    auto* qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

void holdStartupReports() { holdMissingReports(); }

