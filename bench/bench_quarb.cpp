// SPDX-License-Identifier: GPL-3.0-or-later
// What the classroom costs, each figure beside a baseline measured in the same run, so the ratios
// hold on a busy or slow machine:
//   start-up      launch to the classroom mapped, and resident memory, against a bare Qt window
//                 of the classroom's size, and against that window with a line of Chinese in the
//                 classroom's faces; the program's own phases against the bare window's
//   reading       exall.dta (its 13k lines, and a list of a million lines) against a raw read
//   typing        one letter's echo and one answer's grade against a bare line edit
//   windows       opening each window against a bare window of its size
//   idle          CPU time and wake-ups (context switches) over 10 s against a bare window
// Run: bench/bench_quarb [runs] [startup]   (an X display is needed; without one the benchmark
// starts itself under xvfb-run, a display with no window manager, which is also the most
// repeatable). With "startup" only the start-up figures are measured. QUARB_BENCH_PROGRAM names
// another build of the program to launch (its Resource folder beside it), to compare two builds.
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/BoundedFile.h"
#include "core/ExList.h"
#include "core/ExerciseLists.h"
#include "core/Grading.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/Classroom.h"
#include "windows/FlowChart.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/Manual.h"
#include "support/ScriptedPrompter.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/ShapeQuiz.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClassroomWidth = 632;

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void row(const char* what, double value, double base, const char* unit) {
    if (base > 0)
        std::printf("  %-34s %9.2f %-3s  baseline %9.2f %-3s  ratio %6.2f\n", what, value, unit, base, unit, value / base);
    else  // a baseline of nothing has no ratio: the difference is the figure
        std::printf("  %-34s %9.2f %-3s  baseline %9.2f %-3s  ratio    n/a\n", what, value, unit, base, unit);
}

// Times one call, in milliseconds.
double timeMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Runs the pair alternately and returns the medians, so both see the same machine.
std::pair<double, double> pairMedians(int runs, const std::function<double()>& a, const std::function<double()>& b) {
    std::vector<double> va, vb;
    for (int i = 0; i < runs; ++i) {
        va.push_back(a());
        vb.push_back(b());
    }
    return {median(va), median(vb)};
}

