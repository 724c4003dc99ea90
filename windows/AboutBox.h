// SPDX-License-Identifier: GPL-3.0-or-later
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

    // Handler of the book's clock: draws the frame due, then moves on to the next.
    void turnBookPage();
    // Handler of the OK button.
    void closeWindow();

    // The frame the next tick draws (1..5).
    int currentFrame() const { return frameNo_; }
    // The frame drawn most recently into the paint box (0 when none yet).
    int shownFrame() const { return shown_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadFrames();  // loads the five frames
    void paintBook();   // paint event of bookArea: the frame due, without moving on

    QFrame* titlePanel;
    QLabel* titlePicture;
    QLabel* edition;
    QFrame* creditsPanel;
    QLabel* creditsHeading;
    QLabel* courseCredit;
    QLabel* artCredit;
    QLabel* makerName;
    QLabel* seriesName;
    QFrame* bookBorder;
    QWidget* bookArea;
    QPushButton* okButton;
    QTimer* bookTimer;

    int frameNo_ = 1;
    QImage frames_[6];  // frames_[1] .. frames_[5]; a frame that failed to load stays null
    int shown_ = 0;
    bool fromTick_ = false;
};
