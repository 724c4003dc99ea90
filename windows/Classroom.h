// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom: it shows the code-taking exercise that its session runs (choice, questions,
// answers, hints, time limit, score) and holds the menus and the toolbar; its scene (the bee, the
// book, the clock and the music) is a ClassroomScene.
#include "core/ExList.h"
#include "core/ExerciseSession.h"
#include "core/Selector.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>

class ClassroomCompanions;
class ClassroomScene;
class KeyLetterBox;
class SpacedLabel;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTextLayout;
class QTimer;
class QToolBar;
class QToolButton;

// Controls and state are private; every control carries its member's name as objectName.
class Classroom : public QMainWindow {
    Q_OBJECT
public:
    explicit Classroom(ClassroomCompanions& companions, QWidget* parent = nullptr);
    ~Classroom() override;

    // The largest pictures the classroom shows from the start, most of the decoding its building
    // waits for: start-up decodes them ahead, beside the splash (decodeAhead()).
    static QStringList largestPictures();

    // The exercise's state and rules; the classroom shows what it says.
    ExerciseSession& session() { return session_; }
    const ExerciseSession& session() const { return session_; }

    // The options of the menus; each menu item's mark follows. Music on or off; the typed letters
    // shown (else drawn white on white); the radicals shown; the clock shown; questions at random.
    void setMusic(bool on);
    void setKeyLettersShown(bool shown);
    void setRadicalsShown(bool shown);
    void setClockShown(bool shown);
    void setRandomMode(bool on);

    // Commands of the menus and the toolbar that tests give directly.
    void setTimeLimit();
    void giveUp();
    void showScoreSheet();
    void startReview();
    void viewRecord();
    void showHintWindow();
    void showShapeChart();
    // Escape in the classroom: 答案提示 and 輔助字形 put away when they are open.
    void putAwayFloatingWindows();
    // The learner's own data: the progress window, the history switch, where it lives, clearing
    // it (after a question that names what goes), the CSV export.
    void openProgress();
    // 教師檢視, beside the classroom.
    void openTeacherView();
    void setHistoryRecording(bool on);
    void showHistoryPlace();
    void clearHistory();
    void exportHistory();
    // The history's fault, once per run, over the classroom; nothing when there is none.
    void reportHistoryFault();
    // Boxes about the exercise file raised while the classroom was built but not yet shown (the
    // remembered exercise chosen behind the splash), shown now over the classroom.
    void showHeldBoxes();
    // The history's state in the status strip: nothing while it records, else a short word whose
    // tip (and click) gives the whole warning. Never a box of its own mid-lesson.
    void showHistoryState();
    // The weak-character choice at the end of the advanced selector, while the history holds misses.
    void refreshWeakChoice();
    // The view and sound options and the last exercise as remembered; nothing on a first run.
    void restoreSettings();
    // 查碼: the lookup window, from the menu (with what it showed last) or for the question
    // character; the answer box keeps the classroom's focus.
    void openLookup();
    void lookUpQuestion();
    // 查碼 shows the codes of `characters`: when the question being asked is one, it counts as a
    // hint for it.
    void noteLookedUp(const QStringList& characters);
    // Chooses entry `entry` of a selector and begins that exercise, as a choice in the selector
    // does; false when it could not be chosen.
    bool chooseExercise(Selector which, int entry);
    // The flow chart, opened at its worked example (1..10).
    void openFlowChartAt(int example);


    // 老師的練習: the teacher's lists as the last group of the advanced selector (absent while
    // there are none), shown again after the lists changed; where imported lists are kept (none:
    // the import is off); the import itself, through a file dialog.
    void showTeacherLists();
    void setListImportFolder(const QString& folder);
    void importTeacherList();

    // What the timers call: the countdown and the pause's end.
    void tickCountdown();
    void endPause();

    // The question flow.
    void nextQuestion();
    // Back on the first question of the first exercise (after the record was cleared).
    void returnToFirstExercise();
    // Shows "第n題" in the status bar (also when random mode had hidden it), whole and clear of
    // the clock and the exercise name however many digits n has.
    void showQuestionNumber(int n);


protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An error (else a warning) box over the classroom, or kept for showHeldBoxes() while it is
    // not on the screen yet.
    void tellLearner(bool error, const QString& text);
    QList<std::pair<bool, QString>> heldBoxes_;
    // The window is built area by area, in this order: later areas lie over earlier ones.
    void buildWindow();
    void buildMenus();
    void buildScene();
    void buildMessageBubble();
    void buildAnswerPanel();
    void buildTimePanel();
    void buildSelectorRow();
    void buildToolBar();
    void buildStatusBar();
    void buildTimers();
    QToolButton* toolButton(const char* name, const QString& caption, int image);

    // Creation and closing.
    void setUp();
    void proposeSaveFolder();
    void shutDown();
    void askToLeave();