void waitExposed(QWidget* w) {
    QElapsedTimer t;
    t.start();
    while ((!w->windowHandle() || !w->windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The first paint, as the learner sees it.
    QEvent paintNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(w, &paintNow);
}

// --- child modes: the bare window, and the start-up phases in a fresh process ---------------

int bareWindow(int argc, char** argv, int w, int h) {
    QApplication app(argc, argv);
    QWidget bare;
    bare.setFixedSize(w, h);
    bare.show();
    return app.exec();
}

// The bare window with one line of Chinese text in each of the classroom's Ming and system
// faces: what any window costs that shows Traditional Chinese in those faces (fontconfig read,
// the CJK face opened), as a second baseline beside the bare one.
int bareTextWindow(int argc, char** argv, int w, int h) {
    QApplication app(argc, argv);
    installFontSubstitutes();  // the faces standing in for the design's names, as the program has them
    QWidget bare;
    bare.setFixedSize(w, h);
    auto* ming = new QLabel(QStringLiteral("倉頡取碼：星橋字塾"), &bare);
    ming->setFont(Faces::ming(20));
    ming->move(20, 20);
    auto* system = new QLabel(QStringLiteral("檔案 練習選項 說明"), &bare);
    system->setFont(Faces::system(13));
    system->move(20, 80);
    bare.show();
    return app.exec();
}

// Prints "name ms" for each start-up phase, in a fresh process like the program's own.
int phases(int argc, char** argv, bool bare) {
    QElapsedTimer t;
    t.start();
    auto mark = [&](const char* name) {
        std::printf("%s %.3f\n", name, t.nsecsElapsed() / 1e6);
        t.restart();
    };
    QApplication app(argc, argv);
    mark("application object");
    if (bare) {
        QWidget w;
        w.setFixedSize(kClassroomWidth, 434 + 22);
        mark("window built");
        w.show();
        waitExposed(&w);
        mark("window shown");
        return 0;
    }
    ScriptedPrompter quiet;  // a missing picture must not stop the measurement
    setPrompter(&quiet);
    // The program's folder, so the splash and the classroom show their pictures as the program's do.
    setAppDir(qEnvironmentVariable("QUARB_APPDIR"));
    prepareApplication();
    // As the program does: the list of faces read and the largest pictures decoded beside the splash.
    std::future<void> preparing = prepareAside();
    mark("fonts, style, translations");
    auto* splash = new Splash;
    splash->showNow();
    mark("splash");
    preparing.wait();
    mark("waiting for what was prepared aside");
    auto* owner = new WindowOwner;
    owner->build();
    mark("classroom and record window built");
    owner->classroom().show();
    waitExposed(&owner->classroom());
    delete splash;
    mark("classroom shown");
    owner->buildLater();
    mark("later windows (after showing)");
    std::fflush(stdout);
    std::_Exit(0);  // the windows' teardown is no part of start-up
}

// --- start-up and idle, across processes ------------------------------------------------------

class Display {
public:
    Display() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
        ok_ = true;
    }
    ~Display() { xcb_disconnect(c_); }
    bool ok() const { return ok_; }
    // Waits for a top-level window of the given width to be mapped; false on time-out.
    bool waitMapped(int width, int timeoutMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                bool hit = false;
                if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY) {
                    const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, m->window), nullptr);
                    hit = g && g->width == width;
                    free(g);
                }
                free(e);
                if (hit) return true;
            }
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, 5);
        }
        return false;
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    bool ok_ = false;
};

struct Launched {
    QProcess* process = nullptr;
    double mappedMs = NAN;
};

Launched launch(Display& display, const QString& program, const QStringList& args, const QString& tmp) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The single-instance claim of its own (a QTemporaryDir is private, as a runtime folder must be).
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p->start(program, args);
    Launched l{p};
    if (display.waitMapped(kClassroomWidth, 10000)) l.mappedMs = t.nsecsElapsed() / 1e6;
    return l;
}

void stop(Launched& l) {
    l.process->kill();
    l.process->waitForFinished(3000);
    delete l.process;
    l.process = nullptr;
}

double rssMb(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return NAN;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return NAN;
}

// CPU time (ns) and context switches of all the process's threads.
std::pair<double, double> cpuAndSwitches(qint64 pid) {
    double ns = 0, switches = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile s(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (s.open(QIODevice::ReadOnly)) ns += s.readAll().split(' ').value(0).toDouble();
        QFile st(tasks.filePath(tid + QStringLiteral("/status")));
        if (st.open(QIODevice::ReadOnly))
            for (const QByteArray& line : st.readAll().split('\n'))
                if (line.contains("ctxt_switches:")) switches += line.split(':').value(1).trimmed().toDouble();
    }
    return {ns, switches};
}

void sleepMs(int ms) { QThread::msleep(ms); }

