#pragma once
// 倉頡取碼流程圖 (placeholder until its own window is built).
#include <QDialog>

class TFLOW : public QDialog {
    Q_OBJECT
public:
    explicit TFLOW(QWidget* parent = nullptr);
    ~TFLOW() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern TFLOW* FLOW;
