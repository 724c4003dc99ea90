#pragma once
// 答案提示: shows part or all of the current question's code, as letters and as radicals.
#include <QFont>
#include <QWidget>

class QLabel;
class QToolBar;
class QToolButton;

class TfrmHint : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHint(QWidget* parent = nullptr);
    ~TfrmHint() override;

    // The one handler of the four buttons; `sender` tells which was clicked.
    void ToolButton1Click(QToolButton* sender);

    QToolBar* ToolBar1;
    QToolButton* ToolButton1;  // 首碼
    QToolButton* ToolButton2;  // 尾碼
    QToolButton* ToolButton3;  // 首二碼
    QToolButton* ToolButton4;  // 全碼
    QLabel* Label1;            // character and phrase
    QLabel* Label2;            // code letters
    QLabel* Label3;            // radicals in brackets

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void placeLabels();
    QFont phraseFont_;
    QFont radicalFont_;
};

// The program-wide reference to the hint window.
extern TfrmHint* frmHint;
