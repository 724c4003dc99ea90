#pragma once
// 文章練習: the learner types one of five passages, cell for cell, with the system's Cangjie input
// method, against an optional time limit, and asks for a report comparing the two grids.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QTimer;
class QToolButton;
class QPushButton;
class StringGrid;

class Tesyex : public QDialog {
    Q_OBJECT
public:
    explicit Tesyex(QWidget* parent = nullptr);
    ~Tesyex() override;

    // Handlers, public so the program and the tests can drive them.
    void btnex1Click(QObject* sender);
    void Disp(int firstLine, int linesTaken);
    void eyansKeyUp(QObject* sender, int key, Qt::KeyboardModifiers shift);
    bool nextcell();  // false when the cursor is on the last cell and cannot move on
    void extbtnClick();
    void clkbtnClick();
    void Timer1Timer();
    void rptbtnClick();

    // Controls, reachable by the tests as well as by objectName.
    QFrame* dispanel = nullptr;
    QFrame* titlePanel = nullptr;
    QLabel* estitle = nullptr;
    QFrame* timerPanel = nullptr;
    QLabel* lbtimerm = nullptr;
    StringGrid* esy = nullptr;
    StringGrid* eyans = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* expanel = nullptr;
    QPushButton* btnex1 = nullptr;
    QPushButton* btnex2 = nullptr;
    QPushButton* Btnex3 = nullptr;
    QPushButton* btnex4 = nullptr;
    QPushButton* btnex5 = nullptr;
    QFrame* ToolBar1 = nullptr;
    QToolButton* clkbtn = nullptr;
    QToolButton* rptbtn = nullptr;
    QToolButton* extbtn = nullptr;
    QFrame* Panel2 = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // Typing went past the grid's last cell, which has no cell after it: `dropped` was refused.
    void typingDropped(const QString& dropped);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void splitCurrentCell();
};

// The program-wide reference; cleared when the window is destroyed.
extern Tesyex* esyex;

// Timing of the article exercise. It lives for the whole run, outside the window: a closed
// window leaves it behind and the next window re-initialises it (esTimeLimit apart).
extern bool esTimedTest;
extern int esTimeLimit;   // minutes; 0 after stopping
extern int esTimeUsed;    // seconds counted since the limit was set
extern QString esNoTimeText;
extern QString esTimeUpText;
