#pragma once
// 關於星橋字塾: title, edition, credits, the maker's name and a small turning-book animation.
#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void FormCreate();       // loads the five frames
    void Timer1Timer();      // draws frame frameNo, then moves on to the next
    void PaintBox1Paint();   // paint event of PaintBox1: frame frameNo, without moving on
    void OKButtonClick();

    int currentFrame() const { return frameNo; }
    // The frame drawn most recently into the paint box (0 when none yet).
    int shownFrame() const { return shown; }

    QFrame* Panel1;
    QFrame* Panel2;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QFrame* Bevel1;
    QWidget* PaintBox1;
    QPushButton* OKbutton;
    QTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int32_t frameNo = 1;
    QImage frames[6];  // frames[1] .. frames[5]; a frame that failed to load stays null
    int shown = 0;
    bool fromTick = false;
};

// The program-wide reference; cleared when the window is destroyed.
extern TAboutBox* AboutBox;
