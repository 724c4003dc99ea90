#pragma once
// 課室手冊 (placeholder until its own window is built).
#include <QDialog>

class Tuserbook : public QDialog {
    Q_OBJECT
public:
    explicit Tuserbook(QWidget* parent = nullptr);
    ~Tuserbook() override;
};

// The program-wide reference; cleared when the window is destroyed.
extern Tuserbook* userbook;
