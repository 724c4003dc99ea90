#pragma once
// 成績表 (placeholder until its own window is built).
#include <QDialog>

class TfrmReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReport(QWidget* parent = nullptr);
    ~TfrmReport() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern TfrmReport* frmReport;
