// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 課室手冊: a picture with eight buttons; seven open help topics, the eighth closes the manual.
#include <QDialog>

#include "windows/HelpWindow.h"

#include <optional>

class QLabel;
class QToolBar;
class QToolButton;

class Manual : public QDialog {
    Q_OBJECT
public:
    // `help` shows the topics the buttons open.
    Manual(QWidget* parent, HelpWindow& help);
    ~Manual() override;

    // Opens a topic in the help viewer, as its button does; the manual stays open, in sight.
    void openTopic(HelpTopic topic);

private:
    HelpWindow& help_;
    QLabel* backdrop;
    QToolBar* leftBar;
    QToolBar* rightBar;
    QToolButton* introButton;
    QToolButton* courseGuideButton;
    QToolButton* usageButton;
    QToolButton* returnButton;
    QToolButton* menusButton;
    QToolButton* exerciseBarButton;
    QToolButton* toolbarButton;
    QToolButton* adviceButton;
};
