// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the article window on exercise 1 for the end-to-end input-method test. It writes
// "<dir>/ready" once the typing grid has the focus, and keeps "<dir>/state" up to date with one
// line describing what the learner sees, so the test waits for each step instead of sleeping:
//   row0=<first row's cells> row2=<third row's cells> cursor=<col>,<row> preedit=<text being composed>
// When "<dir>/dump" appears it writes the typing grid's cells (row by row, one line per row, "."
// for an empty cell) and the cursor to "<dir>/cells.txt" and quits. Key events, preedit and
// commits that reach the cell editor go to stderr.
#include "support/TestSupport.h"

#include "core/AppDir.h"
#include "windows/ArticleWindow.h"
#include "windows/Fonts.h"
#include "windows/StringGrid.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSaveFile>

#include <cstdio>

namespace {
// Logs what the input method hands to the cell editor, and keeps the text being composed.
class EventLog : public QObject {
public:
    QString preedit;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            std::fprintf(stderr, "%s %#x\n", e->type() == QEvent::KeyPress ? "press" : "release", k->key());
        } else if (e->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(e);
            preedit = im->preeditString();
            if (!im->preeditString().isEmpty())
                std::fprintf(stderr, "preedit %s\n", im->preeditString().toUtf8().constData());
            if (!im->commitString().isEmpty())
                std::fprintf(stderr, "commit %s\n", im->commitString().toUtf8().constData());
        }
        return QObject::eventFilter(o, e);
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ime_probe DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    initTestEnvironment();  // the Resource folder, the faces and a fixed random seed, as the tests have

    TypingTime time;
    TypingReport typingReport;
    auto* w = new ArticleWindow(nullptr, time, typingReport);
    StringGrid* const typingGrid = part<StringGrid>(w, "typingGrid");
    EventLog log;
    typingGrid->editor()->installEventFilter(&log);
    w->show();
    part<QPushButton>(w, "exercise1Button")->click();
    w->activateWindow();

    QTimer poll;
    bool ready = false;
    QString lastState;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!ready && QApplication::focusWidget() == typingGrid->editor()) {
            QFile f(dir.filePath(QStringLiteral("ready")));
            f.open(QIODevice::WriteOnly);
            ready = true;
        } else if (!ready) {
            w->activateWindow();
            typingGrid->setFocus();
        }
        const auto rowText = [&](int r) {
            QStringList row;
            for (int c = 0; c < typingGrid->colCount(); ++c) {
                const QString t = typingGrid->cell(c, r);
                row << (t.isEmpty() ? QStringLiteral(".") : t);
            }
            return row.join(',');
        };
        const QString state = QStringLiteral("row0=%1 row2=%2 cursor=%3,%4 preedit=%5")
                                  .arg(rowText(0), rowText(2))
                                  .arg(typingGrid->col())
                                  .arg(typingGrid->row())
                                  .arg(log.preedit);
        if (ready && state != lastState) {
            lastState = state;
            QSaveFile f(dir.filePath(QStringLiteral("state")));
            if (f.open(QIODevice::WriteOnly)) {
                f.write(state.toUtf8() + '\n');
                f.commit();
            }
        }
        if (QFile::exists(dir.filePath(QStringLiteral("dump")))) {
            QFile out(dir.filePath(QStringLiteral("cells.txt")));
            out.open(QIODevice::WriteOnly);
            for (int r = 0; r < typingGrid->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < typingGrid->colCount(); ++c) {
                    const QString t = typingGrid->cell(c, r);
                    row << (t.isEmpty() ? QStringLiteral(".") : t);
                }
                out.write(row.join(' ').toUtf8() + "\n");
            }
            out.write(QStringLiteral("cursor %1 %2\n").arg(typingGrid->col()).arg(typingGrid->row()).toUtf8());
            out.close();
            app.quit();
        }
    });
    poll.start(20);
    // Quitting closes the window, which deletes itself; only delete it if it is still there.
    QPointer<ArticleWindow> alive(w);
    const int rc = app.exec();
    delete alive.data();
    return rc;
}
