#pragma once
// The classroom: it shows the code-taking exercise that its session runs (choice, questions,
// answers, hints, time limit, score) and holds the menus, toolbar, clock, music and the two small
// animations.
#include "core/ExList.h"
#include "core/ExerciseSession.h"

#include <QImage>
#include <QLabel>
#include <functional>
#include <QMainWindow>
#include <QPixmap>

class ClassroomCompanions;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSoundEffect;
class QTextLayout;
class QTimer;
class QToolBar;
class QToolButton;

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

// A plain paint area whose painting is done by a handler of its window.
class PaintArea : public QWidget {
    Q_OBJECT
public:
    explicit PaintArea(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void(QPainter&)> onPaint;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class Classroom : public QMainWindow {
    Q_OBJECT
public:
    explicit Classroom(ClassroomCompanions& companions, QWidget* parent = nullptr);
    ~Classroom() override;

    // The exercise's state and rules; the classroom shows what it says.
    ExerciseSession& session() { return session_; }
    const ExerciseSession& session() const { return session_; }

    QString appDir;
    QString saveDir;
    QString musicFile;

    // --- animation state ---
    QImage bee1Pic, bee1Mask, bee2Pic, bee2Mask, beeCanvas, beeBack;
    QImage bookPics[6];  // 1..5
    int beeFrame = 1;
    int beeX = 0;
    int beeY = 0;
    int beeWidth = 0;
    int beeHeight = 0;
    bool beeUp = false;
    bool beeDown = true;
    // The part of the canvas the last bee frame drew on; the rest of the canvas is the backdrop.
    QRect beeDrawn;
    int bookFrame = 1;
    // Paths of pictures that could not be read at start-up.
    QStringList missingPictures;

    // --- handlers ---
    void setUp();
    void rememberStartFolder();
    void shutDown();
    void askToLeave();
    void tickClock();
    void toggleMusic();
    void toggleKeyLetters();
    void toggleRadicals();
    void toggleClock();
    void showHelpContents();
    void showNotes();
    void openManual();
    void openFlowChart();
    void openAbout();
    void openShapeQuiz();
    void openArticleWindow();
    void showShapeChart();
    void showHintWindow();
    // Click part of a choice in either selector; false when the choice could not be made.
    bool chooseList(QComboBox* sender);
    void openChosenExercise(QComboBox* sender);
    void beginExercise(const QString& name);
    // The exercise name in the status bar, placed clear of the question number.
    void showExerciseName(const QString& name);
    // Shows "第n題" in the status bar (also when random mode had hidden it), whole and clear of
    // the clock and the exercise name however many digits n has.
    void showQuestionNumber(int n);
    // Back on the first question of the first exercise, `first` (after the record was cleared).
    void returnToFirstExercise(ExList& first);
    void nextQuestion();
    void endPause();
    void toggleRandomMode();
    // Answer box events: key is the virtual-key code (13 Enter, 32 Space) / the character.
    void gradeOnEnter(int& key, Qt::KeyboardModifiers shift);
    void filterLetter(char& key);
    void echoRadicals(int& key, Qt::KeyboardModifiers shift);
    void giveUp();
    void setTimeLimit();
    void tickCountdown();
    void showScoreSheet();
    void startReview();
    void viewRecord();
    void clearRecord();
    void moveBee();
    void paintBee(QPainter& p);
    void turnBookPage();
    void paintBook(QPainter& p);
    // The bee and the book rest while the classroom is hidden or minimised.
    bool animationsRunning() const;

    bool musicPlaying() const { return musicPlaying_; }
    // The player of the tune now sounding, if any (a new one for every start).
    QSoundEffect* musicPlayer() const { return music_; }
    // The two sections of the clock.
    QString clockDate() const;
    QString clockTime() const;

    // Entry each selector showed after its last successful choice (a failed choice goes back).
    int lastAdvancedIndex = 0;
    int lastBasicIndex = 0;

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
    QLabel* firstMessage;
    QLabel* secondMessage;
    QFrame* answerPanel;
    QLabel* radicalsCaption;
    QLabel* radicalEcho;
    QLabel* keysCaption;
    QLineEdit* answerBox;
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
        *shapeChartAction, *helpContentsAction, *aboutAction;
    QMenu *fileMenu, *optionsMenu, *exerciseMenu, *reviewMenu, *toolsMenu, *helpMenu;

    QTimer* clockTimer;
    QTimer* countdownTimer;
    QTimer* beeTimer;
    QTimer* bookTimer;
    QTimer* pauseTimer;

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
    void focusAnswer();
    void showQuestionChar();
    void connectSession();
    void grade();
    void showLines(const ExerciseSession::Lines& lines);
    void showFirstLine(const QString& text);
    void playMusic();
    void stopMusic();
    void dropMusic();
    void loadPictures();
    void resumeAnimations();
    void pauseAnimations();
    QRect beeInk();

    ExerciseSession session_;
    QSoundEffect* music_ = nullptr;
    bool musicPlaying_ = false;
    bool musicUsable_ = false;  // the music file was found whole at start-up
    bool shownOnce_ = false;
    bool animationsOn_ = false;  // from creation until the classroom closes
    // Where the bee pictures change what lies under them, for the pictures it was worked out for.
    QRect beeInk_;
    qint64 beeInkKeys_[4] = {};
    ClassroomCompanions& companions_;
};
