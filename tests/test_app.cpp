// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the single-instance claim, the splash card and the order in which the windows come.
#include "app/LearnerSettings.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "support/TestSupport.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QSettings>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <QtTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An environment variable set (or unset) for one test, as it was afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QString> value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value) qputenv(name, QFile::encodeName(*value));
        else qunsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

constexpr uid_t kNobody = 65534;  // another local user

// Hands a file or folder to another user; only root can, so the tests that need it skip elsewhere.
bool giveToAnotherUser(const QString& path) { return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0; }

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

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
        QTemporaryDir runtime;
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
        // A lock file naming a process that does not exist, as a crash would leave it, and a
        // leftover socket file.
        QFile f(runtime.filePath(id + QStringLiteral(".lock")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("999999999\nquarb16\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        QFile sock(runtime.filePath(id + QStringLiteral(".socket")));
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

    // The lock and the socket go to the user's runtime folder only when it is safe: a folder of
    // the user's own with mode 0700. Otherwise to quarb16-<uid> in the temporary folder, made
    // private; never into someone else's folder or through a link.
    void claimMadeOnlyInAFolderOfTheUsersOwn_data() {
        QTest::addColumn<QString>("runtime");  // what XDG_RUNTIME_DIR holds: a kind of folder
        QTest::addColumn<bool>("used");        // whether the claim is made there
        QTest::addColumn<bool>("needsRoot");
        QTest::newRow("private folder") << "private" << true << false;
        QTest::newRow("unset") << "unset" << false << false;
        QTest::newRow("relative path") << "relative" << false << false;
        QTest::newRow("open to the group and others (0755)") << "0755" << false << false;
        QTest::newRow("writable by everyone (1777)") << "1777" << false << false;
        QTest::newRow("a link to a private folder") << "link" << false << false;
        QTest::newRow("another user's folder") << "foreign" << false << true;
    }
    void claimMadeOnlyInAFolderOfTheUsersOwn() {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        QFETCH(bool, needsRoot);
        QTemporaryDir base, tmp;
        const QString dir = base.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(dir));
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString value = dir;
        if (runtime == QLatin1String("unset")) value.clear();
        if (runtime == QLatin1String("relative")) value = QStringLiteral("run");
        if (runtime == QLatin1String("0755")) ::chmod(QFile::encodeName(dir).constData(), 0755);
        if (runtime == QLatin1String("1777")) ::chmod(QFile::encodeName(dir).constData(), 01777);
        if (runtime == QLatin1String("link")) {
            value = base.filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(dir, value));
        }
        if (needsRoot && !giveToAnotherUser(dir)) QSKIP("only root can give a folder to another user");
        ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", value.isEmpty() ? std::nullopt : std::optional<QString>(value));
        ScopedEnv tmpEnv("TMPDIR", tmp.path());
        const QString id = uniqueId();

        SingleInstance first(id);
        QVERIFY(first.claim());
        QCOMPARE(first.instanceErrors(), 0u);
        const QString fallback = tmp.filePath(QStringLiteral("quarb16-%1").arg(::geteuid()));
        const QString expected = used ? value : fallback;
        QCOMPARE(first.lockPath(), expected + QLatin1Char('/') + id + QStringLiteral(".lock"));
        QCOMPARE(first.socketPath(), expected + QLatin1Char('/') + id + QStringLiteral(".socket"));
        QVERIFY(QFileInfo::exists(first.lockPath()));
        if (!used) QCOMPARE(modeOf(fallback), mode_t(0700));
        // Nothing was left in the unsafe folder.
        if (!used && runtime != QLatin1String("relative")) QCOMPARE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        // And the claim still works from there.
        QSignalSpy spy(&first, &SingleInstance::comeForward);
        SingleInstance second(id);
        QVERIFY(!second.claim());
        QTRY_COMPARE(spy.count(), 1);
    }

    // Another local user plants a lock that names a running classroom (a live lock, made by this
    // very process) wherever the claim might be looked for, and hands it to themselves. None of
    // them may keep the classroom from opening: it claims and listens as the first copy.
    void lockOfAnotherUserIsNeverTrusted_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("in the shared temporary folder") << "shared";
        QTest::newRow("in a fallback folder the other user made first") << "fallback";
        QTest::newRow("in the user's own runtime folder") << "runtime";
    }
    void lockOfAnotherUserIsNeverTrusted() {
        QFETCH(QString, where);
        if (::geteuid() != 0) QSKIP("only root can give a file to another user");
        QTemporaryDir runtime, tmp, cache;
        // The shared temporary folder, open to every user as /tmp is.
        ::chmod(QFile::encodeName(tmp.path()).constData(), 01777);
        const bool withRuntime = where == QLatin1String("runtime");
        ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", withRuntime ? std::optional<QString>(runtime.path()) : std::nullopt);
        ScopedEnv tmpEnv("TMPDIR", tmp.path());
        ScopedEnv cacheEnv("XDG_CACHE_HOME", cache.path());
        const QString id = uniqueId();

        QString plantedIn = tmp.path();  // where the shared temporary folder's claim used to be
        if (where == QLatin1String("fallback")) {
            plantedIn = tmp.filePath(QStringLiteral("quarb16-%1").arg(::geteuid()));
            QVERIFY(QDir().mkdir(plantedIn));
            ::chmod(QFile::encodeName(plantedIn).constData(), 0700);
            QVERIFY(giveToAnotherUser(plantedIn));
        }
        if (withRuntime) plantedIn = runtime.path();
        const QStringList lockNames{id + QStringLiteral(".lock"), id + QStringLiteral("-%1.lock").arg(::geteuid())};
        std::vector<std::unique_ptr<QLockFile>> planted;
        for (const QString& name : lockNames) {
            planted.push_back(std::make_unique<QLockFile>(plantedIn + QLatin1Char('/') + name));
            QVERIFY(planted.back()->tryLock(0));
            QVERIFY(giveToAnotherUser(planted.back()->fileName()));
        }

        QElapsedTimer took;
        took.start();
        SingleInstance classroom(id);
        QVERIFY2(classroom.claim(), "a lock of another user kept the classroom from opening");
        QVERIFY(took.elapsed() < 2000);
        QCOMPARE(classroom.instanceErrors(), 0u);
        QVERIFY(!classroom.lockPath().startsWith(tmp.path() + QLatin1Char('/') + id));
        if (where == QLatin1String("fallback"))
            QCOMPARE(classroom.lockPath(), cache.filePath(QStringLiteral("quarb16-run/") + id + QStringLiteral(".lock")));
        QSignalSpy spy(&classroom, &SingleInstance::comeForward);
        SingleInstance later(id);
        QVERIFY(!later.claim());
        QTRY_COMPARE(spy.count(), 1);
    }

    // A later start hands its launcher's activation token to the first copy (the Wayland
    // compositor gives the focus only with it); only a token that can be used travels.
    void laterStartHandsOverItsActivationToken_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("arrives");
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("a compositor's token") << QByteArray("weston-7f3a_9c21:0.42") << QByteArray("weston-7f3a_9c21:0.42");
        QTest::newRow("with a space") << QByteArray("two words") << QByteArray();
        QTest::newRow("with a line break") << QByteArray("token\ncome-forward") << QByteArray();
        QTest::newRow("with a control character") << QByteArray("tok\x01en") << QByteArray();
        QTest::newRow("not ASCII") << QByteArray("t\xc3\xa9") << QByteArray();
        QTest::newRow("too long") << QByteArray(600, 'a') << QByteArray();
    }
    void laterStartHandsOverItsActivationToken() {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, arrives);
        const QString id = uniqueId();
        SingleInstance first(id);
        QVERIFY(first.claim());
        QSignalSpy spy(&first, &SingleInstance::comeForward);
        SingleInstance later(id);
        QVERIFY(!later.claim(token));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), arrives);
    }

    // What reaches the socket from elsewhere: a request in pieces still counts; anything else,
    // or a token that cannot be used, brings nothing forward with it.
    void requestsReadWhole_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("comeForward");
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("in two pieces") << QList<QByteArray>{"come-for", "ward tok-1\n"} << 1 << QByteArray("tok-1");
        QTest::newRow("without a token") << QList<QByteArray>{"come-forward\n"} << 1 << QByteArray();
        QTest::newRow("an unusable token") << QList<QByteArray>{"come-forward t\x7fk\n"} << 1 << QByteArray();
        QTest::newRow("another word") << QList<QByteArray>{"quit\n"} << 0 << QByteArray();
        QTest::newRow("the word inside another") << QList<QByteArray>{"no-come-forward\n"} << 0 << QByteArray();
        QTest::newRow("endless") << QList<QByteArray>{QByteArray(5000, 'x')} << 0 << QByteArray();
    }
    void requestsReadWhole() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, comeForward);
        QFETCH(QByteArray, token);
        const QString id = uniqueId();
        SingleInstance first(id);
        QVERIFY(first.claim());
        QSignalSpy spy(&first, &SingleInstance::comeForward);
        QLocalSocket peer;
        peer.connectToServer(first.socketPath());
        QVERIFY(peer.waitForConnected(2000));
        for (const QByteArray& piece : pieces) {
            peer.write(piece);
            QVERIFY(peer.waitForBytesWritten(1000));
            QTest::qWait(50);
        }
        // The first copy closes the connection once it has read a request (or too much).
        if (comeForward) QTRY_COMPARE(spy.count(), comeForward);
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(spy.count(), comeForward);
        if (comeForward) QCOMPARE(spy.at(0).at(0).toByteArray(), token);
    }

    // Off Wayland the token is not set for anything to use: the environment stays clean.
    void tokenStaysOutOfTheEnvironmentOffWayland() {
        qunsetenv("XDG_ACTIVATION_TOKEN");
        QWidget w;
        bringForward(&w, "token-1");
        QVERIFY(w.isVisible());
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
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
        // the file dialog's type column and its dates, which the toolkit's catalogue and a C
        // locale leave in English
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("資料夾"));
        QCOMPARE(QLocale().toString(QDate(2026, 12, 17), QLocale::ShortFormat).contains(QStringLiteral("Dec")), false);
        QCOMPARE(QLocale().language(), QLocale::Chinese);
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

    // Start-up decodes the classroom's largest pictures beside the splash. Building the classroom
    // takes every one of them (a name it no longer loads would be decoded for nothing, and fail
    // here), and shows the pixels the file holds.
    void classroomTakesEveryPictureDecodedAhead() {
        ScopedPrompter sp;
        dropDecodedAhead();
        const QStringList pictures = Classroom::largestPictures();
        decodeAhead(pictures, false);
        QCOMPARE(decodedAheadWaiting(), pictures.size());
        WindowOwner windows;
        windows.build();
        QCOMPARE(decodedAheadWaiting(), 0);
        QVERIFY(sp.p.shown.isEmpty());
        const QImage shown = part<QLabel>(&windows.classroom(), "classroomPicture")->pixmap().toImage();
        const QImage file(appDir() + pictures.first());
        QVERIFY(!file.isNull());
        QCOMPARE(shown, file.convertToFormat(shown.format()));
    }

    // A picture decoded ahead is taken once (a later load reads the file again); one that cannot
    // be decoded is left out, so the window that loads it names it as missing as ever; at a high
    // density the sibling drawn at twice the size is decoded too; what is left can be dropped.
    void picturesDecodedAheadAreTakenOnceAndFaultsStillReported() {
        const QString programDir = appDir();
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("Resource/Image")));
        QImage red(8, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath("Resource/Image/Red.png")));
        QImage sharp(16, 8, QImage::Format_RGB32);
        sharp.fill(Qt::blue);
        QVERIFY(sharp.save(dir.filePath("Resource/Image/Red@2x.png")));
        {
            QFile cut(dir.filePath("Resource/Image/Cut.bmp"));
            QVERIFY(cut.open(QIODevice::WriteOnly));
            QBuffer whole;
            whole.open(QIODevice::WriteOnly);
            QVERIFY(red.save(&whole, "BMP"));
            cut.write(whole.data().left(whole.data().size() / 2));
        }
        setAppDir(dir.path() + "/");
        struct Restore {
            QString dir;
            ~Restore() {
                setAppDir(dir);
                dropDecodedAhead();
            }
        } restore{programDir};
        dropDecodedAhead();
        const QStringList names{"Resource/Image/Red.png", "Resource/Image/Cut.bmp", "Resource/Image/Gone.png"};

        decodeAhead(names, false);
        QCOMPARE(decodedAheadWaiting(), 1);
        QStringList missing;
        for (const QString& name : names) loadImage(name, &missing);
        QCOMPARE(decodedAheadWaiting(), 0);
        QCOMPARE(missing, (QStringList{dir.filePath("Resource/Image/Cut.bmp"), dir.filePath("Resource/Image/Gone.png")}));
        // Taken once: the next load reads the file, with the same pixels.
        QCOMPARE(loadImage(names[0]).pixelColor(0, 0), QColor(Qt::red));

        decodeAhead(names, true);
        QCOMPARE(decodedAheadWaiting(), 2);
        QCOMPARE(loadImage("Resource/Image/Red@2x.png").size(), QSize(16, 8));
        QCOMPARE(decodedAheadWaiting(), 1);
        dropDecodedAhead();
        QCOMPARE(decodedAheadWaiting(), 0);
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

    // A settings file of tens of MB once froze the splash for half a minute: one above the bound
    // is never read but kept aside under another name, and the learner is told over the classroom.
    void hugeSettingsFileMovedAsideWithAWord() {
        QCOMPARE(learnerSettingsPath(), QSettings().fileName());  // where the default QSettings reads
        QTemporaryDir config;
        ScopedEnv env("XDG_CONFIG_HOME", config.path());
        const QString path = learnerSettingsPath();
        QVERIFY(path.startsWith(config.path() + QLatin1Char('/')));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const qint64 now = QDateTime(QDate(2026, 3, 1), QTime(8, 30, 5)).toMSecsSinceEpoch();
        const struct { qint64 size; bool moved; } cases[] = {{100, false}, {kMaxSettingsBytes, false}, {kMaxSettingsBytes + 1, true}, {49LL << 20, true}};
        for (const auto& c : cases) {
            QFile::remove(path);
            for (const QFileInfo& kept : QDir(QFileInfo(path).path()).entryInfoList(QDir::Files)) QFile::remove(kept.filePath());
            {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.resize(c.size));
            }
            QString notice;
            const auto settings = openLearnerSettings(&notice, now);
            QVERIFY(settings);
            const QString kept = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                                 QStringLiteral("-too-large-20260301-083005.conf");
            QCOMPARE(QFileInfo::exists(path), !c.moved);
            QCOMPARE(QFileInfo(kept).size(), c.moved ? c.size : 0);
            QCOMPARE(notice.isEmpty(), !c.moved);
            if (c.moved) QVERIFY2(notice.startsWith(QStringLiteral("設定檔太大")) && notice.contains(kept), qPrintable(notice));
        }

        ScriptedPrompter p;
        setPrompter(&p);
        forgetReportedMissing();
        WindowOwner windows;
        windows.keepLearnerData(QString(), nullptr, QStringLiteral("設定檔太大（49.0 MB），已改名保留為：\n/x"));
        windows.build();
        windows.showClassroom(nullptr);
        QTRY_COMPARE(p.shown.size(), 1);
        setPrompter(nullptr);
        QCOMPARE(p.shown[0].parent, &windows.classroom());
        QVERIFY(p.shown[0].text.startsWith(QStringLiteral("設定檔太大")));
    }

    // The exercise remembered from the last run is chosen behind the splash: a box about its
    // unusable file waits and opens over the classroom, not under the splash.
    void rememberedExerciseBoxWaitsForTheClassroom() {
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
        const QString programDir = appDir();
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("Resource/Data")));
        const QString exall = dir.filePath("Resource/Data/exall.dta");
        QCOMPARE(::mkfifo(QFile::encodeName(exall).constData(), 0600), 0);  // unusable: not a file

        auto settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
        QSettings* remembered = settings.get();
        WindowOwner windows;
        windows.keepLearnerData(QString(), std::move(settings));
        windows.build();
        Classroom& classroom = windows.classroom();
        auto* advanced = part<QComboBox>(&classroom, "advancedSelector");
        remembered->setValue(QStringLiteral("exercise/last"), advanced->itemText(12));  // the endless exercise
        setAppDir(dir.path() + "/");
        QPointer<Splash> splash = new Splash;
        splash->showNow();
        bool classroomShown = false, splashGone = false;
        p.onMessage = [&] {
            classroomShown = classroom.isVisible();
            splashGone = splash.isNull();
        };
        classroom.restoreSettings();  // as build() does at start-up
        setAppDir(programDir);
        QVERIFY(p.shown.isEmpty());
        windows.showClassroom(splash);
        QTRY_COMPARE(p.shown.size(), 1);
        setPrompter(nullptr);
        QVERIFY(classroomShown);
        QVERIFY(splashGone);
        QCOMPARE(p.shown[0].parent, &classroom);
        QCOMPARE(p.shown[0].icon, Prompter::Icon::Error);
        QVERIFY2(p.shown[0].text.contains(exall), qPrintable(p.shown[0].text));
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
