#pragma once
// 答案提示: shows part or all of the current question's code, as letters and as radicals.
#include <QFont>
#include <QWidget>

class ExerciseSession;
class QLabel;
class QMouseEvent;
class QToolBar;
class QToolButton;

class HintWindow : public QWidget {
    Q_OBJECT
public:
    // The hint is always for the question `session` asks now.
    explicit HintWindow(const ExerciseSession& session, QWidget* parent = nullptr);
    ~HintWindow() override;

    // 查碼 for the question's character: from the window's menu or a double-click on the hint.
    void lookUpQuestion();

signals:
    // A part of the code was shown for the current question.
    void hintShown();
    void lookupAsked(const QString& character);

protected:
    void closeEvent(QCloseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // The one handler of the four buttons; `sender` tells which was clicked.
    void showHint(QToolButton* sender);
    void placeLabels();

    QToolBar* toolBar;
    QToolButton* firstKeyButton;  // 首碼
    QToolButton* lastKeyButton;  // 尾碼
    QToolButton* firstTwoKeysButton;  // 首二碼
    QToolButton* wholeCodeButton;  // 全碼
    QLabel* phraseLabel;  // character and phrase
    QLabel* codeLabel;  // code letters
    QLabel* radicalsLabel;  // radicals in brackets

    const ExerciseSession& session_;
    QFont phraseFont_;
    QFont radicalFont_;
};
