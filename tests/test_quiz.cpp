// SPDX-License-Identifier: GPL-3.0-or-later
// The auxiliary-shape race as a window: layout, what it shows of the race (the race's rules are
// tested without a window), typing and answers, the clocks it runs, missing pictures. Clock
// handlers are called directly; no test waits for a real tick.
#include "support/TestSupport.h"

#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/Grading.h"
#include "data/AuxKey.h"
#include "windows/HelpWindow.h"
#include "windows/Pictures.h"
#include "windows/ShapeQuiz.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The two end-of-game texts and the wrong-answer text, written out here so that a changed wording
// in the window fails a test. kWin and kLoss are matched against the boxes that endBoxes collects,
// kWrong against the speech label.
const QString kWin = QStringLiteral("太了不起，再來一次吧！");
const QString kLoss = QStringLiteral("對不起，你輸了！下次努力吧！");
const QString kWrong = QStringLiteral("答錯了，請再試一試！");

// A scripted prompter that also looks at the window when an end-of-game box opens, before OK
// starts the next game.
struct ProbePrompter : ScriptedPrompter {
    // Runs for each message box, before the base class records and answers it. It may stay empty:
    // message() checks it first, because calling an empty std::function throws. The lambdas set
    // here hold references to locals of the test, so they are good only while that test function
    // runs.
    std::function<void()> onMessage;
    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text, Buttons buttons) override {
        if (onMessage) onMessage();
        return ScriptedPrompter::message(parent, icon, caption, text, buttons);
    }
};

// Installs the probe for one scope. Declare it before the quiz: the quiz can already open a box
// while it is being built, and locals die in reverse order, so the quiz is gone before its
// prompter is. The destructor puts back no prompter at all rather than an earlier one, so two of
// these must not be nested.
struct ScopedProbe {
    ProbePrompter p;
    ScopedProbe() { setPrompter(&p); }
    ~ScopedProbe() { setPrompter(nullptr); }
};

// A control of a quiz the test owns, found by its objectName.
template <class T>
T* part(const std::unique_ptr<ShapeQuiz>& w, const char* name) {
    // Passes the raw pointer on to the helper from TestSupport. There is no endless recursion,
    // since a raw pointer cannot match the unique_ptr parameter of this overload.
    return part<T>(w.get(), name);
}

// Builds a quiz without a parent. The constructor sets WA_DeleteOnClose, and left on it would let
// a closing window delete itself, after which the unique_ptr would delete it a second time; so the
// flag is cleared before the quiz is handed out.
std::unique_ptr<ShapeQuiz> makeQuiz(HelpWindow& help) {
    auto w = std::make_unique<ShapeQuiz>(nullptr, help);
    w->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    return w;
}

// Asks the race for the letter at the moment of the call, because a right answer draws the next
// question and makes the previous letter stale. It calls checkAnswer() itself and sends no key
// events, so it also works on a window that was never shown.
void answerRight(ShapeQuiz& w) {
    part<QLineEdit>(&w, "letterBox")->setText(w.race().answerLetter());
    w.checkAnswer();
}

// Uses click(), the path of a learner's mouse, which emits clicked(); setChecked() would not. The
// level is 0, 1 or 2, the number at the end of the button's objectName.
void chooseLevel(ShapeQuiz& w, int level) {
    part<QRadioButton>(&w, qPrintable(QStringLiteral("levelGroup%1").arg(level)))->click();  // runs changeLevel
}

// Keeps only boxes with the result caption, so a report about missing pictures is not counted as
// the end of a game. Comparing the returned list with a one-element list checks the wording and
// that exactly one game ended.
QStringList endBoxes(const ScriptedPrompter& p) {
    QStringList out;
    for (const auto& s : p.shown) {
        if (s.caption == QStringLiteral("比賽結果")) out << s.text;
    }
    return out;
}

}  // namespace

// Each test builds its own quiz and drives it through the same methods its buttons and clocks use,
// then compares the labels with fixed numbers or with race(). Only the help window is shared. A
// prompter object is installed first in each test, so that an end-of-game box is answered at once;
// its OK starts the next game inside the same call, which is why state is often checked for a
// fresh game right after a loss or win.
class TestQuiz : public QObject {
    Q_OBJECT
    std::unique_ptr<HelpWindow> help;
    // The :: is needed: inside the class the plain name finds this member, which takes no
    // arguments. It sits outside the slots section, so Qt Test does not run it as a test.
    std::unique_ptr<ShapeQuiz> makeQuiz() { return ::makeQuiz(*help); }

private slots:
    // Runs once before the first test. The environment is set up first, then the one help window
    // that each quiz here receives by reference and that therefore has to outlive it.
    void initTestCase() {
        initTestEnvironment();
        help = std::make_unique<HelpWindow>(appDir() + "QUARB16.html");
    }
    // Frees the help window after the last test. By then the quizzes, which are local to their
    // tests, are gone, and no reference to it is left.
    void cleanupTestCase() { help.reset(); }

