#pragma once
// The classroom: it shows the code-taking exercise that its session runs (choice, questions,
// answers, hints, time limit, score) and holds the menus, toolbar, clock, music and the two small
// animations.
#include "core/ExList.h"
#include "core/ExerciseSession.h"
#include "core/Selector.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>

#include <functional>
#include <utility>

class ClassroomCompanions;
class KeyLetterBox;
class MessageLine;
class PaintArea;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSoundEffect;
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
    // The learner's own data: the progress window, the history switch, where it lives (and
    // clearing it), the CSV export.
    void openProgress();
    void setHistoryRecording(bool on);
    void showHistoryPlace();
    void exportHistory();
    // The history's fault, once per run, over the classroom; nothing when there is none.
    void reportHistoryFault();
    // The weak-character choice at the end of the advanced selector, while the history holds misses.
    void refreshWeakChoice();
    // The view and sound options and the last exercise as remembered; nothing on a first run.
    void restoreSettings();
    // 查碼: the lookup window, from the menu (with what it showed last) or for the question
    // character; the answer box keeps the classroom's focus.
    void openLookup();
    void lookUpQuestion();
    // Chooses entry `entry` of a selector and begins that exercise, as a choice in the selector
    // does; false when it could not be chosen.
    bool chooseExercise(Selector which, int entry);
    // The flow chart, opened at its worked example (1..10).
    void openFlowChartAt(int example);

    // What the timers call: the clock, the countdown, the bee, the book and the pause's end.
    void tickClock();
    void tickCountdown();
    void moveBee();
    void turnBookPage();
    void endPause();

    // The question flow.
    void nextQuestion();
    // Back on the first question of the first exercise (after the record was cleared).
    void returnToFirstExercise();
    // Shows "第n題" in the status bar (also when random mode had hidden it), whole and clear of
    // the clock and the exercise name however many digits n has.
    void showQuestionNumber(int n);

    // The music: whether it is on, the player of the tune now sounding, if any (a new one for
    // every start), and the tune's file.
    bool musicPlaying() const { return musicPlaying_; }
    QSoundEffect* musicPlayer() const { return music_; }
    QString musicFile() const { return musicFile_; }
    // The two sections of the clock.
    QString clockDate() const;
    QString clockTime() const;
    // The folder the program was started in, where the record is first offered to be saved.
    QString startFolder() const { return startFolder_; }

    // The bee as read at start-up (null where a file could not be read) and as it flies: its
    // picture and mask for each wing position (1 or 2), its size, the backdrop of its area, the
    // area's canvas as last drawn, its place there and the wing position it draws next.
    const QImage& beePicture(int wings) const { return wings == 1 ? bee1Pic_ : bee2Pic_; }
    const QImage& beeMask(int wings) const { return wings == 1 ? bee1Mask_ : bee2Mask_; }
    QSize beeSize() const { return QSize(beeWidth_, beeHeight_); }
    const QImage& beeBackdrop() const { return beeBack_; }
    const QImage& beeCanvas() const { return beeCanvas_; }
    QPoint beePosition() const { return QPoint(beeX_, beeY_); }
    int beeFrame() const { return beeFrame_; }
    // The turning book: the page it shows (1..5) and each page's picture.
    int bookFrame() const { return bookFrame_; }
    const QImage& bookPage(int n) const { return bookPics_[n]; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    void rememberStartFolder();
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
    bool isWeakChoice(Selector which, int index) const;
    bool buildWeakList();
    void remember(const char* key, const QVariant& value);
    QString proposedTimeLimit() const;
    void showQuestionChar();
    void connectSession();
    void showLines(const ExerciseSession::Lines& lines);
    void showFirstLine(const QString& text);
    void playMusic();
    void stopMusic();
    void dropMusic();
    void loadPictures();
    void resumeAnimations();
    void pauseAnimations();
    void paintBee(QPainter& p);
    void paintBook(QPainter& p);
    QRect beeInk();

    // --- controls (objectName = member name) ---
    QWidget* client;
    QFrame* exerciseBar;
    QPushButton* shapeQuizButton;
    QLabel* basicCaption;
    QComboBox* basicSelector;
    QLabel* advancedCaption;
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
    PaintArea* beeArea;
    QLabel* questionChar;
    MessageLine* firstMessage;
    MessageLine* secondMessage;
    QFrame* answerPanel;
    QLabel* radicalsCaption;
    QLabel* radicalEcho;
    QLabel* keysCaption;
    KeyLetterBox* answerBox;
    PaintArea* bookArea;
    QFrame* timePanel;
    QLabel* timeLeftCaption;
    QLabel* timeLeft;
    QFrame* statusStrip;
    QLabel* titlePicture;
    QLabel* exerciseName;
    QLabel* questionNumber;
    QFrame* clockHeader;
    QLabel* headerDate;
    QLabel* headerTime;

    QAction *quitAction, *musicAction, *showKeysAction, *showRadicalsAction, *showClockAction, *setTimeLimitAction, *giveUpAction, *scoreSheetAction, *randomModeAction, *startReviewAction, *viewRecordAction, *clearRecordAction, *manualAction, *notesAction, *flowChartAction, *hintAction,
        *shapeChartAction, *lookupAction, *helpContentsAction, *aboutAction;
    QMenu *fileMenu, *optionsMenu, *exerciseMenu, *reviewMenu, *toolsMenu, *helpMenu;

    QAction *progressAction, *historyRecordingAction, *historyPlaceAction, *exportHistoryAction;

    QTimer* clockTimer;
    QTimer* countdownTimer;
    QTimer* beeTimer;
    QTimer* bookTimer;
    QTimer* pauseTimer;

    // --- state ---
    ExerciseSession session_;
    QString startFolder_;
    QString musicFile_;
    QSoundEffect* music_ = nullptr;
    bool musicPlaying_ = false;
    bool musicUsable_ = false;  // the music file was found whole at start-up
    bool shownOnce_ = false;
    bool animationsOn_ = false;  // from creation until the classroom closes
    // Entry each selector showed after its last successful choice (a failed choice goes back).
    int lastAdvancedIndex_ = 0;
    int lastBasicIndex_ = 0;
    // Paths of pictures that could not be read at start-up.
    QStringList missingPictures_;

    QImage bee1Pic_, bee1Mask_, bee2Pic_, bee2Mask_, beeCanvas_, beeBack_;
    QImage bookPics_[6];  // 1..5
    int beeFrame_ = 1;
    int beeX_ = 0;
    int beeY_ = 0;
    int beeWidth_ = 0;
    int beeHeight_ = 0;
    bool beeUp_ = false;
    bool beeDown_ = true;
    // The part of the canvas the last bee frame drew on; the rest of the canvas is the backdrop.
    QRect beeDrawn_;
    int bookFrame_ = 1;
    // Where the bee pictures change what lies under them, for the pictures it was worked out for.
    QRect beeInk_;
    qint64 beeInkKeys_[4] = {};
    ClassroomCompanions& companions_;
    QString pendingHistoryWarning_;
    bool historyWarned_ = false;
};

// A message line of the speech bubble: a fixed white box whose text may take two lines.
class MessageLine : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Lines the text takes in the box's width, and the distance from one line to the next.
    int lineCount() const;
    int lineStep() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int layoutLines(QTextLayout& layout) const;
};

// A plain paint area whose painting, and what a click in it does, its window hands in.
class PaintArea : public QWidget {
    Q_OBJECT
public:
    explicit PaintArea(std::function<void(QPainter&)> paint, QWidget* parent = nullptr);
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void(QPainter&)> paint_;
    std::function<void()> onClick_;
};
