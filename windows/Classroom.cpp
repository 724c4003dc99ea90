// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom: its creation and closing, the exercise it runs, the answers and their grading,
// and the other windows it opens.
#include "windows/Classroom.h"
#include "windows/SpacedLabel.h"

#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/ExerciseLists.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "core/TimeRules.h"
#include "data/Lists.h"
#include "windows/AboutBox.h"
#include "windows/ClassroomCompanions.h"
#include "windows/ClassroomScene.h"
#include "windows/ArticleWindow.h"
#include "windows/FlowChart.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/KeyLetterBox.h"
#include "windows/LookupWindow.h"
#include "windows/Manual.h"
#include "windows/OnDemand.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/Placement.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/ShapeQuiz.h"
#include "windows/WindowParts.h"
#include "history/History.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <utility>

Classroom::Classroom(ClassroomCompanions& companions, QWidget* parent)
    : QMainWindow(parent), companions_(companions) {
    // Its fixed size waits for the menu bar, whose height the desktop's style decides.
    setUpWindow(this, {.name = "classroom",
                       .title = QStringLiteral("雲杉軟體 - 星橋字塾"),
                       .frame = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint});
    setFont(Faces::system(13));
    {
        QStringList none;
        const QPixmap icon = loadPixmap(QStringLiteral("Resource/Image/AppIcon.png"), &none);
        if (!icon.isNull()) setWindowIcon(icon);
    }
    buildMenus();
    buildWindow();
    connectSession();
    // 答案提示 and 輔助字形 hand the keyboard back to the classroom as they open, so their own
    // Escape is never reached: the classroom's puts them away.
    auto* putAway = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    putAway->setObjectName(QStringLiteral("putAwayKey"));
    connect(putAway, &QShortcut::activated, this, &Classroom::putAwayFloatingWindows);
    setFixedSize(632, 434 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setUp();
    useLearnerData();
    useTeacherLists();
}

Classroom::~Classroom() = default;

// --- creation, show, close ---------------------------------------------------------------------

void Classroom::setUp() {
    RandomSource::shared().seedFromClock();
    timeLeftCaption->hide();
    showLines(ExerciseSession::greeting());
    questionChar->hide();
    openLadybird->hide();
    pauseTimer->stop();
    hintButton->setEnabled(false);
    giveUpButton->setEnabled(false);
    answerBox->setEnabled(false);
    radicalEcho->clear();
    scene_->start(&missingPictures_);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (!musicAction->isChecked()) return;
        if (s == Qt::ApplicationActive)
            scene_->playMusic();
        else
            scene_->stopMusic();
    });
    // The application title: boxes are captioned with appTitle(); the task bar shows the caption.
    QCoreApplication::setApplicationName(appTitle());
    // Every unreadable picture in one box, and the music if it is missing or damaged too; the
    // classroom works on without them.
    scene_->checkMusic(&missingPictures_);
    reportMissing(this, missingPictures_);
}

// Asked when first shown, so a documents folder the desktop made at log-in is found.
void Classroom::proposeSaveFolder() { companions_.recordWindow().setSaveDir(documentsFolder()); }

void Classroom::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        proposeSaveFolder();
    }
    scene_->resumeAnimations();
}

void Classroom::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    scene_->pauseAnimations();
}

void Classroom::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
    if (isMinimized())
        scene_->pauseAnimations();
    else if (wasMinimized)
        scene_->resumeAnimations();
}

void Classroom::shutDown() {
    scene_->shutDown();
    // Closing the classroom ends the program: no other window may keep it alive.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->hide();
}

void Classroom::closeEvent(QCloseEvent* e) {
    shutDown();
    QMainWindow::closeEvent(e);
}

void Classroom::askToLeave() {
    if (askOkCancel(this, QStringLiteral("老師再見"), QStringLiteral("下課回家嗎？"))) {
        scene_->stopMusic();
        close();
    } else {
        focusAnswer();
    }
}

// --- clock, options, music, help -----------------------------------------------------------

void Classroom::setKeyLettersShown(bool shown) {
    markOption(showKeysAction, shown);
    QPalette pal = answerBox->palette();
    pal.setColor(QPalette::Text, shown ? palette().color(QPalette::Text) : QColor(Qt::white));
    answerBox->setPalette(pal);
    remember("view/keys", shown);
    focusAnswer();
}

