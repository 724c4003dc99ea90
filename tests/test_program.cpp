// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a teacher starts it: its command line, answered before any window system is
// touched, the start-up check that the install tests rely on, and the version it shows.
#include "app/CommandLine.h"
#include "core/Version.h"
#include "support/TestSupport.h"
#include "windows/AboutBox.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifndef QUARB_PROGRAM
#error "QUARB_PROGRAM is set by the build: the program's path"
#endif

namespace {

// What one run of a program left behind. A program that could not be started leaves finished
// false, while QProcess still gives an exit code of 0 and no crash, so finished is the field to
// look at before the others.
struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end and blocks meanwhile. The environment given replaces the test's own
// whole, so it must hold whatever the program needs, and it has to be set before start(). Both
// channels are kept apart and read as UTF-8.
Run runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    // False after 60 seconds, and also when the program did not start. QProcess goes on collecting
    // both channels while it waits, so a long answer cannot block the program on a full pipe.
    r.finished = p.waitForFinished(60000);
    // The second wait lets the killed process be collected before its status and output are read.
    // On Unix a kill counts as a crash, so a run that timed out comes back with finished false and
    // crashed true.
    if (!r.finished) p.kill(), p.waitForFinished();
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// No display of any kind: a program that made its application object here would stop at once.
// The locale is the one given (LANG), with nothing that overrides it.
QProcessEnvironment withoutDisplay(const QString& lang = QStringLiteral("zh_TW.UTF-8")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: with "offscreen" inherited from a test run, the classroom could
    // start without a display and answersWithoutAnyDisplay would fail. The last three names
    // outrank LANG in choosing the language of messages.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

// Offscreen, with a runtime and a temporary folder of its own so the single-instance claim meets
// no other copy, and no earlier run's settings or history.
QProcessEnvironment offscreen(const QTemporaryDir& tmp) {
    // Built on the caller's environment, so search paths and locale stay as they are. The folder
    // goes when its QTemporaryDir is destroyed, so tmp must outlive the run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());
    // QDir::tempPath() follows TMPDIR on Unix, which moves temporary files and sockets placed
    // there into this run's folder.
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    // The learner's settings and history of these runs stay in the same folder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
    return env;
}

}  // namespace

// Checks the command line at two levels: readCommandLine and messageLanguage called directly, with
// a table row per case, and the built program run as a child process, where exit code and output
// are what a shell would see. Qt Test runs the private slots as tests and feeds each one from the
// slot of the same name ending in _data.
class TestProgram : public QObject {
    Q_OBJECT

    const QString program = QStringLiteral(QUARB_PROGRAM);

private slots:
    void initTestCase() { initTestEnvironment(); }