    void layoutAndInstructions() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        QCOMPARE(w->windowTitle(), QStringLiteral("輔助字形練習"));
        QCOMPARE(w->size(), QSize(545, 399));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Built directly instead of through makeQuiz(), which clears the very flag being checked.
        QVERIFY(ShapeQuiz(nullptr, *help).testAttribute(Qt::WA_DeleteOnClose));  // frees itself when closed
        // Positions are relative to each control's own parent, so the shark's are measured inside
        // the sea panel. They describe the window at rest: beginRace() moves some of them, for
        // example the shark from (392, 5) to (396, 0) and the blue surfer from x 430 to 434.
        const struct {
            const char* name;
            QRect geometry;
        } places[] = {{"hatchedBackdrop", {2, -2, 555, 339}},    {"questionPanel", {13, 7, 236, 147}},   {"speech", {16, 16, 201, 41}},
                      {"questionPicture", {24, 72, 60, 60}}, {"fishPicture", {112, 48, 88, 87}},   {"seaPanel", {8, 2, 527, 322}},
                      {"seaPicture", {0, 0, 527, 322}},      {"answerBubble", {350, 62, 100, 60}}, {"shark", {392, 5, 129, 72}},
                      {"net", {3, 4, 520, 153}},         {"blueSurfer", {430, 196, 91, 27}}, {"redSurfer", {430, 262, 95, 33}},
                      {"instructionsPanel", {0, 159, 545, 176}},    {"controlPanel", {0, 335, 545, 64}},   {"levelGroup", {4, 5, 134, 52}},
                      {"letterBox", {146, 23, 42, 31}},      {"radicalFrame", {192, 10, 53, 47}},   {"toolBar", {248, 8, 295, 52}}};
        for (const auto& p : places) {
            auto* c = w->findChild<QWidget*>(QLatin1String(p.name));
            QVERIFY2(c, p.name);
            QCOMPARE(c->geometry(), p.geometry);
        }
        // For labels only the top left corner and the text are compared, not the size. The answer
        // label, for one, changes its width with its text.
        const struct {
            const char* name;
            QPoint at;
            const char* text;
        } labels[] = {{"instructionsTitle", {127, 4}, "輔助字形練習使用方法"},
                      {"findStep", {57, 33}, "1. 找出上圖例子黑色部份是那個倉頡字母的輔助字形"},
                      {"goStep", {57, 53}, "2. 按一下GO按鈕，便可以開始輸入該字母的英文按鍵"},
                      {"enterStep", {57, 73}, "3. 輸入後請按spacebar 或 Enter  "},
                      {"nextQuestionStep", {57, 92}, "4. 答對了便可再答下一題，亦可按廢紙箱跳至下一題"},
                      {"hintStep", {57, 112}, "5. 查閱答案可按提示按鈕"},
                      {"imeWarning", {118, 142}, "注意：請不要進入中文輸入狀態！"},
                      {"keysCaption", {138, 4}, "英文按鍵"},
                      {"answerHint", {355, 85}, "答案是"},
                      {"speech", {16, 16}, "黑色部份是那個倉頡字母的輔助字形？"}};
        for (const auto& l : labels) {
            auto* c = w->findChild<QLabel*>(QLatin1String(l.name));
            QVERIFY2(c, l.name);
            QCOMPARE(c->pos(), l.at);
            QCOMPARE(c->text(), QString::fromUtf8(l.text));
        }
        const struct {
            const char* name;
            const char* hint;
            bool enabled;
        } tools[] = {{"goButton", "開始", true},
                     {"answerButton", "提示", false},
                     {"closeButton", "結束", true},
                     {"skipButton", "放棄此題", false},
                     {"notesButton", "倉頡輸入法筆記", true}};
        // Showing the window and letting pending events run gives any outstanding layout work a
        // chance to finish before the buttons' x positions are read below.
        w->show();
        QCoreApplication::processEvents();
        // Starts below zero so that a first button at x 0 still passes the strict comparison.
        int x = -1;
        for (const auto& t : tools) {
            auto* b = w->findChild<QToolButton*>(QLatin1String(t.name));
            QVERIFY2(b, t.name);
            QCOMPARE(b->toolTip(), QString::fromUtf8(t.hint));
            QCOMPARE(b->isEnabled(), t.enabled);
            QVERIFY(!b->icon().isNull());
            QVERIFY2(b->x() > x, t.name);  // in this order from the left
            x = b->x();
        }
        QCOMPARE(part<QGroupBox>(w, "levelGroup")->title(), QStringLiteral("難度級別"));
        QCOMPARE(w->findChildren<QRadioButton*>().size(), 3);
        QRadioButton* const levels[] = {part<QRadioButton>(w, "levelGroup0"), part<QRadioButton>(w, "levelGroup1"),
                                        part<QRadioButton>(w, "levelGroup2")};
        QCOMPARE(levels[0]->text(), QStringLiteral("初學"));
        QCOMPARE(levels[1]->text(), QStringLiteral("中級"));
        QCOMPARE(levels[2]->text(), QStringLiteral("高手"));
        QVERIFY(levels[0]->isChecked());
        // Equal y for the first and last button together with a growing x shows that the levels
        // stand in a row, not in a column.
        QVERIFY(levels[0]->y() == levels[2]->y() && levels[0]->x() < levels[1]->x());
        QCOMPARE(part<QLineEdit>(w, "letterBox")->maxLength(), 1);
        QVERIFY(w->findChild<QTimer*>(QStringLiteral("opponentTimer")));
        QVERIFY(w->findChild<QTimer*>(QStringLiteral("sharkTimer")));

