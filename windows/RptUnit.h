#pragma once
// 成績表 of the article exercise: counts of the last comparison, the time, the speed and two
// comment lines. Created once at start-up; shown without being modal, above other windows.
#include <QDialog>

class QLabel;

class TfrmReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReport(QWidget* parent = nullptr);
    ~TfrmReport() override;

    QLabel* Label6 = nullptr;   // characters of the passage
    QLabel* Label7 = nullptr;   // right
    QLabel* Label8 = nullptr;   // missed
    QLabel* Label9 = nullptr;   // wrong
    QLabel* Label10 = nullptr;  // time taken or the no-timing text
    QLabel* Label14 = nullptr;  // speed
    QLabel* Label13 = nullptr;  // comment on the speed
    QLabel* Label15 = nullptr;  // second comment
};

// The program-wide reference; cleared when the window is destroyed.
extern TfrmReport* frmReport;
