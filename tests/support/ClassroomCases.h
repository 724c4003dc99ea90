// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom driven as the learner drives it, for the tests of its areas (test_classroom,
// test_grading, test_timelimit, test_record, test_classroom_windows): the windows built once per
// test program, each case starting from the basic exercise with no record, no time limit and no
// boxes shown; the controls most cases use, found by name; typing and answering.
#include "support/ClassroomFixture.h"


#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/ExerciseLists.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "data/Lists.h"
#include "data/Messages.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/Classroom.h"
#include "windows/ClassroomScene.h"
#include "windows/FlowChart.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/Manual.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <QInputMethodEvent>

#include <csignal>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>


// The hint window's buttons by number: 1 first key, 2 last key, 3 first two keys, 4 whole code.
inline const char* const kHintButtons[] = {"", "firstKeyButton", "lastKeyButton", "firstTwoKeysButton", "wholeCodeButton"};

// Whether a label shows one of the lines of a kind (praises, consolations).
inline bool isOneOf(const QList<QByteArray>& lines, const QString& text) { return lines.contains(big5::encode(text)); }

// The classroom's scene: the bee, the book, the clock and the music.
inline ClassroomScene* sceneOf(const QObject* classroom) { return part<ClassroomScene>(classroom, "scene"); }

inline const QString kOneLetterMissed = QStringLiteral("單碼字，再試試吧！");

// Gives "<missing>" for a file that cannot be opened, so that a test can tell it from an empty
// file, which gives an empty array.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Replaces the file's whole content; the folder must exist. QVERIFY records a failure and returns
// from this helper only, so the calling test goes on. The bytes are written out by the time the
// function returns, as QFile flushes and closes when it goes out of scope.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}


// A test program derives its class from this one and adds its own slots. Qt Test calls the private
// slots here by name: initTestCase once before the first case, init before each, cleanupTestCase
// once at the end. The windows therefore live across cases, and whatever a case changes that init
// does not put back is still there for the next.
class ClassroomCases : public QObject, protected ClassroomFixture {
    Q_OBJECT

protected:

    // Borrowed from owner, as are the six pointers below: set in initTestCase, never deleted here,
    // and dangling once cleanupTestCase has destroyed the windows.
    Classroom* w = nullptr;
    RecordWindow* recordWindow = nullptr;
    ExerciseLists* lists = nullptr;
    ScoreSheet* scoreSheet = nullptr;
    ShapeChart* shapeChart = nullptr;
    HintWindow* hintWindow = nullptr;
    TypingReport* typingReport = nullptr;
    QStringList startupBoxes;

    // The classroom's controls that most cases use, found by objectName.
    QLineEdit* answerBox() const { return part<QLineEdit>(w, "answerBox"); }
    QLabel* questionChar() const { return part<QLabel>(w, "questionChar"); }
    QLabel* openLadybird() const { return part<QLabel>(w, "openLadybird"); }
    QLabel* firstMessage() const { return part<QLabel>(w, "firstMessage"); }
    QLabel* secondMessage() const { return part<QLabel>(w, "secondMessage"); }
    QLabel* radicalEcho() const { return part<QLabel>(w, "radicalEcho"); }
    QComboBox* basicSelector() const { return part<QComboBox>(w, "basicSelector"); }
    QComboBox* advancedSelector() const { return part<QComboBox>(w, "advancedSelector"); }
    QLabel* exerciseName() const { return part<QLabel>(w, "exerciseName"); }
    QLabel* questionNumber() const { return part<QLabel>(w, "questionNumber"); }
    QFrame* clockHeader() const { return part<QFrame>(w, "clockHeader"); }
    QLabel* timeLeft() const { return part<QLabel>(w, "timeLeft"); }
    QTimer* countdownTimer() const { return part<QTimer>(w, "countdownTimer"); }
    QTimer* pauseTimer() const { return part<QTimer>(w, "pauseTimer"); }
    QAction* musicAction() const { return part<QAction>(w, "musicAction"); }
    QAction* randomModeAction() const { return part<QAction>(w, "randomModeAction"); }

    // setCurrentIndex by itself does not emit activated, which Qt keeps for a choice made by the
    // user, so it is emitted by hand. It goes out even when the index stays the same: chooseBasic
    // signals a choice although entry 0 is already selected.
    void choose(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void chooseBasic() { choose(basicSelector(), 0); }  // 日A 月B ... 卜Y
    void type(const char* keys) { QTest::keyClicks(answerBox(), QString::fromLatin1(keys)); }
    void enter() { QTest::keyClick(answerBox(), Qt::Key_Return); }
    // Empties the box first, so keys left from earlier typing do not become part of this answer.
    void answer(const char* keys) {
        answerBox()->clear();
        type(keys);
        enter();
    }
    QList<QString> boxTexts() const {
        QList<QString> out;
        for (const auto& s : sp->p.shown) out << s.text;
        return out;
    }

    // The name, the question number and the clock stand whole, side by side, in the status bar.
    void statusBarReadable() {
        QVERIFY(questionNumber()->isVisible());
        // geometry() is measured in the parent's coordinates, so these comparisons hold for
        // widgets in the same parent. QRect::right() is left + width - 1, so neighbours may touch:
        // a name at 10, 50 wide, ends at 59, and a number starting at 60 passes.
        const QRect name = exerciseName()->geometry();
        const QRect number = questionNumber()->geometry();
        // A label narrower than its text would cut it off.
        QVERIFY2(name.width() >= exerciseName()->fontMetrics().horizontalAdvance(exerciseName()->text()),
                 qPrintable(exerciseName()->text()));
        QVERIFY2(number.width() >= questionNumber()->fontMetrics().horizontalAdvance(questionNumber()->text()),
                 qPrintable(questionNumber()->text()));
        QVERIFY2(name.right() < number.left(), qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                                               .arg(exerciseName()->text())
                                                               .arg(name.right())
                                                               .arg(questionNumber()->text())
                                                               .arg(number.left())));
        QVERIFY(name.left() > part<QLabel>(w, "titlePicture")->geometry().right());
        QVERIFY2(number.right() < clockHeader()->geometry().left(),
                 qPrintable(QStringLiteral("%1 ends at %2, the clock starts at %3")
                                .arg(questionNumber()->text())
                                .arg(number.right())
                                .arg(clockHeader()->geometry().left())));
    }

private slots:
    void initTestCase() {
        buildClassroom();
        w = classroom;
        recordWindow = &owner->recordWindow();
        lists = &owner->exerciseLists();
        scoreSheet = &owner->scoreSheet();
        shapeChart = &owner->shapeChart();
        hintWindow = &owner->hintWindow();
        typingReport = &owner->typingReport();
        // Kept now, because init replaces the prompter before the first case could look at the
        // boxes shown while the windows were built.
        for (const auto& s : P().shown) startupBoxes << s.text;
        QVERIFY(showClassroom());
        stopAnimations();
    }

    // The new prompter goes in first, so a box raised by the steps after it lands there, and the
    // list is emptied last, so such a box is not counted against the case. Stopping the pause
    // timer keeps a pause left by the previous case from ending inside this one. The folder is set
    // back before the record is cleared and the exercise chosen, as a case may have pointed it
    // elsewhere.
    void init() {
        freshPrompter();
        pauseTimer()->stop();
        w->session().stopTimeLimit();
        w->setRandomMode(false);
        setAppDir(resourceDir);
        lists->clearRecord();
        chooseBasic();
        P().shown.clear();
    }

    void cleanupTestCase() { tearDownClassroom(); }
};
