// The classroom's entry: splash, single-instance check, then the windows that live for the whole
// run, made and owned by one owner.
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/StartCheck.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "history/History.h"
#include "windows/Classroom.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <optional>

int main(int argc, char** argv) {
    // Help, version and mistakes are answered before any window system is touched.
    const CommandLine line = readCommandLine(argc, argv);
    if (line.exitCode) return *line.exitCode;
    std::optional<StartCheck> check;
    if (line.startCheck) check.emplace();

    QApplication app(argc, argv);
    prepareApplication();

    auto* splash = new Splash;
    splash->showNow();

    SingleInstance instance;
    if (!instance.claim()) {
        // Another classroom runs and has been asked to come forward: let the splash show a
        // moment, then end without ever showing a classroom.
        QTimer::singleShot(700, &app, &QCoreApplication::quit);
        const int rc = app.exec();
        delete splash;
        return rc;
    }

    holdStartupReports();
    WindowOwner windows;
    windows.keepLearnerData(History::defaultPath(), std::make_unique<QSettings>());
    windows.build();
    QObject::connect(&instance, &SingleInstance::comeForward, [&windows] { bringForward(&windows.classroom()); });

    if (check)
        windows.showClassroom(splash, [&check, &windows](QWidget*) { check->finish(windows); });
    else
        windows.showClassroom(splash);
    return app.exec();
}
