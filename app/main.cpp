// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's entry: splash, single-instance check, then the windows that live for the whole
// run, made and owned by one owner.
#include "app/ClassServerSetup.h"
#include "app/CommandLine.h"
#include "app/EndSignals.h"
#include "app/SingleInstance.h"
#include "app/SharedUse.h"
#include "app/Splash.h"
#include "app/StartCheck.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/MachineSettings.h"
#include "windows/Classroom.h"
#include "windows/PasswordKeeper.h"
#include "windows/TeacherView.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // Help, version and mistakes are answered before any window system is touched.
    const CommandLine line = readCommandLine(argc, argv);
    if (line.exitCode) return *line.exitCode;
    // The school's IT sets up the class server from a terminal, without a display.
    if (line.createClassServer) {
        QCoreApplication app(argc, argv);
        const ClassServerRun run = createClassServer(line);
        std::fputs(run.out.toLocal8Bit().constData(), stdout);
        std::fputs(run.err.toLocal8Bit().constData(), stderr);
        return run.exitCode;
    }
    std::optional<StartCheck> check;
    if (line.startCheck) check.emplace();

    // The launcher's activation token (Wayland) lets one window take the focus: the running
    // classroom's when there is one, so it is kept from this copy's splash and handed over.
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("XDG_ACTIVATION_TOKEN");

    QApplication app(argc, argv);
    prepareApplication();
    // A teacher at their own desk: the teacher's view alone, no classroom, no learner asked for.
    if (line.teacher) {
        QSettings settings;
        TeacherView view(nullptr, readMachineSettings().classServer, &settings, desktopKeyring());
        view.show();
        return app.exec();
    }
    std::future<void> preparing = prepareAside();

    auto* splash = new Splash;
    splash->showNow();

    SingleInstance instance;
    if (!instance.claim(activationToken)) {
        // Another classroom runs and has been asked to come forward: let the splash show a
        // moment, then end without ever showing a classroom.
        QTimer::singleShot(700, &app, &QCoreApplication::quit);
        const int rc = app.exec();
        delete splash;
        return rc;
    }

    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken);  // the classroom's own

    holdStartupReports();
    WindowOwner windows;
    MachineSettings machine = readMachineSettings();
    // A start check has nobody to say who is learning: it checks the rest as at home.
    if (check) machine.shared = false;
    if (!keepLearnerDataAsSetUp(windows, machine, splash)) {
        delete splash;
        return 0;  // nobody is learning
    }
    // The teacher's lists: the machine's shared folder and the lists this learner imported.
    windows.readListsFrom(machine.listsFolder);
    preparing.wait();
    windows.build();
    // A shutdown, logout or Ctrl+C closes the classroom as its menu does; quitting also ends a box
    // that may be open over it.
    EndSignals endSignals([&windows] {
        if (Classroom* room = windows.classroomIfAny()) room->close();
        QCoreApplication::quit();
    });
    QObject::connect(&instance, &SingleInstance::comeForward, [&windows](const QByteArray& token) {
        if (Classroom* room = windows.classroomIfAny()) bringForward(room, token);
    });

    if (check)
        windows.showClassroom(splash, [&check, &windows](QWidget*) { check->finish(windows); });
    else
        windows.showClassroom(splash);
    return app.exec();
}