void Classroom::setRadicalsShown(bool shown) {
    markOption(showRadicalsAction, shown);
    radicalsCaption->setVisible(shown);
    radicalEcho->setVisible(shown);
    remember("view/radicals", shown);
    focusAnswer();
}

void Classroom::setClockShown(bool shown) {
    markOption(showClockAction, shown);
    scene_->setClockShown(shown);
    remember("view/clock", shown);
    focusAnswer();
}

void Classroom::setMusic(bool on) {
    markOption(musicAction, on);
    if (on)
        scene_->playMusic();
    else
        scene_->stopMusic();
    remember("sound/music", on);
    focusAnswer();
}

void Classroom::markOption(QAction* option, bool on) {
    // A setter called directly, not from the menu: the item's mark follows without asking again.
    const QSignalBlocker quiet(option);
    option->setChecked(on);
}

void Classroom::showHelpContents() {
    companions_.helpWindow().showTopic(HelpTopic::Contents, this);
    focusAnswer();
}

void Classroom::showNotes() {
    companions_.helpWindow().showTopic(HelpTopic::Notes, this);
    focusAnswer();
}

// --- other windows --------------------------------------------------------------------------

void Classroom::openManual() {
    openOnDemand<Manual>(this, companions_.helpWindow());
    focusAnswer();
}

void Classroom::openFlowChart() {
    openOnDemand<FlowChart>(this);
    focusAnswer();
}

void Classroom::openFlowChartAt(int example) {
    QPointer<FlowChart> chart = new FlowChart(this);
    chart->showExample(example);
    prompter().exec(chart.data());
    if (chart) delete chart.data();
    focusAnswer();
}

void Classroom::openLookup() {
    companions_.lookupWindow().showFor();
    focusAnswer();
}

void Classroom::lookUpQuestion() {
    if (questionChar->text().isEmpty() || !questionChar->isVisible()) return openLookup();
    companions_.lookupWindow().showFor(questionChar->text());
    focusAnswer();
}

void Classroom::noteLookedUp(const QStringList& characters) {
    lookupWindowShown_ = qobject_cast<QWidget*>(sender());
    lookupChars_ = characters;
    // Only while a question waits for its answer: in the pause it is already answered.
    if (!answerBox->isEnabled() || questionChar->isHidden()) return;
    const QString asked = session_.questionChar();
    if (!asked.isEmpty() && characters.contains(asked)) session_.noteLookup();
}

bool Classroom::chooseExercise(Selector which, int entry) {
    QComboBox* box = selectorBox(which);
    if (entry < 0 || entry >= box->count()) return false;
    box->setCurrentIndex(entry);
    if (!chooseList(which)) return false;
    openChosenExercise(which);
    return true;
}

QComboBox* Classroom::selectorBox(Selector which) const {
    return which == Selector::Basic ? basicSelector : advancedSelector;
}

void Classroom::openAbout() { openOnDemand<AboutBox>(this); }
// Back from the quiz or a passage, the keys go to the answer box, not to the button that opened it.
void Classroom::openShapeQuiz() {
    openOnDemand<ShapeQuiz>(this, companions_.helpWindow(), companions_.history(), companions_.settings());
    focusAnswer();
}
void Classroom::openArticleWindow() {
    openOnDemand<ArticleWindow>(this, companions_.articleTime(), companions_.typingReport(), companions_.history(),
                                companions_.settings());
    focusAnswer();
}

void Classroom::showShapeChart() {
    ShapeChart& chart = companions_.shapeChart();
    openCentred(&chart, this);
    chart.show();
    chart.raise();
    activateWindow();
    focusAnswer();
}

void Classroom::showHintWindow() {
    HintWindow& hint = companions_.hintWindow();
    openAtOffset(&hint, this, kHintWindowOffset);
    hint.show();
    hint.raise();
    activateWindow();
    focusAnswer();
}

void Classroom::putAwayFloatingWindows() {
    // Only the windows: where the keyboard is stays as it is.
    for (QWidget* w : {static_cast<QWidget*>(&companions_.hintWindow()), static_cast<QWidget*>(&companions_.shapeChart())})
        if (w->isVisible()) w->close();
}

void Classroom::focusAnswer() {
    if (answerBox->isEnabled()) answerBox->setFocus();
}

// --- question flow ----------------------------------------------------------------------------

