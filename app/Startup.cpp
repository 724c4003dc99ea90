#include "app/Startup.h"

#include "core/AppDir.h"
#include "windows/Fonts.h"
#include "windows/MenuStyle.h"
#include "windows/AuxUnit.h"
#include "windows/Cjex4.h"
#include "windows/HintUnit.h"
#include "windows/Prompter.h"
#include "windows/RptUnit.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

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

void buildLaterWindows() {
    if (!BtnBottomDlg) BtnBottomDlg = new TBtnBottomDlg;
    if (!frmAux) frmAux = new TfrmAux;
    if (!frmHint) frmHint = new TfrmHint;
    if (!frmReport) frmReport = new TfrmReport;
}

namespace {
// Waits for the classroom's first paint, then lets the event loop finish putting it on screen
// before the other windows are made.
class AfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, buildLaterWindows);
            deleteLater();
        }
        return false;
    }
};
}  // namespace

void buildLaterWindowsOnceShown(QWidget* classroom) { classroom->installEventFilter(new AfterFirstPaint(classroom)); }
