#pragma once
// 輔助字形: the chart of every key letter's auxiliary shapes. Made once at start-up and kept;
// closing it only hides it, so the next showing is the same window.
#include <QDialog>

class QLabel;

class TfrmAux : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAux(QWidget* parent = nullptr);
    ~TfrmAux() override;

    // A double click on the chart hides the window.
    void Image1DblClick();

    QLabel* Image1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program-wide reference; cleared when the window is destroyed.
extern TfrmAux* frmAux;
