// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 倉頡取碼流程圖: the code-taking rules as a chart, with ten worked examples laid over it.
#include <QDialog>

class QLabel;
class QPushButton;

class FlowChart : public QDialog {
    Q_OBJECT
public:
    explicit FlowChart(QWidget* parent = nullptr);
    ~FlowChart() override;

    // Handlers of the ten example buttons; each replaces the whole overlay with its own path and code.
    void showExample1();
    void showExample2();
    void showExample3();
    void showExample4();
    void showExample5();
    void showExample6();
    void showExample7();
    void showExample8();
    void showExample9();
    void showExample10();
    // Shows "字例" and hides every label over the chart (captions stay as they are).
    void clearExample();
    // Handler of the OK button.
    void closeWindow();
    // Shows worked example k (1..10); any other k shows none.
    void showExample(int k);

private:

    QLabel* chart;
    QLabel* exampleCaption;
    QPushButton* exampleButtons[11];  // exampleButton1 .. exampleButton10
    QLabel* marks[15];  // mark2 .. mark14 over the chart
    QPushButton* okButton;
};
