#pragma once
// 關於星橋字塾 (placeholder until its own window is built).
#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern TAboutBox* AboutBox;