void Classroom::connectSession() {
    // The session decides; the classroom keeps the record window, the timers and the sheet in step.
    connect(&session_, &ExerciseSession::missedItem, this, [this](const ExItem& item) {
        companions_.exerciseLists().addMissed(item);
    });
    connect(&session_, &ExerciseSession::listFinished, this, [this] {
        if (askYesNo(this, QStringLiteral("你已完成了這個練習"), QStringLiteral("想看看成績單嗎？"))) showScoreSheet();
    });
    connect(&session_, &ExerciseSession::timeUp, this, [this] {
        timeLeft->setText(QStringLiteral("時間夠了"));
        showScoreSheet();
    });
    // Every new limit starts the timer over: its first tick comes a whole second later.
    connect(&session_, &ExerciseSession::countdownStarted, countdownTimer, qOverload<>(&QTimer::start));
    connect(&session_, &ExerciseSession::countdownStopped, countdownTimer, &QTimer::stop);
    connect(&session_, &ExerciseSession::randomModeChanged, randomModeAction, &QAction::setChecked);
}

void Classroom::showQuestionChar() {
    const QString asked = session_.questionChar();
    questionChar->setText(asked);
    // A question whose code 查碼 has on show already is asked with a hint.
    if (!asked.isEmpty() && lookupWindowShown_ && lookupWindowShown_->isVisible() && lookupChars_.contains(asked))
        session_.noteLookup();
}

void Classroom::showFirstLine(const QString& text) {
    firstMessage->setText(text);
    layOutBubble();
}

// The two messages stand as one block in the middle of the bubble, the first above the second,
// with a fifth of an em between lines, less when many lines must share the bubble; a block taller
// than the bubble grows upwards, over the scene, rather than hide a line.
void Classroom::layOutBubble() {
    constexpr int kTop = 290, kBottom = 374, kLeft = 272, kWidth = 153;  // inside the bubble's curve
    const int px = firstMessage->font().pixelSize();
    const int first = qMax(1, firstMessage->lineCount());
    const int second = secondMessage->text().isEmpty() ? 0 : qMax(1, secondMessage->lineCount());
    const int lines = first + second;
    const int step = qBound(px + 1, (kBottom - kTop) / lines, px * 6 / 5);
    const int gap = (second > 0 && lines * step + step / 2 <= kBottom - kTop) ? step / 2 : 0;
    const int height = lines * step + gap;
    const int top = height <= kBottom - kTop ? (kTop + kBottom - height) / 2 : kBottom - height;
    firstMessage->setLineStep(step);
    secondMessage->setLineStep(step);
    firstMessage->setGeometry(kLeft, top, kWidth, first * step);
    secondMessage->setGeometry(kLeft, top + first * step + gap, kWidth, qMax(second, 1) * step);
}

void Classroom::showExerciseName(const QString& name) {
    exerciseName->setText(name);
    // A long name moves left, towards the title picture, rather than run into the question number.
    // When even that is not enough (a question number of many digits), it takes a smaller face.
    const QWidget* leftOf = historyState && !historyState->isHidden() ? static_cast<QWidget*>(historyState) : titlePicture;
    const int left = leftOf->geometry().right() + 4;
    const int room = questionNumber->x() - 4 - left;
    int px = 16;
    exerciseName->setFont(Faces::latin(px));
    exerciseName->adjustSize();
    while (exerciseName->width() > room && px > 11) {
        exerciseName->setFont(Faces::latin(--px));
        exerciseName->adjustSize();
    }
    const int x = qMin(216, questionNumber->x() - 4 - exerciseName->width());
    exerciseName->move(qMax(left, x), 8 + (16 - px) / 2);
}

void Classroom::showQuestionNumber(int n) {
    questionNumber->setText(QStringLiteral("第%1題").arg(n));
    questionNumber->adjustSize();
    // Its place unless a long number needs more room: then it grows leftwards, clear of the clock,
    // and the exercise name makes way.
    questionNumber->move(qMin(359, clockHeader->x() - 4 - questionNumber->width()), 9);
    questionNumber->show();
    showExerciseName(exerciseName->text());
}

void Classroom::showLines(const ExerciseSession::Lines& lines) {
    firstMessage->setText(lines.first);
    secondMessage->setText(lines.second);
    layOutBubble();
}

