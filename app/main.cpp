// The classroom's entry: splash, single-instance check, then the windows that live for the whole
// run, in the order in which they depend on each other; those not seen at first come after.
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/multinst.h"
#include "windows/AuxUnit.h"
#include "windows/Cjex1.h"
#include "windows/Cjex4.h"
#include "windows/Cjextxt.h"
#include "windows/HintUnit.h"
#include "windows/RptUnit.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    prepareApplication();

    auto* splash = new Tsplashscreen;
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
    cjmain = new Tcjmain;
    exform = new Texform;  // holds the lists: the classroom shows its first exercise from it

    QObject::connect(&instance, &SingleInstance::comeForward, [] { bringForward(cjmain); });

    showClassroom(cjmain, splash);
    const int rc = app.exec();

    delete frmReport;
    delete frmHint;
    delete frmAux;
    delete BtnBottomDlg;
    delete exform;
    return rc;
}
