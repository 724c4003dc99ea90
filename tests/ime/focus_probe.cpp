// SPDX-License-Identifier: GPL-3.0-or-later
// Opens, one after the other, the article window on exercise 1 and the shape quiz, for the
// end-to-end test of where the learner's keys go with a real Cangjie input method switched on.
// It keeps "<dir>/state" up to date with one line describing what the learner sees:
//   article active=<window> focus=<widget> report=<0|1> cells=<first four cells of the first row>
//   quiz active=<window> focus=<widget> box=<letter box> talk=<speech text> hits=<n> answer=<letter>
// "<dir>/quiz" closes the article window and opens the quiz; "<dir>/quit" ends the probe.
#include "support/TestSupport.h"

#include "core/AppDir.h"
#include "windows/ArticleWindow.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/ShapeQuiz.h"
#include "windows/StringGrid.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {
QString nameOf(const QObject* o) { return o ? o->objectName() : QStringLiteral("-"); }
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: focus_probe DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    initTestEnvironment();  // the Resource folder, the faces and a fixed random seed, as the tests have

    TypingTime time;
    TypingReport typingReport;
    HelpWindow help(::appDir() + QStringLiteral("QUARB16.html"));
    QPointer<ArticleWindow> article = new ArticleWindow(nullptr, time, typingReport);
    article->show();
    part<QPushButton>(article, "exercise1Button")->click();
    article->activateWindow();
    QPointer<ShapeQuiz> quiz;

    QString last;
    bool articleSettled = false;
    bool quizSettled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!quiz && QFile::exists(dir.filePath(QStringLiteral("quiz")))) {
            if (article) article->close();
            typingReport.hide();
            quiz = new ShapeQuiz(nullptr, help);
            quiz->show();
            quiz->activateWindow();
            quiz->beginRace();
            // The race must not end (and open its message box) while the test types.
            part<QTimer>(quiz, "opponentTimer")->stop();
            part<QTimer>(quiz, "sharkTimer")->stop();
        }
        if (QFile::exists(dir.filePath(QStringLiteral("quit")))) {
            app.quit();
            return;
        }
        // Until each window has had the focus once, keep asking for it (a bare X server has no
        // window manager to give it); never afterwards, which would hide a window taking it.
        QWidget* want = quiz      ? static_cast<QWidget*>(part<QLineEdit>(quiz, "letterBox"))
                        : article ? part<StringGrid>(article, "typingGrid")->editor()
                                  : nullptr;
        bool& settled = quiz ? quizSettled : articleSettled;
        if (want && !settled) {
            if (want->hasFocus()) {
                settled = true;
            } else {
                want->window()->activateWindow();
                want->setFocus();
                return;
            }
        }
        const QString common = QStringLiteral("active=%1 focus=%2")
                                   .arg(nameOf(QApplication::activeWindow()), nameOf(QApplication::focusWidget()));
        QString state;
        if (quiz) {
            state = QStringLiteral("quiz %1 box=%2 talk=%3 hits=%4 answer=%5")
                        .arg(common, part<QLineEdit>(quiz, "letterBox")->text(), part<QLabel>(quiz, "speech")->text())
                        .arg(quiz->race().hits())
                        .arg(quiz->race().answerLetter().toLower());
        } else if (article) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                const QString t = part<StringGrid>(article, "typingGrid")->cell(c, 0);
                cells << (t.isEmpty() ? QStringLiteral(".") : t);
            }
            state = QStringLiteral("article %1 report=%2 cells=%3")
                        .arg(common)
                        .arg(typingReport.isVisible() ? 1 : 0)
                        .arg(cells.join(QLatin1Char(',')));
        }
        if (state == last) return;
        last = state;
        std::fprintf(stderr, "%s\n", qPrintable(state));
        QSaveFile f(dir.filePath(QStringLiteral("state")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(state.toUtf8() + '\n');
            f.commit();
        }
    });
    poll.start(50);
    const int rc = app.exec();
    delete quiz.data();
    delete article.data();
    return rc;
}
