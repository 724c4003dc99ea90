#include "app/Startup.h"

#include "app/StartCheck.h"
#include "core/AppDir.h"
#include "core/Version.h"
#include "windows/Fonts.h"
#include "windows/HintWindow.h"
#include "windows/MenuStyle.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <functional>

void prepareApplication() {
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(appTitle());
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

void buildLaterWindows() {
    if (!scoreSheet) scoreSheet = new ScoreSheet;
    if (!shapeChart) shapeChart = new ShapeChart;
    if (!hintWindow) hintWindow = new HintWindow;
    if (!typingReport) typingReport = new TypingReport;
}

namespace {
// Waits for the classroom's first paint, then lets the event loop finish putting it on screen
// before the other windows are made.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [then = then_] {
                buildLaterWindows();
                if (then) then();
            });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};
}  // namespace

void buildLaterWindowsOnceShown(QWidget* classroom, std::function<void()> then) {
    classroom->installEventFilter(new AfterFirstPaint(classroom, std::move(then)));
}

void holdStartupReports() { holdMissingReports(); }

void showClassroom(QWidget* classroom, QWidget* splash) {
    // The splash goes away as the classroom comes up, and no box may open under it. What the
    // windows built at start-up (also those built just after) could not open is then reported
    // in one box over the classroom.
    QPointer<QWidget> card = splash;
    if (splash) splash->deleteLater();
    buildLaterWindowsOnceShown(classroom, [classroom, card] {
        delete card.data();
        showHeldMissingReports(classroom);
        finishStartCheck(classroom);
    });
    classroom->show();
}