void startupAndIdle(const QString& self, int runs, bool startupOnly) {
    Display display;
    if (!display.ok()) {
        std::printf("start-up and idle: no X display, skipped\n");
        return;
    }
    QTemporaryDir tmp;
    const QString program = qEnvironmentVariableIsEmpty("QUARB_BENCH_PROGRAM") ? QStringLiteral(QUARB_PROGRAM)
                                                                               : qEnvironmentVariable("QUARB_BENCH_PROGRAM");
    const QStringList bareArgs{QStringLiteral("--bare"), QString::number(kClassroomWidth), QStringLiteral("456")};

    QStringList textArgs = bareArgs;
    textArgs[0] = QStringLiteral("--bare-text");

    // Launch to mapped and resident memory a second later; the classroom, the bare window and the
    // bare window with text in turn.
    std::vector<double> mapped, bareMapped, textMapped, rss, bareRss, textRss;
    for (int i = 0; i < runs; ++i) {
        for (int kind : {0, 1, 2}) {
            Launched l = kind == 0 ? launch(display, program, {}, tmp.path())
                                   : launch(display, self, kind == 1 ? bareArgs : textArgs, tmp.path());
            sleepMs(1000);
            (kind == 0 ? mapped : kind == 1 ? bareMapped : textMapped).push_back(l.mappedMs);
            (kind == 0 ? rss : kind == 1 ? bareRss : textRss).push_back(rssMb(l.process->processId()));
            stop(l);
        }
    }
    std::printf("start-up (median of %d launches each)\n", runs);
    row("launch to classroom mapped", median(mapped), median(bareMapped), "ms");
    row("resident memory", median(rss), median(bareRss), "MB");
    std::printf("  against a bare window with a line of Chinese in the classroom's faces\n");
    row("launch to classroom mapped", median(mapped), median(textMapped), "ms");
    row("resident memory", median(rss), median(textRss), "MB");

    // The program's own phases, against the bare window's, each in a fresh process.
    auto phaseRun = [&](bool bare) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QUARB_APPDIR"), QFileInfo(program).absolutePath() + QLatin1Char('/'));
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(self, {bare ? QStringLiteral("--bare-phases") : QStringLiteral("--phases")});
        p.waitForFinished(20000);
        QList<QPair<QString, double>> out;
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            const int sp = line.lastIndexOf(' ');
            if (sp > 0) out.append({QString::fromUtf8(line.left(sp)), line.mid(sp + 1).toDouble()});
        }
        return out;
    };
    QMap<QString, std::vector<double>> own, base;
    QStringList order, baseOrder;
    for (int i = 0; i < runs; ++i) {
        for (const auto& [name, ms] : phaseRun(false)) {
            if (!order.contains(name)) order << name;
            own[name].push_back(ms);
        }
        for (const auto& [name, ms] : phaseRun(true)) {
            if (!baseOrder.contains(name)) baseOrder << name;
            base[name].push_back(ms);
        }
    }
    double ownTotal = 0, baseTotal = 0;
    std::printf("start-up phases in a fresh process (medians, ms)\n");
    for (const QString& name : order) {
        const double ms = median(own[name]);
        if (!name.startsWith(QLatin1String("later"))) ownTotal += ms;
        std::printf("  %-34s %9.2f ms\n", qPrintable(name), ms);
    }
    for (const QString& name : baseOrder) {
        const double ms = median(base[name]);
        baseTotal += ms;
        std::printf("  bare: %-28s %9.2f ms\n", qPrintable(name), ms);
    }
    row("until the classroom is shown", ownTotal, baseTotal, "ms");

    if (startupOnly) return;
    // Idle: the classroom and a bare window side by side for the same 10 s.
    Launched room = launch(display, program, {}, tmp.path());
    Launched bare = launch(display, self, bareArgs, tmp.path());
    sleepMs(2000);  // start-up settled, the later windows made
    const auto r0 = cpuAndSwitches(room.process->processId());
    const auto b0 = cpuAndSwitches(bare.process->processId());
    sleepMs(10000);
    const auto r1 = cpuAndSwitches(room.process->processId());
    const auto b1 = cpuAndSwitches(bare.process->processId());
    stop(room);
    stop(bare);
    std::printf("idle, 10 s with the classroom shown\n");
    row("CPU time", (r1.first - r0.first) / 1e6, (b1.first - b0.first) / 1e6, "ms");
    row("wake-ups per second", (r1.second - r0.second) / 10, (b1.second - b0.second) / 10, "/s");
}

// --- in this process: reading, typing, windows -------------------------------------------------

