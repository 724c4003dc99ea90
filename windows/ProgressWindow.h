// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 學習進度: what the history holds, in pictures first: practice per day, first-try accuracy of
// each exercise over the weeks, the radical keys coloured by misses, the characters missed most
// and the exercises ranked by accuracy. It opens at once and asks the history for the figures
// once; the pages are filled in when they arrive.
#include "history/History.h"
#include "history/Progress.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class History;
class QPrinter;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTabWidget;
class QTableWidget;
class QLabel;

// The 24 radical keys in the rows of a keyboard, each coloured by how often the learner missed
// characters whose code holds its letter; a screen reader hears the missed radicals as a list.
class RadicalKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit RadicalKeyboard(QWidget* parent = nullptr);
    void setMisses(const QList<LetterMisses>& misses);
    int misses(char letter) const;
    // The colour of a key: white for no misses, deeper red for more.
    QColor keyColour(char letter) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int misses_[26] = {};
    int most_ = 0;
};

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Weeks the charts of practice and accuracy look back.
    static constexpr int kWeeks = 4;
    static constexpr int kMostMissed = 20;

    // `listTitles`: the teacher's lists of this run by exercise number, to name them.
    ProgressWindow(QWidget* parent, History& history, const QHash<int, QString>& listTitles = {});
    // Figures read elsewhere (a pupil's, from the class server), shown at once under `title`.
    ProgressWindow(QWidget* parent, const ProgressFigures& figures, const QString& title);
    // The figures have arrived and the pages show them.
    bool hasFigures() const { return hasFigures_; }
    // What the pages show, once they show it.
    const ProgressFigures& figures() const { return figures_; }
    // Asks through the prompter where to print (a printer, or a PDF file) and prints the progress.
    void print();
    // The progress as pages for a teacher or parent: the practice time, the exercises ranked, the
    // characters missed most and every past practice. False when nothing could be printed.
    bool printTo(QPrinter& printer) const;

signals:
    void figuresShown();

private:
    void buildFrame(const QString& title);
    void showFigures(const ProgressFigures& figures);
    void buildActivity(const QList<DayActivity>& days);
    void buildAccuracy(const QList<AccuracyPoint>& points);
    void buildKeyboard(const QList<LetterMisses>& letters);
    void buildMissed(const QList<MissedCharacter>& missed);
    void buildRanking(const QList<ExerciseAccuracy>& ranking);
    void buildRuns(const QList<PracticeRun>& runs);
    void buildArticleSpeed(const QList<PracticeRun>& runs);
    QString printedHtml() const;
    QString printedChart(const char* name) const;  // its <img>, or nothing when there is no such chart
    QWidget* page(const QString& title, const QString& note, QWidget* body);
    QLabel* emptyNote() const;

    QHash<int, QString> listTitles_;
    QTabWidget* pages;
    QTableWidget* missedTable = nullptr;
    QTableWidget* rankingTable = nullptr;
    RadicalKeyboard* radicalKeyboard = nullptr;
    QTableView* runsTable = nullptr;
    QSortFilterProxyModel* runsOrder = nullptr;
    QPushButton* printButton = nullptr;
    ProgressFigures figures_;
    bool hasFigures_ = false;
};
