#pragma once
// 成績表: the score sheet of the code-taking exercise.
#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;

// A vertical bar from 0 to 100 that prints its value as a percentage.
class VGauge : public QWidget {
    Q_OBJECT
public:
    VGauge(const QColor& bar, QWidget* parent = nullptr);
    void setProgress(int value);
    int progress() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor bar_;
    int value_ = 0;
};

class TBtnBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBtnBottomDlg(QWidget* parent = nullptr);
    ~TBtnBottomDlg() override;

    void OKBtnClick();

    QLabel* Label7;   // questions tried
    QLabel* Label8;   // right
    QLabel* Label9;   // given up
    QLabel* Label10;  // time taken
    QLabel* Label11;  // speed caption
    QLabel* Label12;  // speed
    QLabel* Label13;  // 暫停計時!
    VGauge* Gauge1;   // hit rate
    VGauge* Gauge2;   // give-up rate
    QPushButton* OKbutton;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap title_;
    QPixmap frame_;
};

// The program-wide reference to the score sheet.
extern TBtnBottomDlg* BtnBottomDlg;
