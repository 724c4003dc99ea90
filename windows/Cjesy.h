#pragma once
// 文章練習 (placeholder until its own window is built).
#include <QDialog>

class Tesyex : public QDialog {
    Q_OBJECT
public:
    explicit Tesyex(QWidget* parent = nullptr);
    ~Tesyex() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern Tesyex* esyex;
