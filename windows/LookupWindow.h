// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 查碼: the Cangjie codes of any text the learner types or pastes, character by character (letters,
// radicals, the quick code and the version-5 code where it differs), and the characters of a code
// typed as letters. For a character an exercise teaches, the rule behind its code and a way into
// that exercise; for a worked example of the flow chart, a way to the chart at that example.
#include "core/CodeLookup.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

class LookupWindow : public QWidget {
    Q_OBJECT
public:
    // The table is read from `tablePath` the first time it is needed, once a run.
    explicit LookupWindow(QString tablePath, QWidget* parent = nullptr);
    ~LookupWindow() override;

    // Brings the window forward showing `text` (a character, or nothing to keep what it shows).
    void showFor(const QString& text = {});
    // Looks up what the text box holds; the text box calls it on every change.
    void lookUpText();
    // Finds the characters of the code in the search box.
    void searchCode();
    // The character of the chosen row, shown in detail: its rule exercise and flow-chart example.
    void showDetail(int row);

    // Whether the table could be read (reading it on first use).
    bool tableReady();

signals:
    // The learner asked to practise the rule exercise at `entry` of the advanced selector.
    void exerciseAsked(int entry);
    // ... to see the flow chart at its worked example `example` (1..10).
    void flowChartAsked(int example);
    // The codes of these characters are on show (looked up, or shown again as the window opens).
    void codesShown(const QStringList& characters);

private:
    void showResult(const LookupResult& result);
    void showTableTrouble();
    void startRuleExercise(int rule);

    QLabel* textCaption;
    QLineEdit* textBox;
    QLabel* noticeLabel;
    QTableWidget* codeTable;
    QLabel* ruleLabel;
    QScrollArea* ruleArea;  // holds ruleLabel
    // The button of the character's rule exercise `rule` (0, 1, ...), made when first needed.
    QPushButton* ruleButton(int rule);
    QVBoxLayout* buttonColumn;
    QList<QPushButton*> ruleButtons_;  // exerciseButton, secondExerciseButton, exerciseButton3, ...
    QPushButton* flowChartButton;
    QLabel* searchCaption;
    QLineEdit* searchBox;
    QPushButton* searchButton;
    QLabel* searchMessage;
    QListWidget* searchResults;

    CodeLookup lookup_;
    QString tablePath_;
    bool triedLoading_ = false;
    QString tableError_;
    QList<CharCodes> shown_;  // the rows of the code table
};