    // An empty out or err cell means that nothing at all may be written there, not that the text
    // does not matter: readsItsCommandLine compares emptiness as well as content.
    void readsItsCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");  // -1: the classroom starts
        QTest::addColumn<QString>("out");   // a part of what goes to standard output
        QTest::addColumn<QString>("err");   // a part of what goes to standard error
        QTest::addColumn<bool>("startCheck");
        const QString version = QStringLiteral("星橋字塾 %1\n").arg(appVersion());
        const QString usage = QStringLiteral("用法：quarb16 [選項]");
        const QString seeHelp = QStringLiteral("請用 quarb16 --help 看可用的選項。");
        QTest::newRow("nothing") << QStringList{} << -1 << QString() << QString() << false;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString() << false;
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString() << false;
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString() << false;
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString() << false;
        // Help wins over a mistake, even one that stands before it: exit code 0 and nothing on
        // standard error.
        QTest::newRow("help beside a mistake") << QStringList{"--bogus", "--help"} << 0 << usage << QString() << false;
        // The + binds tighter than <<, so the message and the hint for help make one cell and must
        // follow each other directly in the output.
        QTest::newRow("unknown long option") << QStringList{"--bogus"} << 2 << QString()
                                             << QStringLiteral("quarb16：不認識的選項：--bogus\n") + seeHelp << false;
        QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << QString()
                                              << QStringLiteral("不認識的選項：-x\n") << false;
        // The message names the option up to the equals sign: --colour=red is reported as
        // --colour.
        QTest::newRow("unknown option with a value") << QStringList{"--colour=red"} << 2 << QString()
                                                     << QStringLiteral("不認識的選項：--colour\n") << false;
        // A mistake cancels the known option before it, so startCheck is expected false although
        // --start-check was read first.
        QTest::newRow("unknown after a known one") << QStringList{"--start-check", "--bogus"} << 2 << QString()
                                                   << QStringLiteral("不認識的選項：--bogus\n") << false;
        QTest::newRow("an argument it takes none of") << QStringList{"lesson.txt"} << 2 << QString()
                                                      << QStringLiteral("不需要的參數：lesson.txt\n") + seeHelp << false;
        QTest::newRow("toolkit option without its value") << QStringList{"-platform"} << 2 << QString()
                                                          << QStringLiteral("-platform") << false;
        // One and two dashes, values after an equals sign and values as the next argument.
        // "offscreen", "300x200" and "x" must be taken as values: read as loose arguments they
        // would end with exit code 2, as lesson.txt does.
        QTest::newRow("the toolkit's own options")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "--geometry", "300x200", "-name", "x"}
            << -1 << QString() << QString() << false;
        QTest::newRow("start-up check") << QStringList{"--start-check"} << -1 << QString() << QString() << true;
        QTest::newRow("the teacher's view") << QStringList{"--teacher"} << -1 << QString() << QString() << false;
        // --host goes with --create-class-server alone. The refusal also leaves the teacher flag
        // unset, which the test works out from the exit code of 2.
        QTest::newRow("the teacher's view takes no server option") << QStringList{"--teacher", "--host", "db"} << 2
                                                                   << QString() << QStringLiteral("--host 只和") << false;
    }
    void readsItsCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(bool, startCheck);
        // The first entry stands where a program's own path comes in its arguments. The language
        // is passed in, so the expected texts do not depend on the locale of whoever runs the
        // tests.
        const CommandLine line = readCommandLine(QStringList{QStringLiteral("/usr/bin/quarb16")} + args, Language::Chinese);
        // No exit code means that the program should go on and open its windows; the table writes
        // that as -1.
        QCOMPARE(line.exitCode.value_or(-1), exitCode);
        QVERIFY2(line.out.contains(out), qPrintable(line.out));
        QVERIFY2(line.err.contains(err), qPrintable(line.err));
        // An empty string is contained in every string, so the two checks above let through
        // unexpected output where a cell is empty. These comparisons catch it.
        QCOMPARE(line.out.isEmpty(), out.isEmpty());
        QCOMPARE(line.err.isEmpty(), err.isEmpty());
        QCOMPARE(line.startCheck, startCheck);
        QCOMPARE(line.teacher, args.contains(QStringLiteral("--teacher")) && exitCode == -1);
        // The check is for the install tests, not something a teacher is offered.
        QVERIFY(!line.out.contains(QStringLiteral("start-check")));
    }

    // --create-class-server and where it connects; the connection options mean nothing without it.
    void readsTheClassServerOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("where");  // host|port|database|user as read
        QTest::addColumn<QString>("err");
        // In "|-1||" the host, database and user are empty and the port is -1, the value for a
        // port not given.
        QTest::newRow("alone") << QStringList{"--create-class-server"} << true << QStringLiteral("|-1||") << QString();
        QTest::newRow("every option")
            << QStringList{"--create-class-server", "--host", "db.school.example", "--port=5433", "--database", "classes",
                           "--user", "it_admin"}
            << true << QStringLiteral("db.school.example|5433|classes|it_admin") << QString();
        // A host may be a folder path, as PostgreSQL takes for a Unix socket; it must come through
        // unchanged.
        QTest::newRow("socket folder") << QStringList{"--create-class-server", "--host=/run/postgresql"} << true
                                       << QStringLiteral("/run/postgresql|-1||") << QString();
        QTest::newRow("host without it") << QStringList{"--host", "db"} << false << QStringLiteral("|-1||")
                                         << QStringLiteral("--host 只和 --create-class-server 一起用");
        // For rows that expect an error the where cell is left empty because the test returns
        // before comparing it. "54x" must be refused whole, not read as 54.
        QTest::newRow("port that is not one") << QStringList{"--create-class-server", "--port", "54x"} << true
                                              << QString() << QStringLiteral("連接埠不對：54x");
        // 70000 is a number but lies above 65535, the highest TCP port.
        QTest::newRow("port out of range") << QStringList{"--create-class-server", "--port", "70000"} << true
                                           << QString() << QStringLiteral("連接埠不對：70000");
    }
    void readsTheClassServerOptions() {
        QFETCH(QStringList, args);
        QFETCH(bool, create);
        QFETCH(QString, where);
        QFETCH(QString, err);
        const CommandLine line = readCommandLine(QStringList{QStringLiteral("/usr/bin/quarb16")} + args, Language::Chinese);
        QVERIFY2(line.err.contains(err), qPrintable(line.err));
        // Refused command lines are judged by message and exit code; the fields read so far are
        // not compared.
        if (!err.isEmpty()) {
            QCOMPARE(line.exitCode.value_or(-1), 2);
            return;
        }
        QVERIFY(!line.exitCode);
        QCOMPARE(line.createClassServer, create);
        // Joins the four fields to be compared in one go, for example
        // "db.school.example|5433|classes|it_admin". Database and user go into one arg() call, so
        // a percent sign in the first cannot be taken for the place of the second.
        QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(line.serverHost).arg(line.serverPort).arg(line.serverDatabase, line.serverUser),
                 where);
    }

    // The command line answers in Chinese under a Chinese locale and in English under any other,
    // with the variables weighed as the C library weighs them.
    void answersInTheLanguageOfTheLocale_data() {
        QTest::addColumn<QStringList>("variables");  // NAME=value
        QTest::addColumn<bool>("chinese");
        QTest::newRow("nothing set") << QStringList{} << false;
        QTest::newRow("LANG=C") << QStringList{"LANG=C"} << false;
        QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"} << false;
        QTest::newRow("LANG=POSIX") << QStringList{"LANG=POSIX"} << false;
        QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << false;
        QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << false;
        QTest::newRow("LANG=zh_TW.UTF-8") << QStringList{"LANG=zh_TW.UTF-8"} << true;
        QTest::newRow("LANG=zh_HK.UTF-8") << QStringList{"LANG=zh_HK.UTF-8"} << true;
        // The program's output is decoded as UTF-8 for this row too, so the test expects UTF-8
        // even under a locale that names another encoding.
        QTest::newRow("LANG=zh_CN.GB18030") << QStringList{"LANG=zh_CN.GB18030"} << true;
        QTest::newRow("LC_ALL=C over a Chinese LANG") << QStringList{"LANG=zh_TW.UTF-8", "LC_ALL=C"} << false;
        QTest::newRow("LC_ALL=zh_HK over LANG=C") << QStringList{"LANG=C", "LC_ALL=zh_HK.UTF-8"} << true;
        QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LANG=en_GB.UTF-8", "LC_MESSAGES=zh_TW.UTF-8"} << true;
        QTest::newRow("LC_ALL over LC_MESSAGES") << QStringList{"LC_MESSAGES=zh_TW.UTF-8", "LC_ALL=en_US.UTF-8"} << false;
        // LANGUAGE is a list in order of preference, parted by colons. Its first entry decides
        // here, so zh_TW:en gives Chinese over an English LANG.
        QTest::newRow("LANGUAGE first under a real locale") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=zh_TW:en"} << true;
        QTest::newRow("LANGUAGE leading with English") << QStringList{"LANG=zh_TW.UTF-8", "LANGUAGE=en:zh_TW"} << false;
        QTest::newRow("LANGUAGE ignored under C") << QStringList{"LANG=C", "LANGUAGE=zh_TW"} << false;
    }
    void answersInTheLanguageOfTheLocale() {
        QFETCH(QStringList, variables);
        QFETCH(bool, chinese);
        // Starts empty, not from the test's own environment, so messageLanguage sees just the
        // row's variables.
        QProcessEnvironment env;
        // Splits at the first equals sign: "LANG=C" gives LANG and C, and a value with further
        // equals signs would stay whole.
        for (const QString& v : variables) env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        QCOMPARE(messageLanguage(env), chinese ? Language::Chinese : Language::English);

        // And the program itself, with nothing else of the caller's locale.
        QProcessEnvironment run = withoutDisplay();
        // withoutDisplay puts a Chinese LANG in. Unless it is taken out again, the row with
        // nothing set would run in Chinese and fail.
        run.remove(QStringLiteral("LANG"));
        for (const QString& name : env.keys()) run.insert(name, env.value(name));
        const Run help = runProgram(program, {QStringLiteral("--help")}, run);
        QCOMPARE(help.exitCode, 0);
        const QString usage = chinese ? QStringLiteral("用法：quarb16 [選項]\n") : QStringLiteral("Usage: quarb16 [options]\n");
        QVERIFY2(help.out.startsWith(usage), qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("--version")));
        const Run version = runProgram(program, {QStringLiteral("--version")}, run);
        QCOMPARE(version.out, (chinese ? QStringLiteral("星橋字塾 %1\n") : QStringLiteral("StarBridge Classroom %1\n")).arg(appVersion()));
        const Run wrong = runProgram(program, {QStringLiteral("--bogus")}, run);
        QCOMPARE(wrong.exitCode, 2);
        QCOMPARE(wrong.err, chinese ? QStringLiteral("quarb16：不認識的選項：--bogus\n請用 quarb16 --help 看可用的選項。\n")
                                    : QStringLiteral("quarb16: unknown option: --bogus\nSee quarb16 --help for the options it takes.\n"));
        // English is plain ASCII, whatever the terminal makes of other bytes.
        if (!chinese) {
            // Bytes that are not valid UTF-8 were decoded to U+FFFD, which is above 0x80, so they
            // fail here as well.
            for (const QString& said : {help.out, version.out, wrong.err})
                for (QChar c : said) QVERIFY2(c.unicode() < 0x80, qPrintable(said));
        }
    }

    // Help, version and a mistyped option are answered where there is no display at all, so no
    // window can have been opened; the same environment cannot start the classroom itself.
    void answersWithoutAnyDisplay() {
        // withoutDisplay sets LANG to zh_TW.UTF-8 by default, hence the Chinese texts expected in
        // this test.
        const Run version = runProgram(program, {QStringLiteral("--version")}, withoutDisplay());
        QVERIFY(version.finished && !version.crashed);
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringLiteral("星橋字塾 %1\n").arg(appVersion()));
        QCOMPARE(version.err, QString());

        const Run help = runProgram(program, {QStringLiteral("--help")}, withoutDisplay());
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith(QStringLiteral("用法：quarb16 [選項]\n")));
        QVERIFY(help.out.contains(QStringLiteral("--version")));

        const Run wrong = runProgram(program, {QStringLiteral("--bogus")}, withoutDisplay());
        QVERIFY(wrong.finished && !wrong.crashed);
        QCOMPARE(wrong.exitCode, 2);
        QCOMPARE(wrong.out, QString());
        QCOMPARE(wrong.err, QStringLiteral("quarb16：不認識的選項：--bogus\n請用 quarb16 --help 看可用的選項。\n"));

        // The counter-check: if the classroom could start here, the three answers above would
        // prove nothing about windows. Qt aborts when it finds no usable display, which shows as a
        // crash, so either a crash or a nonzero exit code will do, but not a run that hangs.
        const Run classroom = runProgram(program, {}, withoutDisplay());
        QVERIFY(classroom.finished);
        QVERIFY2(classroom.crashed || classroom.exitCode != 0, qPrintable(classroom.err));
    }

    // From the build folder the program finds everything beside itself; the toolkit's options
    // reach the toolkit.
    void startCheckFindsEverythingBesideTheProgram() {
        QTemporaryDir tmp;
        // The check needs an application object, hence the offscreen platform. "offscreen" must
        // also not be refused as a loose argument before the toolkit sees it.
        const Run r = runProgram(program, {"-platform", "offscreen", "--start-check"}, offscreen(tmp));
        QVERIFY(r.finished && !r.crashed);
        const QString besideProgram = QFileInfo(program).absolutePath();
        QCOMPARE(r.out, QStringLiteral("start-up checked, data from %1: nothing reported\n").arg(besideProgram));
        // Standard error may hold other lines, such as the toolkit's own; what must be missing is
        // the report of files that could not be opened.
        QVERIFY2(!r.err.contains(QStringLiteral("無法開啟")), qPrintable(r.err));
        QCOMPARE(r.exitCode, 0);
    }

    // A program with nothing beside it and nothing installed: every report goes to standard error,
    // nothing waits for an answer, and the check fails.
    void startCheckReportsWhatIsMissingAndEnds() {
        // Two folders, so that the settings and runtime files of the run do not land beside the
        // copied program, where nothing else is meant to be.
        QTemporaryDir alone, tmp;
        const QString copy = alone.filePath(QStringLiteral("quarb16"));
        // QFile::copy carries the permissions over, so the copy can be run.
        QVERIFY(QFile::copy(program, copy));
        const Run r = runProgram(copy, {QStringLiteral("--start-check")}, offscreen(tmp));
        // Asked before the crash check: a run that was killed for waiting too long also counts as
        // crashed, and would otherwise be reported as that.
        QVERIFY2(r.finished, "the check waited for something");
        QVERIFY(!r.crashed);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QStringLiteral("start-up checked, data from %1: something was reported\n").arg(alone.path()));
        QVERIFY2(r.err.contains(QStringLiteral("無法開啟以下檔案：\n%1/Resource/（整個資料夾都找不到）").arg(alone.path())),
                 qPrintable(r.err));
        // The manual and a list inside the missing Resource folder must be named by their full
        // paths, besides the folder itself.
        QVERIFY2(r.err.contains(alone.filePath(QStringLiteral("QUARB16.html"))), qPrintable(r.err));
        QVERIFY2(r.err.contains(alone.filePath(QStringLiteral("Resource/Data/exall.dta"))), qPrintable(r.err));
    }

    // The About window names the version after the edition, on the title panel, clear of it.
    void aboutWindowShowsTheVersion() {
        // Anchored at both ends: 1.2.3 passes, while 1.2 or 1.2.3-beta does not.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(appVersion()).hasMatch());
        // In place before the About window is built, so that a prompt raised during construction
        // is recorded and the last check can rule it out.
        ScopedPrompter sp;
        AboutBox about;
        auto* titlePanel = part<QFrame>(&about, "titlePanel");
        auto* version = part<QLabel>(titlePanel, "version");
        QCOMPARE(version->text(), appVersion());
        // geometry() is measured from a widget's parent, so these comparisons hold while the
        // version, the edition and the picture are direct children of the title panel. One placed
        // in a container of its own would need its coordinates mapped first.
        QVERIFY(titlePanel->rect().contains(version->geometry()));
        QVERIFY(version->geometry().left() > part<QLabel>(&about, "edition")->geometry().right());
        QVERIFY(!version->geometry().intersects(part<QLabel>(&about, "titlePicture")->geometry()));
        QCOMPARE(sp.p.shown.size(), 0);
    }
};

// With Qt Widgets in use this makes a QApplication, which the About window needs. The moc file has
// to be included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestProgram)
#include "test_program.moc"
