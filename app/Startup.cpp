// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "core/AppDir.h"
#include "core/Version.h"
#include "windows/Classroom.h"
#include "windows/Fonts.h"
#include "windows/MenuStyle.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts of the toolkit's file dialog that its Chinese catalogue lacks (its type column would read
// "Folder" in an otherwise Chinese dialog).
class FileDialogTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        if (qstrcmp(source, "Folder") == 0) return QStringLiteral("資料夾");
        if (qstrcmp(source, "Drive") == 0) return QStringLiteral("磁碟機");
        if (qstrcmp(source, "File") == 0) return QStringLiteral("檔案");
        if (qstrcmp(source, "%1 File") == 0) return QStringLiteral("%1 檔案");
        return {};
    }
};

}  // namespace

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
    static bool fileDialogTextsInstalled = false;
    if (!fileDialogTextsInstalled) {
        QApplication::installTranslator(new FileDialogTexts(qApp));
        fileDialogTextsInstalled = true;
    }
    // Dates in those dialogs ("17 Dec") follow the default locale: Chinese unless the machine
    // already speaks a Chinese one of its own.
    if (QLocale::system().language() != QLocale::Chinese)
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::HongKong));
}

void holdStartupReports() { holdMissingReports(); }


std::future<void> prepareAside() {
    const QStringList pictures = Classroom::largestPictures();
    const bool sharp = qGuiApp->devicePixelRatio() > 1.0;
    return std::async(std::launch::async, [pictures, sharp] {
        // The font database may be asked from any thread; the first question fills it.
        QFontDatabase::families();
        decodeAhead(pictures, sharp);
    });
}
