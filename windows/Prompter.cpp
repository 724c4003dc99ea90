#include "windows/Prompter.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The toolkit's file dialog keeps its state (folders visited, view mode) in QtProject.conf in the
// learner's configuration folder, a file every Qt program shares. The classroom keeps nothing
// between runs and writes nothing there: while the dialog lives, the toolkit's per-user settings
// of the native format are looked for in a folder of this run, removed when the program ends.
// Every other use of the settings is left alone, and the usual folder is back once the dialog is gone.
class ToolkitSettingsAside {
public:
    ToolkitSettingsAside() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        if (runFolder().isValid())
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runFolder().path());
#endif
    }
    ~ToolkitSettingsAside() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        // Where the settings look by default on this platform.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
#endif
    }
    ToolkitSettingsAside(const ToolkitSettingsAside&) = delete;
    ToolkitSettingsAside& operator=(const ToolkitSettingsAside&) = delete;

private:
    static QTemporaryDir& runFolder() {
        static QTemporaryDir dir;
        return dir;
    }
};

class QtPrompter : public Prompter {
public:
    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                   Buttons buttons) override {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        }
        box.setButtonText(QMessageBox::Ok, QStringLiteral("確定"));
        box.setButtonText(QMessageBox::Cancel, QStringLiteral("取消"));
        box.setButtonText(QMessageBox::Yes, QStringLiteral("是"));
        box.setButtonText(QMessageBox::No, QStringLiteral("否"));
        switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }

    std::optional<QString> getText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& initial) override {
        QInputDialog dlg(parent);
        dlg.setWindowTitle(caption);
        dlg.setLabelText(prompt);
        dlg.setTextValue(initial);
        dlg.setOkButtonText(QStringLiteral("確定"));
        dlg.setCancelButtonText(QStringLiteral("取消"));
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return dlg.textValue();
    }

    QString getSaveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                            const QString& filter) override {
        const ToolkitSettingsAside aside;  // for as long as the dialog below lives
        QFileDialog dlg(parent, title, proposedPath, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.selectFile(proposedPath);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().first();
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }
};

Prompter*& current() {
    static Prompter* p = nullptr;
    return p;
}

}  // namespace

Prompter& prompter() {
    static QtPrompter qt;
    return current() ? *current() : qt;
}

void setPrompter(Prompter* p) { current() = p; }

QString appTitle() { return QStringLiteral("星橋字塾"); }

void warningBox(QWidget* parent, const QString& text) {
    prompter().message(parent, Prompter::Icon::Warning, appTitle(), text, Prompter::Buttons::Ok);
}

void errorBox(QWidget* parent, const QString& text) {
    prompter().message(parent, Prompter::Icon::Error, appTitle(), text, Prompter::Buttons::Ok);
}

void infoBox(QWidget* parent, const QString& text) {
    prompter().message(parent, Prompter::Icon::None, appTitle(), text, Prompter::Buttons::Ok);
}

bool askOkCancel(QWidget* parent, const QString& caption, const QString& text) {
    return prompter().message(parent, Prompter::Icon::None, caption, text, Prompter::Buttons::OkCancel) ==
           Prompter::Answer::Ok;
}

bool askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    return prompter().message(parent, Prompter::Icon::None, caption, text, Prompter::Buttons::YesNo) ==
           Prompter::Answer::Yes;
}

// --- ScriptedPrompter ---

Prompter::Answer ScriptedPrompter::message(QWidget*, Icon icon, const QString& caption, const QString& text,
                                           Buttons buttons) {
    shown.append({icon, caption, text, buttons});
    if (!answers.isEmpty()) return answers.dequeue();
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

std::optional<QString> ScriptedPrompter::getText(QWidget*, const QString& caption, const QString& prompt,
                                                 const QString&) {
    prompts.append(caption + "|" + prompt);
    if (texts.isEmpty()) return std::nullopt;
    return texts.dequeue();
}

QString ScriptedPrompter::getSaveFileName(QWidget*, const QString&, const QString& proposedPath, const QString&) {
    saveRequests.append(proposedPath);
    return files.isEmpty() ? QString() : files.dequeue();
}

int ScriptedPrompter::exec(QDialog* dialog) {
    execs.append(dialog);
    return onExec ? onExec(dialog) : 0;
}
