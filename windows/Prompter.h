// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every modal thing that asks the learner (message boxes, the integer prompt, the save dialog,
// modal windows) goes through one Prompter, so tests can script the answers and never block.
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QWidget;

class Prompter {
public:
    enum class Icon { None, Information, Warning, Error };
    // YesNoDefaultNo: for a question whose Yes loses something, so that Enter alone keeps it.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoDefaultNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;
    // What a box closed without a choice answers: No, OK or Cancel.
    static Answer refusal(Buttons buttons) {
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        default: return Answer::No;
        }
    }
    virtual Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                           Buttons buttons) = 0;
    // Returns the text on OK, nothing on Cancel.
    virtual std::optional<QString> getText(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& initial) = 0;
    // Returns the chosen path, or an empty string on Cancel. `filter` may offer several filters
    // (separated by ";;", the first chosen at first); the one the user left chosen goes to
    // *chosenFilter.
    virtual QString getSaveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                                    const QString& filter, QString* chosenFilter = nullptr) = 0;
    // Returns the chosen file to read, or an empty string on Cancel.
    virtual QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) = 0;
    // Shows a window modally and returns its result.
    virtual int exec(QDialog* dialog) = 0;
};

// The box the Qt prompter shows for message(): the toolkit's message box, or, for a text of more
// lines than a box may grow to, a box of the same kind whose first line stands above a scrolling
// list of the others, so it never runs off the screen. Returned unshown, so a test can look at it
// without blocking; its exec() gives a QMessageBox::StandardButton.
std::unique_ptr<QDialog> createMessageBox(QWidget* parent, Prompter::Icon icon, const QString& caption,
                                          const QString& text, Prompter::Buttons buttons);
// Lines of text a message box shows before its list scrolls instead.
inline constexpr int kMessageBoxMaxLines = 12;

// The prompter in force: the Qt one unless a test installed its own.
Prompter& prompter();
void setPrompter(Prompter* p);  // nullptr restores the Qt one

// The application title, caption of plain boxes.
QString appTitle();

// Shorthands for the common boxes.
void warningBox(QWidget* parent, const QString& text);                 // warning, one OK
void errorBox(QWidget* parent, const QString& text);                   // the standard error box
void infoBox(QWidget* parent, const QString& text);                    // plain box, one OK
bool askOkCancel(QWidget* parent, const QString& caption, const QString& text);
bool askYesNo(QWidget* parent, const QString& caption, const QString& text);
// Yes only when the learner chooses it: No is the default button.
bool askBeforeLosing(QWidget* parent, const QString& caption, const QString& text);

