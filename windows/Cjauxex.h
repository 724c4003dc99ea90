#pragma once
// 輔助字形練習 (placeholder until its own window is built).
#include <QDialog>

class Tauxex : public QDialog {
    Q_OBJECT
public:
    explicit Tauxex(QWidget* parent = nullptr);
    ~Tauxex() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern Tauxex* auxex;
