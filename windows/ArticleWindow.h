// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 文章練習: the learner types one of five passages, cell for cell, with the system's Cangjie input
// method, against an optional time limit, and asks for a report comparing the two grids. The
// layout of a passage, the cell rules and the report's figures are core/Article; the time limit
// and the countdown are a core/TypingTime, which may outlive the window.
#include "core/TypingTime.h"
#include "core/WorkClock.h"

class History;
class QSettings;

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QTimer;
class QToolButton;
class QPushButton;
class StringGrid;
class TypingReport;

class ArticleWindow : public QDialog {
    Q_OBJECT
public:
    // `time` is the time limit to use, kept by whoever outlives the window (the next article
    // window starts with it); `report` is the window that shows the figures.
    // `history`, when given, is told of every report; `settings`, when given, propose the time
    // limit last entered.
    ArticleWindow(QWidget* parent, TypingTime& time, TypingReport& report, History* history = nullptr,
                  QSettings* settings = nullptr);
    ~ArticleWindow() override;

    // Handlers of the buttons and of the countdown's clock.
    // Lays out passage 1..5 (any other number lays out nothing) and puts the focus in the grid.
    void choosePassage(int passageNumber);
    void setTimeLimit();
    void showReport();
    void tickCountdown();

    // The time limit and the countdown in force.
    const TypingTime& typingTime() const { return *time_; }

signals:
    // Typing went past the grid's last cell, which has no cell after it: `dropped` was refused.
    void typingDropped(const QString& dropped);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Handlers of the leave button and of a key released in the typing grid.
    void closeWindow();
    void splitOnKeyRelease(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void setUp();
    void showPassage(int firstLine, int linesTaken);
    bool moveToNextCell();  // false when the cursor is on the last cell and cannot move on
    void showSwitchNotice();
    void stopCountdown();
    void splitCurrentCell();
    void noteSimplifiedTyping();

    QFrame* displayPanel = nullptr;
    QFrame* titlePanel = nullptr;
    QLabel* passageTitle = nullptr;
    QFrame* timerPanel = nullptr;
    QLabel* timeLeft = nullptr;
    StringGrid* passageGrid = nullptr;
    StringGrid* typingGrid = nullptr;
    QFrame* switchNotice = nullptr;
    QFrame* exercisePanel = nullptr;
    QPushButton* exercise1Button = nullptr;
    QPushButton* exercise2Button = nullptr;
    QPushButton* exercise3Button = nullptr;
    QPushButton* exercise4Button = nullptr;
    QPushButton* exercise5Button = nullptr;
    QFrame* toolBar = nullptr;
    QToolButton* timeLimitButton = nullptr;
    QToolButton* reportButton = nullptr;
    QToolButton* leaveButton = nullptr;
    QFrame* keyLegend = nullptr;
    QTimer* countdownTimer = nullptr;
    // Below the legend, shown (and the window grown to it) the first time a typed character is
    // the Simplified form of the passage's: a note, not a box, so no key of the typing is taken.
    QLabel* simplifiedNote = nullptr;

    TypingTime* time_;
    History* history_ = nullptr;
    // The time at work typing, from keystroke to keystroke, for the history's practice minutes.
    WorkClock typingClock_;
    QSettings* settings_ = nullptr;
    int passage_ = 0;  // the passage shown, 1..5; 0 before one is chosen
    TypingReport* report_;
};
