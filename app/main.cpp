// The classroom's entry: splash, single-instance check, then the windows that live for the whole
// run, in the order in which they depend on each other; those not seen at first come after.
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    // Help, version and mistakes are answered before any window system is touched.
    if (const auto exitCode = readCommandLine(argc, argv).exitCode) return *exitCode;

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
    classroom = new Classroom;
    recordWindow = new RecordWindow;  // holds the lists: the classroom shows its first exercise from it

    QObject::connect(&instance, &SingleInstance::comeForward, [] { bringForward(classroom); });

    showClassroom(classroom, splash);
    const int rc = app.exec();

    delete typingReport;
    delete hintWindow;
    delete shapeChart;
    delete scoreSheet;
    delete recordWindow;
    return rc;
}
