// SPDX-License-Identifier: GPL-3.0-or-later
// What recording the learner's history costs a graded answer: 10,000 answers graded by the
// exercise session with no history, with the history on (queued, written by its own thread), and,
// for contrast, with every answer written before the next (what a keystroke would wait for if
// the history wrote as it went). Each figure is the best of a few runs, beside the no-history
// baseline of the same run. A control spends the history's mean cost in a busy loop instead, with
// no thread and no disk: its slow answers are the machine giving the processor to other programs,
// which the slow answers of the history must be read against.
// Run: bench/bench_history [runs] [folder for the history files, default the system's temp]
#include "core/ExerciseSession.h"
#include "core/Grading.h"
#include "data/Lists.h"
#include "history/History.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kAnswers = 10000;

struct Figures {
    double meanUs = 0;  // per graded answer
    double p99Us = 0;
    double maxUs = 0;
    int overMs = 0;      // answers that took more than 1 ms
    double closeMs = 0;  // writing what was queued and closing, after the last answer
};

enum class Mode { Off, On, WriteEach, Control };

// Spends a fixed time per answer and keeps nothing.
struct BusyRecorder : AnswerRecorder {
    qint64 ns = 0;
    void recordAnswer(const GradedAnswer&) override {
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < ns) {
        }
    }
};

Figures run(Mode mode, const QString& folder, int serial, qint64 controlNs = 0) {
    ExList list;
    for (int n = 6; n <= 17; ++n) list.items += itemsOfBig5Lines(builtinList(n));  // the code-taking lists
    ExerciseSession session;
    History history;
    BusyRecorder busy;
    busy.ns = controlNs;
    if (mode == Mode::Control) session.setRecorder(&busy);
    if (mode == Mode::On || mode == Mode::WriteEach) {
        const QString file = QDir(folder).filePath(QStringLiteral("history-%1.sqlite").arg(serial));
        if (history.open(file) != HistoryFault::None) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(file), qPrintable(history.warning()));
            std::exit(1);
        }
        session.setRecorder(&history);
    }
    session.chooseList(&list, 6);
    std::vector<qint64> ns;
    ns.reserve(kAnswers);
    QElapsedTimer one;
    for (int i = 0; i < kAnswers; ++i) {
        // One answer in three is wrong; a right one moves on, as after the pause.
        const QString typed = i % 3 == 0 ? QStringLiteral("ZZ") : session.currentItem().code;
        one.start();
        const bool right = session.grade(typed).right;
        if (mode == Mode::WriteEach) history.flush();
        ns.push_back(one.nsecsElapsed());
        if (right) session.nextQuestion();
    }
    Figures f;
    QElapsedTimer closing;
    closing.start();
    history.close();
    f.closeMs = closing.nsecsElapsed() / 1e6;
    std::sort(ns.begin(), ns.end());
    f.p99Us = ns[size_t(kAnswers * 0.99)] / 1000.0;
    f.maxUs = ns.back() / 1000.0;
    f.overMs = int(ns.end() - std::upper_bound(ns.begin(), ns.end(), qint64(1000000)));
    // The grading alone is what the learner waits for; moving on comes after the pause.
    double sum = 0;
    for (qint64 v : ns) sum += v;
    f.meanUs = sum / 1000.0 / kAnswers;
    return f;
}

Figures best(const std::vector<Figures>& runs) {
    Figures b = runs.front();
    for (const Figures& f : runs) {
        b.meanUs = std::min(b.meanUs, f.meanUs);
        b.p99Us = std::min(b.p99Us, f.p99Us);
        b.maxUs = std::min(b.maxUs, f.maxUs);
        b.closeMs = std::min(b.closeMs, f.closeMs);
        b.overMs = std::min(b.overMs, f.overMs);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir scratch(argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("bench-XXXXXX"))
                                   : QDir::temp().filePath(QStringLiteral("bench-XXXXXX")));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    std::vector<Figures> off, on, each, control;
    int serial = 0;
    for (int r = 0; r < runs; ++r) {
        // Interleaved, so a busy moment of the machine touches all alike.
        off.push_back(run(Mode::Off, scratch.path(), serial++));
        on.push_back(run(Mode::On, scratch.path(), serial++));
        const qint64 extraNs = qint64((on.back().meanUs - off.back().meanUs) * 1000);
        control.push_back(run(Mode::Control, scratch.path(), serial++, std::max<qint64>(0, extraNs)));
        if (r < 2) each.push_back(run(Mode::WriteEach, scratch.path(), serial++));
    }
    const Figures o = best(off), h = best(on), w = best(each), c = best(control);
    std::printf("%d graded answers, best of %d runs; history files in %s\n", kAnswers, runs, qPrintable(scratch.path()));
    // Max and "over 1 ms" also count the moments the system gave the processor to someone else.
    std::printf("%-36s %9s %9s %9s %9s %9s %9s\n", "", "mean us", "p99 us", "max us", ">1 ms", "ratio", "close ms");
    std::printf("%-36s %9.2f %9.2f %9.1f %9d %9s %9s\n", "no history (baseline)", o.meanUs, o.p99Us, o.maxUs, o.overMs,
                "1.00", "-");
    std::printf("%-36s %9.2f %9.2f %9.1f %9d %9.2f %9.1f\n", "history on (queued)", h.meanUs, h.p99Us, h.maxUs,
                h.overMs, h.meanUs / o.meanUs, h.closeMs);
    std::printf("%-36s %9.2f %9.2f %9.1f %9d %9.2f %9s\n", "control: its cost as a busy loop", c.meanUs, c.p99Us,
                c.maxUs, c.overMs, c.meanUs / o.meanUs, "-");
    std::printf("%-36s %9.2f %9.2f %9.1f %9d %9.2f %9.1f\n", "each answer written before the next", w.meanUs, w.p99Us,
                w.maxUs, w.overMs, w.meanUs / o.meanUs, w.closeMs);
    std::printf("history on: %s (limit 1 ms per answer)\n", h.meanUs < 1000 ? "within the limit" : "OVER THE LIMIT");
    return h.meanUs < 1000 ? 0 : 2;
}