void reading(int runs) {
    const QString exall = appDir() + QStringLiteral("Resource/Data/exall.dta");
    const auto bytes = readRegularFile(exall, kMaxDataFileBytes);
    if (!bytes) {
        std::printf("reading: %s missing, skipped\n", qPrintable(exall));
        return;
    }
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("million.dta"));
    {
        QList<QByteArray> lines = bytes->split('\n');
        lines.removeAll(QByteArray());
        QByteArray out;
        for (int i = 0; i < 1000000; ++i) out += lines[i % lines.size()] + '\n';
        QFile f(big);
        f.open(QIODevice::WriteOnly);
        f.write(out);
    }
    std::printf("reading exall.dta (median of %d)\n", runs);
    for (const auto& [label, path] : {std::pair("13k lines, as shipped", exall), std::pair("1M lines", big)}) {
        const auto [read, raw] = pairMedians(
            runs,
            [&] {
                return timeMs([&] {
                    ExList list;
                    QString why;
                    loadItemsFile(path, list, &why);
                });
            },
            [&] { return timeMs([&] { readRegularFile(path, kMaxDataFileBytes); }); });
        row(label, read, raw, "ms");
    }
}

void key(QWidget* target, int k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void paintNow(QWidget* window) {
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &update);
}

void typing(Classroom* classroom, int runs) {
    QLineEdit bare;
    bare.resize(84, 24);
    bare.show();
    waitExposed(&bare);
    auto* selector = classroom->findChild<QComboBox*>(QStringLiteral("basicSelector"));
    selector->setCurrentIndex(0);
    emit selector->activated(0);
    auto* edit = classroom->findChild<QLineEdit*>(QStringLiteral("answerBox"));
    auto oneLetter = [&](QLineEdit* e, QWidget* window) {
        if (e->text().size() >= 5) e->clear();
        paintNow(window);
        return timeMs([&] {
            key(e, Qt::Key_A, QStringLiteral("a"));
            paintNow(window);
        });
    };
    std::printf("typing (median of %d)\n", runs * 10);
    const auto [echo, bareEcho] =
        pairMedians(runs * 10, [&] { return oneLetter(edit, classroom); }, [&] { return oneLetter(&bare, &bare); });
    row("one letter, echoed", echo, bareEcho, "ms");
    auto answer = [&] {
        edit->clear();
        const QString code = classroom->session().currentItem().code;
        for (const QChar c : code) key(edit, Qt::Key_A + (c.unicode() - 'A'), QString(c.toLower()));
        paintNow(classroom);
        const double ms = timeMs([&] {
            key(edit, Qt::Key_Return, QStringLiteral("\r"));
            paintNow(classroom);
        });
        classroom->endPause();
        return ms;
    };
    auto bareEnter = [&] {
        return timeMs([&] {
            key(&bare, Qt::Key_Return, QStringLiteral("\r"));
            paintNow(&bare);
        });
    };
    const auto [grade, bareGrade] = pairMedians(runs * 10, answer, bareEnter);
    row("one answer, graded and shown", grade, bareGrade, "ms");
}

