#pragma once
// 課室手冊: a picture with eight buttons; seven open help topics, the eighth closes the manual.
#include <QDialog>

class QLabel;
class QToolBar;
class QToolButton;

class Manual : public QDialog {
    Q_OBJECT
public:
    explicit Manual(QWidget* parent = nullptr);
    ~Manual() override;

    // The one handler of all eight buttons; it tells them apart by the sender.
    void followButton(QObject* sender);

private:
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