void Classroom::tellLearner(bool error, const QString& text) {
    if (!isVisible()) {
        heldBoxes_.append({error, text});
        return;
    }
    if (error) errorBox(this, text);
    else warningBox(this, text);
}

void Classroom::showHeldBoxes() {
    for (const auto& [error, text] : std::exchange(heldBoxes_, {})) tellLearner(error, text);
}

bool Classroom::chooseList(Selector which) {
    QComboBox* box = selectorBox(which);
    int& lastIndex = which == Selector::Basic ? lastBasicIndex_ : lastAdvancedIndex_;
    const int index = box->currentIndex();
    const bool weak = isWeakChoice(which, index);
    const int teacher = teacherChoice(which, index);
    const int n = weak ? exercise_id::kWeak : teacher ? teacher : listFor(which, index);
    if (index < 0 || n == 0) return false;
    auto undo = [&] { box->setCurrentIndex(lastIndex); };
    if (weak && !buildWeakList()) {
        undo();
        return false;
    }
    ExerciseLists& lists = companions_.exerciseLists();
    ExList& chosen = weak ? lists.weak() : teacher ? lists.teacherLists().find(teacher)->items : lists.list(n);
    if (n == exercise_id::kEndless && chosen.count() == 0) {
        const QString path = ::appDir() + QStringLiteral("Resource/Data/exall.dta");
        QString error, cut;
        if (!loadItemsFile(path, chosen, &error, &cut)) {
            tellLearner(true, error);
            undo();
            return false;
        }
        if (!cut.isEmpty()) tellLearner(false, cut);
        if (chosen.count() == 0) {
            // Nothing to ask: keep the exercise in force rather than open an empty one.
            tellLearner(false, QStringLiteral("檔案 %1 沒有任何練習題目！").arg(QDir::toNativeSeparators(path)));
            undo();
            return false;
        }
    }
    const ExerciseSession::Step step = session_.chooseList(&chosen, n);
    if (step.kind == ExerciseSession::Step::AtRandom) {
        questionNumber->clear();
        questionNumber->hide();
    } else {
        showQuestionNumber(step.number);
    }
    showQuestionChar();
    lastIndex = index;
    return true;
}

void Classroom::openChosenExercise(Selector which) {
    const QString name = selectorBox(which)->currentText();
    remember("exercise/last", name);
    answerBox->setEnabled(true);
    beginExercise(name);
    hintButton->setEnabled(true);
    giveUpButton->setEnabled(true);
    answerBox->setFocus();
}

void Classroom::beginExercise(const QString& name) {
    showExerciseName(name);
    // The list read from exall.dta can never be finished: it is asked at random.
    const ExerciseSession::Lines opening = session_.beginExercise(companions_.exerciseLists().isEndless(session_.activeList()));
    timePanel->hide();
    showLines(opening);
    answerBox->clear();
    radicalEcho->clear();
    openLadybird->show();
    questionChar->show();
}

void Classroom::endPause() {
    pauseTimer->stop();
    openLadybird->show();
    questionChar->show();
    nextQuestion();
}

void Classroom::nextQuestion() {
    const ExerciseSession::Step step = session_.nextQuestion();
    showQuestionChar();
    answerBox->clear();
    switch (step.kind) {
    case ExerciseSession::Step::AtRandom:
        questionNumber->clear();
        questionNumber->hide();
        break;
    case ExerciseSession::Step::InOrder:
        showQuestionNumber(step.number);
        answerBox->setFocus();
        break;
    case ExerciseSession::Step::Restarted:
        showQuestionNumber(step.number);
        answerBox->setFocus();
        timeLeft->setText(QStringLiteral("停止計時"));
        break;
    }
}

void Classroom::setRandomMode(bool on) {
    markOption(randomModeAction, on);
    session_.setRandomMode(on);
    // The opening line said the questions came at random: it no longer holds.
    if (!on && firstMessage->text().startsWith(QStringLiteral("你已設定隨機出題")))
        showFirstLine(QStringLiteral("這個練習有%1題，").arg(session_.currentList().count()));
    remember("view/random", on);
    focusAnswer();
}

// --- answer entry and grading ------------------------------------------------------------------

