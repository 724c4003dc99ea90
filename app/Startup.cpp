#include "app/Startup.h"

#include "core/AppDir.h"
#include "windows/Fonts.h"
#include "windows/MenuStyle.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

void prepareApplication() {
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(appTitle());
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

void showClassroom(QWidget* classroom, QWidget* splash) {
    classroom->show();
    // The splash goes away as the classroom comes up, and no box may open under it.
    QPointer<QWidget> card = splash;
    if (splash) splash->deleteLater();
    QTimer::singleShot(0, classroom, [classroom, card] {
        delete card.data();
        showHeldMissingReports(classroom);
    });
}
