#pragma once
// 關於星橋字塾: title, edition, credits, the maker's name and a small turning-book animation.
#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    void loadFrames();       // loads the five frames
    void turnBookPage();      // draws frame frameNo, then moves on to the next
    void paintBook();   // paint event of bookArea: frame frameNo, without moving on
    void closeWindow();

    int currentFrame() const { return frameNo; }
    // The frame drawn most recently into the paint box (0 when none yet).
    int shownFrame() const { return shown; }

    QFrame* creditsPanel;
    QFrame* titlePanel;
    QLabel* titlePicture;
    QLabel* makerName;
    QLabel* creditsHeading;
    QLabel* artCredit;
    QLabel* seriesName;
    QLabel* edition;
    QLabel* courseCredit;
    QFrame* bookBorder;
    QWidget* bookArea;
    QPushButton* okButton;
    QTimer* bookTimer;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int32_t frameNo = 1;
    QImage frames[6];  // frames[1] .. frames[5]; a frame that failed to load stays null
    int shown = 0;
    bool fromTick = false;
};

