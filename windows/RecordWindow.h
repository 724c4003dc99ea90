#pragma once
// 錯字記錄: the record of characters missed, with saving and clearing. The same window also
// keeps the eighteen exercise lists of the classroom for the whole run (never shown).
#include "core/ExList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class RecordWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecordWindow(QWidget* parent = nullptr);
    ~RecordWindow() override;

    // The exercise lists, n from 1 to 18; 1..17 are built in, 18 is filled from exall.dta
    // when it is first chosen.
    ExList& exerciseList(int n);

    // The record: whole items, in the order they were missed, duplicates kept.
    const ExList& missed() const { return missedItems_; }
    // The record as the list a review asks from: the classroom hands it to its session.
    ExList& reviewList() { return missedItems_; }
    // Adds one item at the end of the record (and of its list on screen).
    void appendWrong(const QByteArray& item);
    // Empties the record and its list on screen.
    void clearWrong();

    // Initial folder of the save dialog (the classroom sets it when first shown).
    void setSaveDir(const QString& dir) { saveDir_ = dir; }

    // Handlers of the buttons, and what the window does each time it comes forward.
    void saveRecord();  // 儲存錯字
    void clearRecord();  // 清除錯字
    void returnToExercise();  // 返回練習
    void refreshOnActivate();
    // 查碼 for the chosen item's character: the window closes and the lookup shows it.
    void lookUpSelected();

signals:
    void lookupAsked(const QString& character);
    // The learner cleared the record here: the classroom goes back to its first exercise.
    void cleared();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void setUp();
    void refreshView();

    QLabel* motto;
    QLabel* luckyNote;
    QPushButton* saveButton;
    QPushButton* clearButton;
    QPushButton* returnButton;
    QListWidget* recordView;
    QLabel* saveNote;
    QLabel* printNote;

    ExList lists_[18];
    ExList missedItems_;
    QString saveDir_;
    QString lastSaveName_;
};
