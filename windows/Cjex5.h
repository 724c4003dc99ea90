#pragma once
// 倉頡取碼流程圖: the code-taking rules as a chart, with ten worked examples laid over it.
#include <QDialog>

class QLabel;
class QPushButton;

class TFLOW : public QDialog {
    Q_OBJECT
public:
    explicit TFLOW(QWidget* parent = nullptr);
    ~TFLOW() override;

    // Shows "字例" and hides every label over the chart (captions stay as they are).
    void hidelabel();
    // One handler per example; each replaces the whole overlay with its own path and code.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void OKbuttonClick();

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button[11];  // Button[1] .. Button[10]
    QLabel* Label[15];        // Label[2] .. Label[14] over the chart
    QPushButton* OKbutton;

private:
    void showExample(int k);
};

// The program-wide reference; cleared when the window is destroyed.
extern TFLOW* FLOW;
