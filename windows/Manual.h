#pragma once
// 課室手冊: a picture with eight buttons; seven open help topics, the eighth closes the manual.
#include <QDialog>

class HelpWindow;
class QLabel;
class QToolBar;
class QToolButton;

class Manual : public QDialog {
    Q_OBJECT
public:
    // `help` shows the topics the buttons open.
    Manual(QWidget* parent, HelpWindow& help);
    ~Manual() override;

    // The one handler of all eight buttons; it tells them apart by the sender.
    void followButton(QObject* sender);

private:
    HelpWindow& help_;
    QLabel* backdrop;
    QToolBar* leftBar;
    QToolBar* rightBar;
    QToolButton* introButton;
    QToolButton* courseGuideButton;
    QToolButton* usageButton;
    QToolButton* returnButton;
    QToolButton* menusButton;
    QToolButton* exerciseBarButton;
    QToolButton* toolbarButton;
    QToolButton* adviceButton;
};