    // The other commands of the menus, the toolbar and the exercise bar.
    void showHelpContents();
    void showNotes();
    void openManual();
    void openFlowChart();
    void openAbout();
    void openShapeQuiz();
    void openArticleWindow();
    void clearRecord();

    // Choosing an exercise: the list behind the entry a selector shows (false when the choice
    // could not be made; the selector goes back to its last entry), then the exercise begins.
    QComboBox* selectorBox(Selector which) const;
    bool chooseList(Selector which);
    void openChosenExercise(Selector which);
    void beginExercise(const QString& name);
    // The exercise name in the status bar, placed clear of the question number.
    void showExerciseName(const QString& name);

    // The answer box: its letters as radicals, and grading what it holds.
    void echoRadicals();
    void grade();

    void focusAnswer();
    void markOption(QAction* option, bool on);
    void useLearnerData();
    void useTeacherLists();
    bool isWeakChoice(Selector which, int index) const;
    // The exercise number of a teacher's list an entry stands for, else 0.
    int teacherChoice(Selector which, int index) const;
    // Where the teacher's group begins in the advanced selector (its count when there is none).
    int teacherGroupStart() const;
    // The teacher's lists' titles by exercise number, for the progress window.
    QHash<int, QString> teacherListTitles();
    bool buildWeakList();
    QString historyLossText();
    void remember(const char* key, const QVariant& value);
    QString proposedTimeLimit() const;
    void showQuestionChar();
    void connectSession();
    void showLines(const ExerciseSession::Lines& lines);
    void showFirstLine(const QString& text);
    void layOutBubble();

    // --- controls (objectName = member name) ---
    QWidget* client;
    QFrame* exerciseBar;
    QPushButton* shapeQuizButton;
    SpacedLabel* basicCaption;
    QComboBox* basicSelector;
    SpacedLabel* advancedCaption;
    QComboBox* advancedSelector;
    QPushButton* reviewButton;
    QPushButton* articleButton;
    QFrame* basicSeparator;
    QFrame* advancedSeparator;
    QFrame* reviewSeparator;
    QFrame* toolBand;
    QToolBar* toolBar;
    QToolButton* manualButton;
    QToolButton* notesButton;
    QToolButton* flowChartButton;
    QToolButton* timeLimitButton;
    QToolButton* hintButton;
    QToolButton* shapeChartButton;
    QToolButton* giveUpButton;
    QToolButton* scoreSheetButton;
    QToolButton* leaveButton;
    QLabel* classroomPicture;
    QLabel* openLadybird;
    QLabel* questionChar;
    SpacedLabel* firstMessage;
    SpacedLabel* secondMessage;
    QFrame* answerPanel;
    QLabel* radicalsCaption;
    QLabel* radicalEcho;
    QLabel* keysCaption;
    KeyLetterBox* answerBox;
    QFrame* timePanel;
    QLabel* timeLeftCaption;
    QLabel* timeLeft;
    QFrame* statusStrip;
    QLabel* titlePicture;
    QLabel* exerciseName;
    QLabel* questionNumber;
    QFrame* clockHeader;  // the scene's clock, which the question number keeps clear of
    ClassroomScene* scene_;  // the bee, the book, the clock and the music

    QAction *quitAction, *musicAction, *showKeysAction, *showRadicalsAction, *showClockAction, *setTimeLimitAction, *giveUpAction, *scoreSheetAction, *randomModeAction, *startReviewAction, *viewRecordAction, *clearRecordAction, *manualAction, *notesAction, *flowChartAction, *hintAction,
        *shapeChartAction, *lookupAction, *helpContentsAction, *aboutAction;
    QMenu *fileMenu, *optionsMenu, *exerciseMenu, *reviewMenu, *toolsMenu, *helpMenu;

    QAction* importListAction = nullptr;
    QString listImportFolder_;
    QAction *progressAction, *historyRecordingAction, *historyPlaceAction, *clearHistoryAction, *exportHistoryAction;

    QTimer* countdownTimer;
    QTimer* pauseTimer;

    // --- state ---
    ExerciseSession session_;
    bool shownOnce_ = false;
    // Entry each selector showed after its last successful choice (a failed choice goes back).
    int lastAdvancedIndex_ = 0;
    int lastBasicIndex_ = 0;
    // Paths of pictures that could not be read at start-up.
    QStringList missingPictures_;

    ClassroomCompanions& companions_;
    QString pendingHistoryWarning_;
    QToolButton* historyState = nullptr;
    QString historyStateWarning_;
    bool historyTurnedOff_ = false;
    bool historyWarned_ = false;
    // The characters whose codes 查碼 showed last, and the window that shows them.
    QPointer<QWidget> lookupWindowShown_;
    QStringList lookupChars_;
};
