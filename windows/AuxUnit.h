#pragma once
// 輔助字形 (placeholder until its own window is built).
#include <QDialog>

class TfrmAux : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAux(QWidget* parent = nullptr);
    ~TfrmAux() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern TfrmAux* frmAux;
