// Start-up: the single-instance claim, the splash card and the order in which the windows come.
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "support/TestSupport.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QSignalSpy>
#include <QUuid>
#include <QWidget>
#include <QtTest>

#include <unistd.h>

class TestApp : public QObject {
    Q_OBJECT

    // Tests share /tmp with other runs: every case takes a name of its own.
    static QString uniqueId() { return QStringLiteral("QuarbTest-") + QUuid::createUuid().toString(QUuid::Id128).left(8); }

private slots:
    void initTestCase() { initTestEnvironment(); }

    void firstCopyClaimsSecondAsksItToComeForward() {
        const QString id = uniqueId();
        SingleInstance first(id);
        QVERIFY(first.claim());
        QCOMPARE(first.instanceErrors(), 0u);
        QSignalSpy spy(&first, &SingleInstance::comeForward);

        SingleInstance second(id);
        QVERIFY(!second.claim());
        QTRY_COMPARE(spy.count(), 1);

        // A third start is refused the same way and brings the first forward again.
        SingleInstance third(id);
        QVERIFY(!third.claim());
        QTRY_COMPARE(spy.count(), 2);
    }

    void nameIsFreeAgainAfterTheFirstCopyEnds() {
        const QString id = uniqueId();
        {
            SingleInstance first(id);
            QVERIFY(first.claim());
        }
        SingleInstance next(id);
        QVERIFY(next.claim());
        QVERIFY(next.isFirst());
    }

    void lockLeftByACrashedCopyDoesNotBlock() {
        const QString id = uniqueId();
        // A lock file naming a process that does not exist, as a crash would leave it, and a
        // leftover socket file.
        const QString lockPath = QDir::temp().filePath(id + QStringLiteral("-%1.lock").arg(::getuid()));
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("999999999\nquarb16\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        QFile sock(QDir::temp().filePath(id + QStringLiteral("-%1").arg(::getuid())));
        QVERIFY(sock.open(QIODevice::WriteOnly));
        sock.close();

        SingleInstance fresh(id);
        QVERIFY(fresh.claim());
        QCOMPARE(fresh.instanceErrors(), 0u);
        QSignalSpy spy(&fresh, &SingleInstance::comeForward);
        SingleInstance later(id);
        QVERIFY(!later.claim());
        QTRY_COMPARE(spy.count(), 1);
    }

    void bringForwardRestoresAMinimisedWindow() {
        QWidget w;
        w.resize(200, 100);
        w.showMinimized();
        QVERIFY(w.isMinimized());
        bringForward(&w);
        QVERIFY(!w.isMinimized());
        QVERIFY(w.isVisible());
    }

    // The program's name captions its plain boxes, but is no display name: the window system would
    // append a display name to every caption ("答案提示 — 星橋字塾").
    void applicationNamedWithoutTouchingCaptions() {
        prepareApplication();
        QCOMPARE(QCoreApplication::applicationName(), appTitle());
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
        QCoreApplication::setApplicationName(appTitle());
    }

    // The toolkit's own dialogs (the save dialog's buttons) are in Traditional Chinese too.
    void toolkitDialogsSpeakChinese() {
        prepareApplication();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("星橋字塾"));
    }

    // The windows not seen at first are made once the classroom has been painted, never before,
    // and only once.
    void laterWindowsMadeOnceTheClassroomIsPainted() {
        ScopedPrompter sp;  // a picture reported missing must not block
        WindowOwner windows;
        windows.build();
        windows.buildLaterOnceShown();
        QCoreApplication::processEvents();
        QVERIFY(!windows.laterWindowsBuilt());
        windows.classroom().show();
        QTRY_VERIFY(windows.laterWindowsBuilt());
        QVERIFY(!windows.typingReport().isVisible() && !windows.hintWindow().isVisible());
        auto made = [&] {
            return QList<QObject*>{&windows.scoreSheet(), &windows.shapeChart(), &windows.hintWindow(),
                                   &windows.typingReport()};
        };
        const QList<QObject*> first = made();
        windows.classroom().update();
        QTest::qWait(20);
        QCOMPARE(made(), first);
    }

    void splashIsABorderlessCardWithItsPictures() {
        Splash s;
        QCOMPARE(s.size(), QSize(260, 160));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(s.cursor().shape(), Qt::WaitCursor);
        QCOMPARE(part<QLabel>(&s, "titlePicture")->geometry(), QRect(24, 8, 220, 50));
        s.showNow();
        QVERIFY(s.isVisible());
        // Not kept above other windows: a box opened at start-up must be readable.
        QVERIFY(!(s.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    // Files that the windows built at start-up cannot open are reported in one box, over the
    // classroom and once it is shown, with the splash gone, never behind the splash.
    void startupBoxWaitsForTheClassroom() {
        struct Watching : ScriptedPrompter {
            std::function<void()> onMessage;
            Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                           Buttons buttons) override {
                onMessage();
                return ScriptedPrompter::message(parent, icon, caption, text, buttons);
            }
        } p;
        setPrompter(&p);
        forgetReportedMissing();
        holdStartupReports();
        WindowOwner windows;
        windows.build();
        QWidget& classroom = windows.classroom();
        QPointer<Splash> splash = new Splash;
        splash->showNow();
        bool classroomShown = false;
        bool splashGone = false;
        p.onMessage = [&] {
            classroomShown = classroom.isVisible();
            splashGone = splash.isNull();
        };

        reportMissing(&classroom, {QStringLiteral("/nowhere/Resource/Image/Classroom.bmp")});
        reportMissing(nullptr, {QStringLiteral("/nowhere/Resource/Image/ScoreTitle.png")});
        QVERIFY(p.shown.isEmpty());
        windows.showClassroom(splash);
        QVERIFY(p.shown.isEmpty());  // not before the event loop has shown the classroom
        QTRY_COMPARE(p.shown.size(), 1);
        setPrompter(nullptr);
        QVERIFY(classroomShown);
        QVERIFY(splashGone);
        QCOMPARE(p.shown[0].parent, &classroom);
        QCOMPARE(p.shown[0].text, QStringLiteral("無法開啟以下檔案：\n/nowhere/（整個資料夾都找不到）"));
        // The box came after the windows built behind the classroom, so it would have named
        // what they could not open as well.
        QVERIFY(windows.laterWindowsBuilt());
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