void windows(int runs, ScriptedPrompter& prompts, WindowOwner& owner) {
    struct Kind {
        const char* name;
        std::function<QWidget*()> open;  // builds and shows it
        std::function<void(QWidget*)> close;
    };
    auto dialog = [&](auto make) {
        return [make, &prompts]() -> QWidget* {
            QDialog* d = make();
            prompts.onExec = [](QDialog*) { return 0; };
            d->show();
            return d;
        };
    };
    auto del = [](QWidget* w) { delete w; };
    const std::vector<Kind> kinds{
        {"record of wrong characters", dialog([&] { return new RecordWindow(owner.exerciseLists()); }),
         [](QWidget* w) {
             delete w;
         }},
        {"score sheet", dialog([] { return new ScoreSheet; }), del},
        {"shape chart", dialog([] { return new ShapeChart; }), del},
        {"hint", [&] { auto* w = new HintWindow(owner.classroom().session()); w->show(); return static_cast<QWidget*>(w); }, del},
        {"report", dialog([] { return new TypingReport; }), del},
        {"article practice", dialog([&] { return new ArticleWindow(nullptr, owner.articleTime(), owner.typingReport()); }), del},
        {"shape quiz", dialog([&] { return new ShapeQuiz(nullptr, owner.helpWindow()); }), del},
        {"manual", dialog([&] { return new Manual(nullptr, owner.helpWindow()); }), del},
        {"coding flow", dialog([] { return new FlowChart; }), del},
        {"about box", dialog([] { return new AboutBox; }), del},
        {"help viewer",
         [&] {
             owner.helpWindow().showTopic(HelpTopic::Contents);
             return static_cast<QWidget*>(&owner.helpWindow());
         },
         [](QWidget* w) { w->hide(); }},
    };
    std::printf("opening windows: built, shown and painted (median of %d)\n", runs);
    for (const Kind& k : kinds) {
        QSize size;
        const auto [open, bare] = pairMedians(
            runs,
            [&] {
                QWidget* w = nullptr;
                const double ms = timeMs([&] {
                    w = k.open();
                    waitExposed(w);
                });
                size = w->size();
                k.close(w);
                QCoreApplication::processEvents();
                return ms;
            },
            [&] {
                QWidget* w = nullptr;
                const double ms = timeMs([&] {
                    w = new QWidget;
                    w->setFixedSize(size.isValid() ? size : QSize(300, 300));
                    w->show();
                    waitExposed(w);
                });
                delete w;
                QCoreApplication::processEvents();
                return ms;
            });
        row(k.name, open, bare, "ms");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--bare" && argc > 3) return bareWindow(argc, argv, atoi(argv[2]), atoi(argv[3]));
    if (mode == "--bare-text" && argc > 3) return bareTextWindow(argc, argv, atoi(argv[2]), atoi(argv[3]));
    if (mode == "--phases" || mode == "--bare-phases") return phases(argc, argv, mode == "--bare-phases");

    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("QUARB_BENCH_INNER")) {
        // No display: run under a virtual one, with no window manager.
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1024x768x24")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        setenv("QUARB_BENCH_INNER", "1", 1);
        execvp("xvfb-run", args.data());
        std::printf("no X display and no xvfb-run: only the parts without windows can run\n");
    }
    const int runs = std::max(3, mode.toInt() > 0 ? mode.toInt() : 7);
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    const QString self = QString::fromLocal8Bit(argv[0]);
    {
        // The program's folder holds what it reads.
        const QString dir = QFileInfo(QStringLiteral(QUARB_PROGRAM)).absolutePath() + QLatin1Char('/');
        if (qEnvironmentVariableIsEmpty("QUARB_APPDIR")) qputenv("QUARB_APPDIR", dir.toLocal8Bit());
    }
    std::printf("bench_quarb: %d runs, on %s\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    std::fflush(stdout);
    const bool startupOnly = argc > 2 && qstrcmp(argv[2], "startup") == 0;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) startupAndIdle(QFileInfo(self).absoluteFilePath(), runs, startupOnly);
    std::fflush(stdout);
    if (startupOnly) return 0;

    QApplication app(argc, argv);
    ScriptedPrompter prompts;
    setPrompter(&prompts);
    setAppDir(qEnvironmentVariable("QUARB_APPDIR"));
    prepareApplication();
    reading(runs);
    std::fflush(stdout);
    WindowOwner owner;
    owner.build();
    owner.buildLater();
    Classroom* classroom = &owner.classroom();
    classroom->show();
    waitExposed(classroom);
    for (const char* timer : {"clockTimer", "beeTimer", "bookTimer"})
        classroom->findChild<QTimer*>(QLatin1String(timer))->stop();
    typing(classroom, runs);
    std::fflush(stdout);
    windows(runs, prompts, owner);
    std::fflush(stdout);
    std::_Exit(0);
}