        // The instructions state.
        w->show();
        // isVisible() is true only if the control and all its parents are shown, so these checks
        // need the show() before them. isVisibleTo(), used further down, ignores whether the
        // window itself is on screen, which suits tests that never show it.
        QVERIFY(part<QFrame>(w, "instructionsPanel")->isVisible());
        QVERIFY(!part<QFrame>(w, "seaPanel")->isVisible());
        QVERIFY(part<QFrame>(w, "questionPanel")->isVisible());
        QVERIFY(!part<QLineEdit>(w, "letterBox")->isEnabled());
        QVERIFY(!part<QTimer>(w, "opponentTimer")->isActive() && !part<QTimer>(w, "sharkTimer")->isActive());
        QVERIFY(!part<QLabel>(w, "answerHint")->isVisibleTo(w.get()) &&
                !part<QLabel>(w, "answerBubble")->isVisibleTo(w.get()));
        QVERIFY(!part<QLabel>(w, "questionPicture")->pixmap().isNull());
        // The race starts from the pictures as laid out.
        QCOMPARE(w->race().shark(), QRect(392, 5, 129, 72));
        QCOMPARE(w->race().blueSurfer(), part<QLabel>(w, "blueSurfer")->geometry());
        QCOMPARE(w->race().redSurfer(), part<QLabel>(w, "redSurfer")->geometry());
        // Picture 0 belongs to the instructions, before a question has been drawn; questions are
        // numbered 1 to 100. That makes 101 entries in questionPictures(), indexed directly by
        // picture number.
        QCOMPARE(w->race().picture(), 0);
        QCOMPARE(w->questionPictures().size(), 101);
        QVERIFY(sp.p.shown.isEmpty());  // every picture was found
    }

    void everyQuestionPictureShowsOneBlackPartOnAGreyCharacter() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        for (int n = 1; n <= 100; ++n) {
            // Converted to one known 32-bit format, so that the pixel tests below do not depend on
            // how each file stores its colours.
            const QImage img = w->questionPictures()[n].convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!img.isNull(), qPrintable(QString::number(n)));
            QCOMPARE(img.size(), QSize(60, 60));
            // Each pixel falls into at most one count, with colour tested first. Pure black has
            // grey value 0 and counts as black; a pixel of 192, 192, 192 counts as grey; white and
            // the in-between shades of smoothed edges count as neither, so black and grey need not
            // add up to 3600.
            int black = 0, grey = 0, coloured = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x) {
                    const QRgb c = img.pixel(x, y);
                    if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) ++coloured;
                    else if (qGray(c) < 40) ++black;
                    else if (qGray(c) > 180 && qGray(c) < 210) ++grey;
                }
            // Both the part and the rest of the character are plainly there, in greys only.
            QVERIFY2(black >= 20, qPrintable(QStringLiteral("picture %1: black %2").arg(n).arg(black)));
            // The lower limits are small beside the 3600 pixels of a picture, so a thin part
            // passes while a picture that lacks one of the two shades fails.
            QVERIFY2(grey >= 60, qPrintable(QStringLiteral("picture %1: grey %2").arg(n).arg(grey)));
            QCOMPARE(coloured, 0);
        }
    }

    // One row per level: the interval in milliseconds of the opponent's clock and of the shark's.
    // Both get shorter as the level rises.
    void goStartsTheRace_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("opponentMs");
        QTest::addColumn<int>("sharkMs");
        QTest::newRow("初學") << 0 << 500 << 600;
        QTest::newRow("中級") << 1 << 200 << 500;
        QTest::newRow("高手") << 2 << 100 << 300;
    }
    // The race's own state at the start (step, net count, hits, the pool) is tested without a
    // window; here, what the window shows of it and the clocks it runs.
    void goStartsTheRace() {
        QFETCH(int, level);
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        // The level is picked before the race begins, so the intervals read below are those
        // beginRace() ran the clocks with.
        chooseLevel(*w, level);
        w->beginRace();
        QVERIFY(part<QFrame>(w, "seaPanel")->isVisible());
        QVERIFY(!part<QFrame>(w, "instructionsPanel")->isVisible());
        QVERIFY(part<QLineEdit>(w, "letterBox")->isEnabled() && part<QToolButton>(w, "answerButton")->isEnabled() &&
                part<QToolButton>(w, "skipButton")->isEnabled());
        // The starting line differs slightly from the laid-out positions: the blue surfer begins
        // at x 434 instead of 430, the shark at (396, 0) instead of (392, 5). The red surfer
        // begins where it was laid out.
        QCOMPARE(part<QLabel>(w, "blueSurfer")->geometry(), QRect(434, 196, 91, 27));
        QCOMPARE(part<QLabel>(w, "redSurfer")->geometry(), QRect(430, 262, 95, 33));
        QCOMPARE(part<QLabel>(w, "shark")->geometry(), QRect(396, 0, 129, 72));
        QVERIFY(!part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        QVERIFY(part<QTimer>(w, "opponentTimer")->isActive() && part<QTimer>(w, "sharkTimer")->isActive());
        QTEST(part<QTimer>(w, "opponentTimer")->interval(), "opponentMs");
        QTEST(part<QTimer>(w, "sharkTimer")->interval(), "sharkMs");
        // The window must show what the race holds: the labels are copies of the race's
        // rectangles, and if the two drift apart the learner sees a different race from the one
        // being decided.
        QCOMPARE(part<QLabel>(w, "blueSurfer")->geometry(), w->race().blueSurfer());
        QCOMPARE(part<QLabel>(w, "shark")->geometry(), w->race().shark());
        QVERIFY(w->currentPicture() >= 1);
    }

    // The numbers follow from the step per right answer, starting at x 434. At the first two
    // levels the step is 10: 43 answers leave 434 - 430 = 4 and the 44th gives -6. At the highest
    // level it is 12: 36 answers leave 434 - 432 = 2 and the 37th gives -10.
    void rightAnswersWinOnTheNextTick_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("needed");
        QTest::addColumn<int>("leftBeforeLast");
        QTest::newRow("初學") << 0 << 44 << 4;
        QTest::newRow("中級") << 1 << 44 << 4;
        QTest::newRow("高手") << 2 << 37 << 2;
    }
    // Pins down who declares the win: the right answer only moves the surfer over the line at x 0,
    // and the opponent's next tick notices it. A tick before the last answer, with the surfer
    // still at 4 or 2, must end nothing.
    void rightAnswersWinOnTheNextTick() {
        QFETCH(int, level);
        QFETCH(int, needed);
        QFETCH(int, leftBeforeLast);
        ScopedPrompter sp;
        auto w = makeQuiz();
        chooseLevel(*w, level);
        w->beginRace();
        for (int i = 0; i < needed - 1; ++i) answerRight(*w);
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), leftBeforeLast);
        QCOMPARE(part<QLabel>(w, "speech")->text(), QStringLiteral("很好，請加油！"));
        w->moveOpponent();
        QVERIFY(endBoxes(sp.p).isEmpty());
        answerRight(*w);
        QVERIFY(part<QLabel>(w, "blueSurfer")->x() <= 0);
        QCOMPARE(w->race().hits(), needed);
        QVERIFY(endBoxes(sp.p).isEmpty());  // not before the tick
        w->moveOpponent();
        // The box was answered inside moveOpponent(), so by the time it returns the next game has
        // already been set up and the checks below see its starting state.
        QCOMPARE(endBoxes(sp.p), QStringList{kWin});
        QCOMPARE(sp.p.shown.last().buttons, Prompter::Buttons::Ok);
        // OK began a new game at the same level.
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 434);
        QCOMPARE(w->race().hits(), 0);
        QCOMPARE(w->levelIndex(), level);
        QVERIFY(part<QTimer>(w, "opponentTimer")->isActive() && part<QTimer>(w, "sharkTimer")->isActive());
    }

    // The red surfer moves one pixel per tick from x 430: after 429 ticks it is at 1, and the
    // 430th brings it to 0, which loses the game. At this level's 500 ms a real race would take
    // 215 seconds, hence the direct calls.
    void opponentArrivesAfter430Ticks() {
        ScopedProbe probe;
        auto w = makeQuiz();
        w->beginRace();
        // Starts as false, so the test also fails if no box opens. Both clocks must be off while
        // the box is up: a modal box runs an event loop, and clocks still running would go on
        // moving the pictures behind it.
        bool stoppedAtBox = false;
        probe.p.onMessage = [&] {
            stoppedAtBox = !part<QTimer>(w, "opponentTimer")->isActive() && !part<QTimer>(w, "sharkTimer")->isActive();
        };
        for (int i = 0; i < 429; ++i) w->moveOpponent();
        QCOMPARE(part<QLabel>(w, "redSurfer")->x(), 1);
        QVERIFY(endBoxes(probe.p).isEmpty());
        w->moveOpponent();
        QCOMPARE(endBoxes(probe.p), QStringList{kLoss});
        QVERIFY(stoppedAtBox);
        QCOMPARE(part<QLabel>(w, "redSurfer")->x(), 430);  // a new game
    }

    // Each shark tick moves it one pixel left and one down from (396, 0). After 124 ticks it is at
    // (272, 124) and its bottom edge, 124 + 72 = 196, is level with the top of the blue surfer;
    // one more tick takes it past that and the race is lost.
    void sharkCatchesTheRacerOnItsTick125() {
        ScopedProbe probe;
        auto w = makeQuiz();
        w->beginRace();
        // What the lambda sees when the box opens. It has to be captured there, since after
        // moveShark() returns the next game has put everything back. The starting values cannot
        // pass the checks below by themselves.
        QRect sharkAtBox;
        int redAtBox = -1;
        bool sharkInFront = false, stopped = false;
        probe.p.onMessage = [&] {
            sharkAtBox = part<QLabel>(w, "shark")->geometry();
            redAtBox = part<QLabel>(w, "redSurfer")->x();
            // Qt keeps sibling widgets in stacking order in children(): raise() moves a widget to
            // the end of the list, so a higher index is drawn in front.
            const QObjectList kids = part<QFrame>(w, "seaPanel")->children();
            sharkInFront = kids.indexOf(part<QLabel>(w, "shark")) > kids.indexOf(part<QLabel>(w, "blueSurfer"));
            stopped = !part<QTimer>(w, "opponentTimer")->isActive() && !part<QTimer>(w, "sharkTimer")->isActive();
        };
        for (int i = 0; i < 124; ++i) w->moveShark();
        QCOMPARE(part<QLabel>(w, "shark")->pos(), QPoint(272, 124));
        QVERIFY(endBoxes(probe.p).isEmpty());
        w->moveShark();
        QCOMPARE(endBoxes(probe.p), QStringList{kLoss});
        // The shark is placed on its catch instead of staying on its own path: x 434 is the blue
        // surfer's place, and y 166 is its top, 196, less 30.
        QCOMPARE(sharkAtBox, QRect(434, 166, 129, 72));  // on the racer, 30 px above its top
        QVERIFY(sharkInFront);
        // On a catch the red surfer is shown at the finish, x 0, although its own clock never
        // ticked in this test.
        QCOMPARE(redAtBox, 0);
        QVERIFY(stopped);
        QCOMPARE(part<QLabel>(w, "shark")->geometry(), QRect(396, 0, 129, 72));  // the next game
    }

    // Sets up both endings for one tick: the red surfer waits at x 1, one step from the finish,
    // while 44 right answers have put the blue surfer at -6. The loss takes precedence, and only
    // one box may open.
    void lossAndWinOnOneTickReportTheLoss() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->beginRace();
        for (int i = 0; i < 429; ++i) w->moveOpponent();
        for (int i = 0; i < 44; ++i) answerRight(*w);
        QVERIFY(part<QLabel>(w, "blueSurfer")->x() <= 0);
        QCOMPARE(part<QLabel>(w, "redSurfer")->x(), 1);
        w->moveOpponent();
        QCOMPARE(endBoxes(sp.p), QStringList{kLoss});
    }

    // At the first level the net falls with the 15th right answer. It stops the shark's clock, and
    // from then on skipped questions no longer bring the shark nearer either.
    void netStopsTheShark() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->beginRace();
        for (int i = 0; i < 14; ++i) answerRight(*w);
        QVERIFY(!part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        QVERIFY(part<QTimer>(w, "sharkTimer")->isActive());
        // One tick before the net falls moves the shark to (395, 1), so the position held below
        // differs from the starting one and a shark that was put back to its start would be
        // noticed.
        w->moveShark();
        answerRight(*w);  // the 15th
        QVERIFY(part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        QVERIFY(!part<QTimer>(w, "sharkTimer")->isActive());
        const QObjectList kids = part<QFrame>(w, "seaPanel")->children();
        QVERIFY(kids.indexOf(part<QuizShape>(w, "net")) > kids.indexOf(part<QLabel>(w, "shark")));  // drawn over the shark
        const QRect held = part<QLabel>(w, "shark")->geometry();
        QCOMPARE(held, QRect(395, 1, 129, 72));
        const int picture = w->currentPicture();
        w->skipQuestion();
        w->skipQuestion();
        QCOMPARE(part<QLabel>(w, "shark")->geometry(), held);
        // Skipping still draws new questions after the net has fallen. The comparison is sound
        // because a picture does not come back within the first hundred questions of a game.
        QVERIFY(w->currentPicture() != picture);
        // Fifteen right answers at 10 pixels each; the two skips neither add to the learner's
        // progress nor take from it.
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 434 - 150);
    }

    // Each skip moves the shark 2 pixels left and 2 down and makes it 4 wider and 2 higher. From
    // (396, 0) at 129 by 72 the first skip gives (394, 2) at 133 by 74, and the third (390, 6) at
    // 141 by 78.
    void skipsBringTheSharkCloserAndBigger() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->beginRace();
        const QRect expected[] = {{394, 2, 133, 74}, {392, 4, 137, 76}, {390, 6, 141, 78}};
        for (const QRect& r : expected) {
            w->skipQuestion();
            QCOMPARE(part<QLabel>(w, "shark")->geometry(), r);
        }
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 434);
        // A new game gives the shark back its design size.
        w->beginRace();
        QCOMPARE(part<QLabel>(w, "shark")->geometry(), QRect(396, 0, 129, 72));
    }

    // Which picture comes when (never twice in a game, the pool refilled after the hundredth) is
    // tested without a window; here, that the picture shown is always the one drawn.
    void theQuestionShownIsTheOneDrawn() {
        // Half the questions are answered and half skipped. The 51 right answers take the blue
        // surfer to 434 - 510 = -76, far over the line, yet the game goes on because only
        // moveOpponent() declares a win and it is not called here. A game ending midway would
        // reset the question count and break the loop's check.
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->beginRace();
        // Both sides are turned into images of the same format, since comparing images of
        // different formats would fail even where the picture is the same. The drawn side is also
        // cut to the 60 by 60 of the label.
        auto shown = [&] {
            return part<QLabel>(w, "questionPicture")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        };
        auto drawn = [&] {
            return w->questionPictures()[w->currentPicture()].copy(0, 0, 60, 60).convertToFormat(QImage::Format_RGB32);
        };
        for (int i = 1; i <= 101; ++i) {  // past the hundredth question of the game
            if (i % 2) answerRight(*w);
            else w->skipQuestion();
            // beginRace() drew question 1, so after i answers or skips the count is i + 1, ending
            // at 102.
            QCOMPARE(w->race().questionCount(), i + 1);
            QCOMPARE(shown(), drawn());
        }
        w->beginRace();
        QCOMPARE(w->race().questionCount(), 1);
        QCOMPARE(shown(), drawn());
    }

    // Columns are the keys typed one after another, then the expected content of the letter box
    // and the radical echoed beside it. The box accepts A to Y in either case and shows capitals;
    // Z, digits and signs leave it empty.
    void typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("radical");
        QTest::newRow("a") << "a" << "A" << "日";
        QTest::newRow("Y") << "Y" << "Y" << "卜";
        QTest::newRow("z") << "z" << "" << "";
        QTest::newRow("Z") << "Z" << "" << "";
        QTest::newRow("digit") << "7" << "" << "";
        QTest::newRow("blank") << " " << "" << "";
        QTest::newRow("punctuation") << ";" << "" << "";
        QTest::newRow("second letter replaces nothing") << "hq" << "H" << "竹";
        QTest::newRow("z after a") << "az" << "A" << "日";
        QTest::newRow("backspace") << "b\b" << "" << "";
        QTest::newRow("backspace then letter") << "b\bq" << "Q" << "手";
    }
    // Sends real key events, so the box's own filtering is what gets tested, unlike answerRight(),
    // which sets the text directly.
    void typing() {
        QFETCH(QString, keys);
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->beginRace();
        for (QChar c : keys) {
            // In the data a '\b' stands for the Backspace key and is sent as that key; other
            // characters are typed as they are.
            if (c == '\b') QTest::keyClick(part<QLineEdit>(w, "letterBox"), Qt::Key_Backspace);
            else QTest::keyClick(part<QLineEdit>(w, "letterBox"), c.toLatin1());
        }
        QTEST(part<QLineEdit>(w, "letterBox")->text(), "box");
        QTEST(part<QLabel>(w, "radicalEcho")->text(), "radical");
    }

    // Keys with modifiers and editing keys, sent as real key events into a box holding "A" with the
    // cursor before it: Delete edits, chords type nothing, Shift+letter types the letter. The box
    // takes one letter, so a key that types shows only once Delete has emptied it.
    void keysBesidesLetters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("radical");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "" << "";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << "" << "";
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "" << "";
        QTest::newRow("Meta+B") << int(Qt::Key_B) << int(Qt::MetaModifier) << "" << "";
        QTest::newRow("Shift+B") << int(Qt::Key_B) << int(Qt::ShiftModifier) << "B" << "月";
        QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << "";
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "" << "";
    }
    void keysBesidesLetters() {
        // The data holds key and modifiers as plain int, and they are cast back to Qt's types when
        // the events are sent.
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->beginRace();
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), 'a');
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), Qt::Key_Home);
        // In the Delete row the key under test has to empty the box itself. In the other rows the
        // box is emptied first, because a full box would refuse a letter anyway and a chord that
        // wrongly types would go unnoticed.
        if (key != Qt::Key_Delete) {
            QTest::keyClick(part<QLineEdit>(w, "letterBox"), Qt::Key_Delete);
            QCOMPARE(part<QLineEdit>(w, "letterBox")->text(), QString());
        }
        QTest::keyPress(part<QLineEdit>(w, "letterBox"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyRelease(part<QLineEdit>(w, "letterBox"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(part<QLineEdit>(w, "letterBox")->text(), "box");
        QTEST(part<QLabel>(w, "radicalEcho")->text(), "radical");
        QCOMPARE(w->race().questionCount(), 1);  // none of these checks the answer
    }

    // Walks through one question by keyboard: Enter on an empty box, Enter on a wrong letter, then
    // the right letter with the space bar. Enter and space both check the answer, and neither
    // leaves a character in the box.
    void enterChecksTheBox() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->beginRace();
        // Enter on an empty box is wrong, and the question stays.
        const int picture = w->currentPicture();
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), Qt::Key_Return);
        QCOMPARE(part<QLabel>(w, "speech")->text(), kWrong);
        QCOMPARE(w->currentPicture(), picture);
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 434);
        // A wrong letter, then the right one with the space bar.
        const char right = auxKeyLetter(picture);
        // Picks a letter that is sure to be wrong whichever question was drawn: B if the answer is
        // A, otherwise A.
        const char wrong = right == 'A' ? 'B' : 'A';
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), char(QChar::fromLatin1(wrong).toLower().toLatin1()));
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), Qt::Key_Return);
        QCOMPARE(part<QLabel>(w, "speech")->text(), kWrong);
        // The checked letter is left selected. The box takes only one letter, so without the
        // selection the learner would have to delete it before typing another.
        QCOMPARE(part<QLineEdit>(w, "letterBox")->selectedText(), QString(QChar::fromLatin1(wrong)));
        QCOMPARE(part<QLineEdit>(w, "letterBox")->text(), QString(QChar::fromLatin1(wrong)));  // Enter adds nothing
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), char(QChar::fromLatin1(right).toLower().toLatin1()));  // replaces the selection
        QCOMPARE(part<QLineEdit>(w, "letterBox")->text(), QString(QChar::fromLatin1(right)));
        // The expected radical comes from the answer key as Big5 bytes, so it is decoded before it
        // can be compared with the label's text.
        QCOMPARE(part<QLabel>(w, "radicalEcho")->text(), big5::decode(radicalOf(right)));
        QTest::keyClick(part<QLineEdit>(w, "letterBox"), Qt::Key_Space);
        QCOMPARE(part<QLabel>(w, "speech")->text(), QStringLiteral("很好，請加油！"));
        // One right answer moves the surfer 10 pixels from 434; the two wrong tries before it cost
        // nothing.
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 424);
        QCOMPARE(w->race().hits(), 1);
        QCOMPARE(w->race().questionCount(), 2);
        QCOMPARE(part<QLineEdit>(w, "letterBox")->selectedText(), part<QLineEdit>(w, "letterBox")->text());
    }

    // A Chinese input mode left on (the article window asks for one) must not get between the
    // learner's keys and the box: input methods are off for it, whatever the box's state.
    void letterBoxKeepsInputMethodsOff() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->activateWindow();
        // Asks the box the way Qt asks a widget about input methods, by a query event. This covers
        // the answer the widget really gives, besides the attribute checked in the loop.
        auto imEnabled = [&] {
            QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImHints);
            QApplication::sendEvent(part<QLineEdit>(w, "letterBox"), &q);
            return q.value(Qt::ImEnabled).toBool();
        };
        // Three states of the box in turn: disabled under the instructions, enabled in a running
        // game, and enabled again in the game that follows a loss. Switching the box on or off
        // must not bring input methods back.
        for (int step = 0; step < 3; ++step) {
            if (step == 1) w->beginRace();  // enabled and focused for the game
            if (step == 2)
                for (int i = 0; i < 125; ++i) w->moveShark();  // caught: a new game after the end message
            QVERIFY(!part<QLineEdit>(w, "letterBox")->testAttribute(Qt::WA_InputMethodEnabled));
            QVERIFY(!imEnabled());
            QVERIFY(part<QLineEdit>(w, "letterBox")->inputMethodHints() & Qt::ImhLatinOnly);
            QVERIFY(part<QLineEdit>(w, "letterBox")->inputMethodHints() & Qt::ImhNoPredictiveText);
        }
        // Window activation can arrive late from the window system, so the focus is polled for
        // rather than checked once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(part<QLineEdit>(w, "letterBox")));
        {
            // The question the toolkit puts to the focus object before handing keys to an input method.
            QInputMethodQueryEvent q(Qt::ImEnabled);
            QApplication::sendEvent(QGuiApplication::focusObject(), &q);
            QVERIFY(!q.value(Qt::ImEnabled).toBool());
        }
        // Text an input method commits all the same never holds Chinese and never grades.
        const int picture = w->currentPicture();
        const QString talk = part<QLabel>(w, "speech")->text();
        // Delivered straight to the box, as an input method that ignores the settings would do: a
        // radical, a radical with a space, a carriage return and the right letter itself. Even the
        // right letter must not score, since only a key press or checkAnswer() grades an answer.
        for (const QString& text : {QStringLiteral("日"), QStringLiteral("日 "), QStringLiteral("\r"),
                                    QString(QChar::fromLatin1(auxKeyLetter(picture)))}) {
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(part<QLineEdit>(w, "letterBox"), &e);
            const QString box = part<QLineEdit>(w, "letterBox")->text();
            QVERIFY2(box.isEmpty() || box.at(0).unicode() < 0x80, qPrintable(text));
            QCOMPARE(w->currentPicture(), picture);
            QCOMPARE(w->race().hits(), 0);
            QCOMPARE(part<QLabel>(w, "speech")->text(), talk);
            // Emptied after each text, because a letter left in the one-letter box would block the
            // next one and the check would prove nothing.
            part<QLineEdit>(w, "letterBox")->clear();
        }
    }

    // Committed text passes through the same filter as typed keys: a Chinese character is dropped,
    // while a small w arrives as W and its radical is echoed.
    void inputMethodTextIsFiltered() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->beginRace();
        QInputMethodEvent chinese;
        chinese.setCommitString(QStringLiteral("日"));
        QApplication::sendEvent(part<QLineEdit>(w, "letterBox"), &chinese);
        QCOMPARE(part<QLineEdit>(w, "letterBox")->text(), QString());
        QInputMethodEvent latin;
        latin.setCommitString(QStringLiteral("w"));
        QApplication::sendEvent(part<QLineEdit>(w, "letterBox"), &latin);
        QCOMPARE(part<QLineEdit>(w, "letterBox")->text(), QStringLiteral("W"));
        QCOMPARE(part<QLabel>(w, "radicalEcho")->text(), QStringLiteral("田"));
    }

    void hintShowsTheAnswerBesideTheShark() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->beginRace();
        // Ten ticks bring the shark to (386, 10), the numbers the positions below are built from.
        for (int i = 0; i < 10; ++i) w->moveShark();
        // Taken before the answer is shown, because the label is placed by the width it has at
        // that time and only then grows with the letter added to its text.
        const int before = part<QLabel>(w, "answerHint")->width();
        w->showAnswer();
        QCOMPARE(part<QLabel>(w, "answerHint")->text(), QStringLiteral("答案是") + w->race().answerLetter());
        // The label ends where the shark begins, going by its old width: x is 386 less that width,
        // and y is the shark's top, 10, plus its height, 72. The bubble behind it starts 7 pixels
        // further left and 20 higher.
        QCOMPARE(part<QLabel>(w, "answerHint")->pos(), QPoint(386 - before, 10 + 72));
        QCOMPARE(part<QLabel>(w, "answerBubble")->pos(), part<QLabel>(w, "answerHint")->pos() - QPoint(7, 20));
        QVERIFY(part<QLabel>(w, "answerHint")->isVisible() && part<QLabel>(w, "answerBubble")->isVisible());
        // Asked again, it is placed from the label's current (wider) width; it stays put as
        // the shark moves, and the next question hides it.
        const int now = part<QLabel>(w, "answerHint")->width();
        QVERIFY(now > before);
        w->showAnswer();
        QCOMPARE(part<QLabel>(w, "answerHint")->x(), 386 - now);
        w->moveShark();
        QCOMPARE(part<QLabel>(w, "answerHint")->x(), 386 - now);
        // Asking for the answer is not an answer: it scores nothing.
        QCOMPARE(w->race().hits(), 0);
        w->skipQuestion();
        QVERIFY(!part<QLabel>(w, "answerHint")->isVisible() && !part<QLabel>(w, "answerBubble")->isVisible());
    }

    // Follows the stacking order in the sea panel through a net, a hint and a loss. The order is
    // not fixed at the start: whatever has to be seen is raised when it appears, so an order left
    // by one game must not spoil the next.
    void hintStaysReadableOverTheNet() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->beginRace();
        for (int i = 0; i < 15; ++i) answerRight(*w);
        QVERIFY(part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        w->showAnswer();
        // The hatched net must not cover the answer the learner asked for.
        const QObjectList order = part<QFrame>(w, "seaPanel")->children();
        QVERIFY(order.indexOf(part<QLabel>(w, "answerBubble")) > order.indexOf(part<QuizShape>(w, "net")));
        QVERIFY(order.indexOf(part<QLabel>(w, "answerHint")) > order.indexOf(part<QLabel>(w, "answerBubble")));
        // After a loss the shark jumps in front; the next game's net still falls over it.
        w->beginRace();
        // The new game runs without a net, and 125 ticks bring the shark to its catch, which
        // raises it above the net. The loss then starts another game by itself, and the 15 right
        // answers below are given in that one.
        for (int i = 0; i < 125; ++i) w->moveShark();
        QCOMPARE(endBoxes(sp.p), QStringList{kLoss});
        const QObjectList atLoss = part<QFrame>(w, "seaPanel")->children();
        QVERIFY(atLoss.indexOf(part<QLabel>(w, "shark")) > atLoss.indexOf(part<QuizShape>(w, "net")));
        for (int i = 0; i < 15; ++i) answerRight(*w);
        const QObjectList after = part<QFrame>(w, "seaPanel")->children();
        QVERIFY(after.indexOf(part<QuizShape>(w, "net")) > after.indexOf(part<QLabel>(w, "shark")));
    }

    // A new level takes effect at once for the clocks and for the step, but it does not undo what
    // has happened: the surfer keeps its place, and a net that has fallen stays down with the
    // shark's clock off.
    void levelChangeMidGame() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->beginRace();
        for (int i = 0; i < 16; ++i) answerRight(*w);
        QVERIFY(part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 434 - 160);
        chooseLevel(*w, 2);
        QCOMPARE(part<QTimer>(w, "opponentTimer")->interval(), 100);
        QCOMPARE(part<QTimer>(w, "sharkTimer")->interval(), 300);
        QVERIFY(part<QTimer>(w, "opponentTimer")->isActive());
        QVERIFY(!part<QTimer>(w, "sharkTimer")->isActive());  // the fallen net stays
        QVERIFY(part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        answerRight(*w);
        // Sixteen answers at 10 pixels and one at the new level's 12 leave the surfer at 262.
        QCOMPARE(part<QLabel>(w, "blueSurfer")->x(), 434 - 160 - 12);
        QVERIFY(part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        // Back to 初學 before a net: the new count decides at the next right answer.
        w->beginRace();
        // beginRace() keeps the highest level chosen above, where 15 right answers are not yet
        // enough for a net.
        for (int i = 0; i < 15; ++i) answerRight(*w);
        QVERIFY(!part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        chooseLevel(*w, 0);
        QCOMPARE(part<QTimer>(w, "opponentTimer")->interval(), 500);
        QVERIFY(!part<QuizShape>(w, "net")->isVisibleTo(w.get()));
        answerRight(*w);  // 16 >= 15
        QVERIFY(part<QuizShape>(w, "net")->isVisibleTo(w.get()));
    }

    // Builds a copy of the picture folders with three files taken out and creates the quiz on it.
    // All three must be named in a single box, and the race must still be playable.
    void missingPicturesGiveOneBox() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString from = appDir();
        const QString to = dir.path() + '/';
        QDir().mkpath(to + "Resource/Words");
        QDir().mkpath(to + "Resource/Image");
        for (const QString& sub : {QStringLiteral("Resource/Words/"), QStringLiteral("Resource/Image/")})
            for (const QString& f : QDir(from + sub).entryList(QDir::Files)) QFile::copy(from + sub + f, to + sub + f);
        const QStringList gone = {"Resource/Words/W007.bmp", "Resource/Words/W100.bmp", "Resource/Image/QuizShark.png"};
        for (const QString& f : gone) QVERIFY(QFile::remove(to + f));
        // The copy is in force only while the quiz is built, which is when it loads its pictures.
        // Putting the folder back straight away keeps the later tests from running on a temporary
        // directory.
        setAppDir(to);
        ScopedPrompter sp;
        auto w = makeQuiz();
        setAppDir(from);
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].icon, Prompter::Icon::Error);
        for (const QString& f : gone) QVERIFY2(sp.p.shown[0].text.contains(f), qPrintable(f));
        QVERIFY(!sp.p.shown[0].text.contains("W008.bmp"));
        // The game runs; a missing picture shows a card, never a stale or empty picture.
        w->show();
        w->beginRace();
        QVERIFY(w->questionPictures()[7].isNull() && w->questionPictures()[100].isNull());
        bool sawMissing = false;
        // A game draws each of its 100 pictures once before any returns, so a hundred questions
        // are sure to include 7 and 100, and sawMissing does not depend on luck.
        for (int i = 0; i < 100; ++i) {
            QVERIFY(!part<QLabel>(w, "questionPicture")->pixmap().isNull());
            if (w->currentPicture() == 7 || w->currentPicture() == 100) {
                sawMissing = true;
                // The answer comes from the key, not from the picture file, so a question whose
                // picture is missing can still be answered.
                QCOMPARE(w->race().answerLetter(), QString(QChar::fromLatin1(auxKeyLetter(w->currentPicture()))));
            }
            w->skipQuestion();
        }
        QVERIFY(sawMissing);
        QCOMPARE(sp.p.shown.size(), 1);  // nothing more was reported
    }

    // Without the pictures of its tools the quiz shows each button's caption, whole and broken
    // to fit where it is long, as the classroom does; the lost Resource folder is one line.
    void toolsWithoutPicturesShowTheirCaptions() {
        QTemporaryDir empty;
        const QString from = appDir();
        setAppDir(empty.path() + '/');
        forgetReportedMissing();
        ScopedPrompter sp;
        auto w = makeQuiz();
        setAppDir(from);
        QCOMPARE(sp.p.shown.size(), 1);
        // One line break means two lines: the heading and a single entry for the whole folder,
        // instead of one entry for each file in it.
        QCOMPARE(sp.p.shown[0].text.count('\n'), 1);
        QVERIFY(sp.p.shown[0].text.endsWith(empty.path() + "/Resource/（整個資料夾都找不到）"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (const char* name : {"goButton", "answerButton", "closeButton", "skipButton", "notesButton"}) {
            auto* b = w->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(b->icon().isNull());
            // text() returns a copy, so removing the line breaks does not touch the button. What
            // remains must equal the tool tip, which shows that the caption was broken into lines
            // but not shortened.
            QCOMPARE(b->text().remove('\n'), b->toolTip());
            const QStringList lines = b->text().split('\n');
            for (const QString& l : lines)
                QVERIFY2(b->fontMetrics().horizontalAdvance(l) <= b->width() - 6, qPrintable(l));
            // The lines together must fit the button's height with 4 pixels to spare, as each line
            // fits the width with 6 to spare.
            QVERIFY2(lines.size() * b->fontMetrics().height() <= b->height() - 4, name);
            // Something is drawn on the button: its caption.
            const QImage shot = b->grab().toImage();
            // Takes one pixel near the top edge, in the middle, as the background. Pixels whose
            // grey value differs from it by more than 40 count as ink, and more than 30 of them
            // are needed, so an empty button fails.
            const int ground = qGray(shot.pixel(shot.width() / 2, 3));
            int ink = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) ink += std::abs(qGray(shot.pixel(x, y)) - ground) > 40;
            QVERIFY2(ink > 30, name);
        }
        // The notes button has the longest caption of the five, so here at least one line break is
        // expected.
        QVERIFY(w->findChild<QToolButton*>("notesButton")->text().contains('\n'));
    }

    void notesAndClose() {
        ScopedPrompter sp;
        // Made with plain new and not through makeQuiz(), since here the window has to delete
        // itself on closing. The QPointer turns null when that happens and so shows it.
        QPointer<ShapeQuiz> w = new ShapeQuiz(nullptr, *help);
        w->show();
        w->showNotes();
        QVERIFY(sp.p.shown.isEmpty());
        QCOMPARE(help->currentTopic(), anchorOf(HelpTopic::Notes));
        QVERIFY(help->isVisible());
        // Modal to the classroom only: the notes, a window of their own, can be read and scrolled.
        QCOMPARE(w->windowModality(), Qt::WindowModal);
        QVERIFY(help->parentWidget() == nullptr);
        help->hide();
        w->beginRace();
        w->closeWindow();
        // Closing gives up the pictures and stops the clocks at once, while the object itself
        // still exists; its deletion is only queued.
        QVERIFY(w->questionPictures().isEmpty());
        QVERIFY(!part<QTimer>(w, "opponentTimer")->isActive() && !part<QTimer>(w, "sharkTimer")->isActive());
        // A deferred delete normally waits until control returns to the event loop, which does not
        // happen inside this test, so these events are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots of the
// class. Because the class is declared in a source file and not in a header, the moc output has to
// be included after it.
QTEST_MAIN(TestQuiz)
#include "test_quiz.moc"
