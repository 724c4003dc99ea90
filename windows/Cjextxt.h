#pragma once
// 錯字記錄: the record of characters missed, with saving and clearing. The same window also
// keeps the eighteen exercise lists of the classroom for the whole run (never shown).
#include "core/ExList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Texform : public QDialog {
    Q_OBJECT
public:
    explicit Texform(QWidget* parent = nullptr);
    ~Texform() override;

    // The exercise lists ListBox1..ListBox18 (n from 1 to 18); 1..17 are built in, 18 is
    // filled from exall.dta when it is first chosen.
    ExList& listBox(int n);

    // The record: whole items, in the order they were missed, duplicates kept.
    ExList wrongex;
    // Adds one item at the end of the record (and of its list on screen).
    void appendWrong(const QByteArray& item);
    void clearWrong();

    void FormCreate();
    void FormActivate();
    void BitBtn3Click();  // 儲存錯字
    void BitBtn2Click();  // 清除錯字
    void BitBtn1Click();  // 返回練習
    // Puts the classroom back on the first basic exercise.
    void Initex();

    // Initial folder of the save dialog (the classroom sets it when first shown).
    void setSaveDir(const QString& dir) { saveDir_ = dir; }
    QString saveDir() const { return saveDir_; }
    QString lastSaveName() const { return lastSaveName_; }

    QListWidget* wrongexView() const { return wrongexView_; }
    QLabel* LabelEffect1;
    QLabel* LabelEffect2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QLabel* Label1;
    QLabel* Label2;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void refreshView();
    ExList lists_[18];
    QListWidget* wrongexView_;
    QString saveDir_;
    QString lastSaveName_;
};

// The program-wide reference to the record window.
extern Texform* exform;
