// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 成績表: the score sheet of the code-taking exercise.
#include "core/ExerciseSession.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;

// A vertical bar from 0 to 100 that prints its value as a percentage.
class VerticalGauge : public QWidget {
    Q_OBJECT
public:
    VerticalGauge(const QColor& bar, QWidget* parent = nullptr);
    void setProgress(int value);
    int progress() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor bar_;
    int value_ = 0;
};

class ScoreSheet : public QDialog {
    Q_OBJECT
public:
    explicit ScoreSheet(QWidget* parent = nullptr);
    ~ScoreSheet() override;

    // Fills the rows and gauges from the figures of a test (each showing overwrites the last).
    void showFigures(const ExerciseSession::ScoreFigures& f);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Handler of the OK button.
    void closeWindow();

    QLabel* triedValue;  // questions tried
    QLabel* rightValue;  // right
    QLabel* givenUpValue;  // given up
    QLabel* timeValue;  // time taken
    QLabel* speedCaption;  // speed caption
    QLabel* speedValue;  // speed
    QLabel* pausedNote;  // 暫停計時!
    VerticalGauge* hitRateGauge;  // hit rate
    VerticalGauge* giveUpRateGauge;  // give-up rate
    QPushButton* okButton;

    QPixmap title_;
    QPixmap frame_;
};
