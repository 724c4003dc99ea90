// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Prompter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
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
        const auto box = createMessageBox(parent, icon, caption, text, buttons);
        switch (box->exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return refusal(buttons);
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
                            const QString& filter, QString* chosenFilter) override {
        const ToolkitSettingsAside aside;  // for as long as the dialog below lives
        QFileDialog dlg(parent, title, proposedPath, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.selectFile(proposedPath);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        if (chosenFilter) *chosenFilter = dlg.selectedNameFilter();
        return dlg.selectedFiles().first();
    }

    QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) override {
        const ToolkitSettingsAside aside;
        QFileDialog dlg(parent, title, folder, filter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().first();
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }
};

// The button Enter presses where the toolkit's own choice would not do.
QMessageBox::StandardButton defaultButtonOf(Prompter::Buttons buttons) {
    return buttons == Prompter::Buttons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::NoButton;
}

QMessageBox::StandardButtons standardButtons(Prompter::Buttons buttons) {
    switch (buttons) {
    case Prompter::Buttons::Ok: return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
    case Prompter::Buttons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The picture of a message box's icon, as the toolkit's own box shows it.
QPixmap iconPicture(const QWidget* w, QMessageBox::Icon icon) {
    QStyle::StandardPixmap which;
    switch (icon) {
    case QMessageBox::Information: which = QStyle::SP_MessageBoxInformation; break;
    case QMessageBox::Warning: which = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Critical: which = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: which = QStyle::SP_MessageBoxQuestion; break;
    default: return {};
    }
    const int size = w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, w);
    return w->style()->standardIcon(which, nullptr, w).pixmap(size, size);
}

QMessageBox::Icon standardIcon(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::None: return QMessageBox::NoIcon;
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

void nameButtons(QDialogButtonBox* box) {
    const std::pair<QDialogButtonBox::StandardButton, const char16_t*> names[] = {
        {QDialogButtonBox::Ok, u"確定"}, {QDialogButtonBox::Cancel, u"取消"},
        {QDialogButtonBox::Yes, u"是"}, {QDialogButtonBox::No, u"否"}};
    for (const auto& [which, name] : names)
        if (QPushButton* b = box->button(which)) b->setText(QString::fromUtf16(name));
}

// A message box for a long list (every file a window could not open, say): the icon and the first
// line, then the other lines in a read-only text area of a few lines that scrolls, then the
// buttons. Its result is the standard button pressed, as a message box gives.
class ListMessageBox : public QDialog {
public:
    ListMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& first,
                   const QStringList& rest, QMessageBox::StandardButtons buttons,
                   QMessageBox::StandardButton defaultButton)
        : QDialog(parent) {
        setObjectName(QStringLiteral("listMessageBox"));
        setWindowTitle(caption);
        setModal(true);
        auto* grid = new QGridLayout(this);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        const QPixmap picture = iconPicture(this, icon);
        if (!picture.isNull()) {
            auto* iconLabel = new QLabel(this);
            iconLabel->setPixmap(picture);
            grid->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignTop);
        }
        auto* heading = new QLabel(first, this);
        heading->setObjectName(QStringLiteral("heading"));
        heading->setWordWrap(true);
        grid->addWidget(heading, 0, 1);

        list_ = new QPlainTextEdit(this);
        list_->setObjectName(QStringLiteral("list"));
        list_->setReadOnly(true);
        list_->setLineWrapMode(QPlainTextEdit::NoWrap);
        list_->setPlainText(rest.join('\n'));
        const QFontMetrics fm(list_->font());
        int widest = 0;
        for (const QString& line : rest) widest = std::max(widest, fm.horizontalAdvance(line));
        const QRect screenRect = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const int frame = 2 * list_->frameWidth() + 2 * int(list_->document()->documentMargin());
        const int scrollBar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        list_->setFixedSize(std::clamp(widest + frame + scrollBar, 320, screenRect.width() * 2 / 3),
                            fm.lineSpacing() * (kMessageBoxMaxLines - 2) + frame);
        grid->addWidget(list_, 1, 1);

        auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), this);
        nameButtons(buttonBox);
        connect(buttonBox, &QDialogButtonBox::clicked, this,
                [this, buttonBox](QAbstractButton* b) { done(int(buttonBox->standardButton(b))); });
        grid->addWidget(buttonBox, 2, 0, 1, 2);
        QAbstractButton* preferred = defaultButton != QMessageBox::NoButton
                                         ? buttonBox->button(QDialogButtonBox::StandardButton(int(defaultButton)))
                                         : nullptr;
        if (!preferred && !buttonBox->buttons().isEmpty()) preferred = buttonBox->buttons().first();
        if (auto* b = qobject_cast<QPushButton*>(preferred)) b->setDefault(true);
    }

private:
    QPlainTextEdit* list_;
};

Prompter*& current() {
    static Prompter* p = nullptr;
    return p;
}

}  // namespace

std::unique_ptr<QDialog> createMessageBox(QWidget* parent, Prompter::Icon icon, const QString& caption,
                                          const QString& text, Prompter::Buttons buttons) {
    const QStringList lines = text.split('\n');
    if (lines.size() > kMessageBoxMaxLines)
        return std::make_unique<ListMessageBox>(parent, standardIcon(icon), caption, lines.first(), lines.mid(1),
                                                standardButtons(buttons), defaultButtonOf(buttons));
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(caption);
    box->setText(text);
    box->setIcon(standardIcon(icon));
    box->setStandardButtons(standardButtons(buttons));
    if (defaultButtonOf(buttons) != QMessageBox::NoButton) box->setDefaultButton(defaultButtonOf(buttons));
    // A box narrower than its caption has the caption cut in its title bar: the box is made wide
    // enough for it, with room for the title bar's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int captionWidth = box->fontMetrics().horizontalAdvance(caption) + 160;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    if (auto* buttonBox = box->findChild<QDialogButtonBox*>()) nameButtons(buttonBox);
    return box;
}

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

bool askBeforeLosing(QWidget* parent, const QString& caption, const QString& text) {
    return prompter().message(parent, Prompter::Icon::Warning, caption, text, Prompter::Buttons::YesNoDefaultNo) ==
           Prompter::Answer::Yes;
}

bool askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    return prompter().message(parent, Prompter::Icon::None, caption, text, Prompter::Buttons::YesNo) ==
           Prompter::Answer::Yes;
}
