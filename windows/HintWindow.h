// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 答案提示: shows part or all of the current question's code, as letters and as radicals.
#include <QFont>
#include <QWidget>

class ExerciseSession;
class QLabel;
class QMouseEvent;
class QToolBar;
class QToolButton;

// The part of the code a hint shows: 首碼, 尾碼, 首二碼 or 全碼.
enum class HintPart { FirstKey, LastKey, FirstTwoKeys, WholeCode };

class HintWindow : public QWidget {
    Q_OBJECT
public:
    // The hint is always for the question `session` asks now.
    explicit HintWindow(const ExerciseSession& session, QWidget* parent = nullptr);
    ~HintWindow() override;

    // Shows that part of the current question's code, as its button or key (F5 to F8) does.
    void showHint(HintPart part);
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
