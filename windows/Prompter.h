#pragma once
// Every modal thing that asks the learner (message boxes, the integer prompt, the save dialog,
// modal windows) goes through one Prompter, so tests can script the answers and never block.
#include <QList>
#include <QQueue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

class Prompter {
public:
    enum class Icon { None, Information, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;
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

// A prompter for tests: answers come from queues (default OK / Yes / Cancel when empty),
// every box shown is logged, and modal windows are handed to `onExec` instead of blocking.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
        Buttons buttons;
        QWidget* parent = nullptr;  // the window the box was shown over
    };
    QQueue<Answer> answers;                       // for message(); empty: Ok / Yes
    QQueue<std::optional<QString>> texts;         // for getText(); empty: Cancel
    QQueue<QString> files;                        // for getSaveFileName(); empty: Cancel
    QQueue<QString> filterChoices;                // the filter left chosen, by how its name begins; empty: the first
    std::function<int(QDialog*)> onExec;          // for exec(); empty: returns 0 at once
    QList<Shown> shown;                           // every message box, in order
    QList<QString> prompts;                       // every getText caption + "|" + prompt
    QList<QString> saveRequests;                  // every proposed save path
    QList<QString> saveFilters;                   // the filters each save offered
    QList<QDialog*> execs;                        // every dialog shown modally

    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text, Buttons buttons) override;
    std::optional<QString> getText(QWidget*, const QString& caption, const QString& prompt,
                                   const QString& initial) override;
    QString getSaveFileName(QWidget*, const QString& title, const QString& proposedPath,
                            const QString& filter, QString* chosenFilter) override;
    int exec(QDialog* dialog) override;
};
