// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 輔助字形練習: the auxiliary-shape race. The learner types the key letter whose auxiliary shape
// is drawn in black; right answers move the blue racer on against the red one and a shark.
// The race itself (questions, places, clocks, who wins) is core/ShapeRace; this window draws it,
// runs its clocks and passes the learner's keys on.
#include "core/ShapeRace.h"

#include "history/Records.h"

#include <QElapsedTimer>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class HelpWindow;
class History;
class KeyLetterBox;
class QSettings;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class QToolBar;
class QToolButton;

// A rectangle shape: a hatched or solid brush inside a thin border.
class QuizShape : public QWidget {
    Q_OBJECT
public:
    QuizShape(QWidget* parent, QColor brushColor, Qt::BrushStyle style, QColor background);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor brushColor_;
    Qt::BrushStyle style_;
    QColor background_;
};

class ShapeQuiz : public QDialog {
    Q_OBJECT
public:
    // `help` shows the notes; `history`, when given, is told of every game; `settings`, when
    // given, keep the level.
    ShapeQuiz(QWidget* parent, HelpWindow& help, History* history = nullptr, QSettings* settings = nullptr);
    ~ShapeQuiz() override;

    // Handlers of the toolbar's buttons.
    void beginRace();
    void showAnswer();
    void skipQuestion();
    void showNotes();
    void closeWindow();
    // Handlers of the two clocks: the red racer's and the shark's.
    void moveOpponent();
    void moveShark();
    // Checks the letter in the box, as Enter or the space bar there does.
    void checkAnswer();

    // The chosen level (0..2), -1 when no item is chosen.
    int levelIndex() const;
    // The race this window shows.
    const ShapeRace& race() const { return *race_; }
    // The picture drawn last (1..100); 0 before the first game.
    int currentPicture() const { return race_->picture(); }
    // Index = picture number; 0 unused; null when the file is missing; empty once closed.
    const QList<QImage>& questionPictures() const { return questionPictures_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape: the window closes as by its close box, a race under way stopped and recorded.
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void setUp();
    void start();
    void changeLevel();
    void echoRadical();
    void showQuestion();
    void applyIntervals();
    void stopClocks();
    void raceWon();
    void raceLost();
    void stopAndRelease();
    void recordGame(QuizResult result);
    void repaintOnShow();

    QuizShape* hatchedBackdrop;
    QFrame* questionPanel;
    QLabel* speech;
    QLabel* questionPicture;
    QLabel* fishPicture;
    QFrame* seaPanel;
    QLabel* seaPicture;
    QLabel* answerBubble;
    QLabel* shark;
    QuizShape* net;
    QLabel* blueSurfer;
    QLabel* redSurfer;
    QLabel* answerHint;
    QFrame* instructionsPanel;
    QLabel* instructionsTitle;
    QLabel* findStep;
    QLabel* goStep;
    QLabel* enterStep;
    QLabel* nextQuestionStep;
    QLabel* hintStep;
    QLabel* imeWarning;
    QFrame* controlPanel;
    QGroupBox* levelGroup;
    QList<QRadioButton*> levelItems;  // levelGroup0 .. levelGroup2
    QLabel* keysCaption;
    KeyLetterBox* letterBox;
    QFrame* radicalFrame;
    QLabel* radicalEcho;
    QToolBar* toolBar;
    QToolButton* goButton;
    QToolButton* answerButton;
    QToolButton* closeButton;
    QToolButton* skipButton;
    QToolButton* notesButton;
    QTimer* opponentTimer;
    QTimer* sharkTimer;

    QList<QImage> questionPictures_;
    std::unique_ptr<ShapeRace> race_;
    HelpWindow& help_;
    History* history_ = nullptr;
    QSettings* settings_ = nullptr;
    // The game under way since it started; invalid when none is.
    QElapsedTimer gameClock_;
};
