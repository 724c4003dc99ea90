// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 成績表 of the article exercise: counts of the last comparison, the time, the speed and two
// comment lines. Created once at start-up; shown without being modal, above other windows.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
struct ReportFigures;

class TypingReport : public QDialog {
    Q_OBJECT
public:
    explicit TypingReport(QWidget* parent = nullptr);
    ~TypingReport() override;

    // Fills the rows and the comments from the figures of a comparison; the speed row shows
    // only when the run was timed.
    void showFigures(const ReportFigures& f);
    // Shows the report, or brings it forward, without taking the keyboard from the learner, who
    // may type on. It opens beside `window` (the article window), where it covers neither grid
    // when the screen has room; once open it stays where the learner put it.
    void showBeside(const QWidget* window);

    // Closes the report of a window that is closing itself: the keyboard is that window's to hand on.
    void putAway();

protected:
    bool event(QEvent* e) override;
    // Put away (close box, Escape), it hands the keyboard back to the window it was shown beside.
    void hideEvent(QHideEvent* e) override;

private:
    QLabel* passageCharsValue = nullptr;  // characters of the passage
    QLabel* rightValue = nullptr;  // right
    QLabel* missedValue = nullptr;  // missed
    QLabel* wrongValue = nullptr;  // wrong
    QLabel* timeValue = nullptr;  // time taken or the no-timing text
    QLabel* speedValue = nullptr;  // speed
    QLabel* speedComment = nullptr;  // comment on the speed
    QLabel* secondComment = nullptr;  // second comment

    // Where the learner was typing when the report was shown, for a short while afterwards.
    QPointer<QWidget> typingIn_;
    QPointer<QWidget> beside_;
    QElapsedTimer shownAt_;
};

// Where a window of `size` (frame included) opens beside `window` (its frame) on `screen`: on
// its right if there is room, else on its left, else flush with the screen's right edge, over
// the window's right-hand side; top aligned with the window's, within the screen.
QPoint placeBeside(const QRect& window, const QSize& size, const QRect& screen);