bool Classroom::eventFilter(QObject* watched, QEvent* event) {
    // A turn of the mouse wheel over a selector must not change the exercise: that would reset
    // the counters and end a time limit without a word. Only a click and a choice do.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched)) return true;
    // Characters missed in this run already offer their practice when the list drops, or when the
    // selector is reached from the keyboard (its arrows choose without dropping the list).
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) && watched == advancedSelector)
        refreshWeakChoice();
    if (watched == questionChar && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lookUpQuestion();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Classroom::echoRadicals() {
    radicalEcho->setText(big5::decode(lettersToRadicals(big5::encode(answerBox->text()))));
}

void Classroom::grade() {
    const ExerciseSession::Grade g = session_.grade(answerBox->text());
    showLines(g.lines);
    if (!g.right) {
        answerBox->selectAll();
        return;
    }
    radicalEcho->clear();
    answerBox->clear();
    questionChar->hide();
    openLadybird->hide();
    pauseTimer->start();
}

// --- hints and giving up --------------------------------------------------------------------

void Classroom::giveUp() {
    if (!answerBox->isEnabled()) return;
    showLines(session_.giveUp());
    questionChar->hide();
    openLadybird->hide();
    if (!pauseTimer->isActive()) pauseTimer->start();
    answerBox->setFocus();
}

// --- time limit and score sheet -----------------------------------------------------------------

void Classroom::setTimeLimit() {
    const std::optional<QString> answer =
        prompter().getText(this, QStringLiteral("請輸入測驗時限"),
                           QStringLiteral("你需要多少分鐘？  輸入０可終止計時！"), proposedTimeLimit());
    const bool ok = answer.has_value();
    const TimeLimitEntry entry = readTimeLimit(ok ? *answer : QStringLiteral("0"), ok);
    for (const QString& w : entry.warnings) warningBox(this, w);
    if (entry.action != TimeLimitEntry::Nothing) remember("exercise/timeLimit", entry.minutes);
    if (entry.action == TimeLimitEntry::Start) {
        session_.startTimeLimit(entry.minutes);
        timeLeftCaption->show();
        timeLeft->clear();
        timeLeft->show();
    } else if (entry.action == TimeLimitEntry::Stop) {
        session_.stopTimeLimit();
        timeLeftCaption->hide();
        timeLeft->hide();
    }
    timePanel->setVisible(countdownTimer->isActive());
    focusAnswer();
}

void Classroom::tickCountdown() {
    // At the time-up the session has already said so, and the sheet has been shown.
    const QString left = session_.tick();
    if (!left.isNull()) timeLeft->setText(left);
}

void Classroom::showScoreSheet() {
    const ExerciseSession::ScoreFigures figures = session_.score();
    if (!figures.any) {
        infoBox(this, QStringLiteral("沒有成績可以公佈！"));
        focusAnswer();
        return;
    }
    if (History* history = companions_.history()) history->recordScoreSheet(scoreSheetOf(session_));
    ScoreSheet& sheet = companions_.scoreSheet();
    sheet.showFigures(figures);
    // Looking at the sheet ends the countdown for good.
    session_.stopCountdown();
    openCentred(&sheet, this);
    prompter().exec(&sheet);
    focusAnswer();
}

// --- the record and its review --------------------------------------------------------------

void Classroom::startReview() {
    const auto step = session_.startReview(&companions_.exerciseLists().reviewList());
    if (!step) {
        warningBox(this, QStringLiteral("沒有錯字記錄！"));
        return;
    }
    if (step->kind == ExerciseSession::Step::AtRandom)
        questionNumber->clear();
    else
        showQuestionNumber(step->number);  // random mode may have hidden it
    showQuestionChar();
    beginExercise(reviewButton->text());
}

void Classroom::viewRecord() {
    openAtOffset(&companions_.recordWindow(), this, kRecordWindowOffset);
    prompter().exec(&companions_.recordWindow());
}

void Classroom::clearRecord() {
    companions_.exerciseLists().clearRecord();
    returnToFirstExercise();
}

void Classroom::returnToFirstExercise() {
    session_.returnTo(&companions_.exerciseLists().first(), exercise_id::kBasicShapes);
    showQuestionChar();
    {
        // Chosen by the program: no handler of the selectors runs.
        const QSignalBlocker b1(advancedSelector), b2(basicSelector);
        advancedSelector->setCurrentIndex(0);
        basicSelector->setCurrentIndex(0);
    }
    lastAdvancedIndex_ = lastBasicIndex_ = 0;
    showExerciseName(basicSelector->itemText(0));
    showQuestionNumber(1);
}
