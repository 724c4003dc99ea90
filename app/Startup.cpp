#include "app/Startup.h"

#include "core/AppDir.h"
#include "windows/Fonts.h"
#include "windows/Prompter.h"

#include <QApplication>
#include <QIcon>

void prepareApplication() {
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(appTitle());
    installFontSubstitutes();
    QApplication::setWindowIcon(QIcon(appDir() + QStringLiteral("Resource/Image/AppIcon.png")));
}
