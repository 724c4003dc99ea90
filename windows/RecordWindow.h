// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 錯字記錄: a view of the record of characters missed (kept by ExerciseLists), with saving and
// clearing.
#include "core/ExList.h"

#include <QDialog>

class ExerciseLists;
class QLabel;
class QListWidget;
class QPushButton;

class RecordWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the record of `lists`, which must outlive the window.
    explicit RecordWindow(ExerciseLists& lists, QWidget* parent = nullptr);
    ~RecordWindow() override;

    // Initial folder of the save dialog (the classroom sets it when first shown).
    void setSaveDir(const QString& dir) { saveDir_ = dir; }
    QString saveDir() const { return saveDir_; }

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

    ExerciseLists& lists_;
    QString saveDir_;
    bool saveBig5_ = false;  // the encoding the learner chose at the last save
    QString lastSaveName_;
};
