#pragma once
// 課室手冊: a picture with eight buttons; seven open help topics, the eighth closes the manual.
#include <QDialog>

class QLabel;
class QToolBar;
class QToolButton;

class Tuserbook : public QDialog {
    Q_OBJECT
public:
    explicit Tuserbook(QWidget* parent = nullptr);
    ~Tuserbook() override;

    // The one handler of all eight buttons; it tells them apart by the sender.
    void ExplorerButton1Click(QObject* sender);

    QLabel* Image1;
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QToolButton* ExplorerButton1;
    QToolButton* ExplorerButton2;
    QToolButton* ExplorerButton3;
    QToolButton* ExplorerButton5;
    QToolButton* ExplorerButton6;
    QToolButton* ExplorerButton7;
    QToolButton* ExplorerButton8;
    QToolButton* ExplorerButton9;
};

// The program-wide reference; cleared when the window is destroyed.
extern Tuserbook* userbook;
