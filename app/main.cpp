// The classroom's entry: splash, single-instance check, then the windows that live for the whole
// run, made and owned by one owner.
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "windows/Classroom.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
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
    windows.build();
    QObject::connect(&instance, &SingleInstance::comeForward, [&windows] { bringForward(&windows.classroom()); });

    windows.showClassroom(splash);
    return app.exec();
}
