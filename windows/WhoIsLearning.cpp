// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WhoIsLearning.h"

#include "windows/Fonts.h"
#include "windows/WindowParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A name a learner types: long enough for any real one.
constexpr int kMaxTypedName = 60;
// Problems of the list shown to the teacher beneath the choice; the rest are counted.
constexpr int kProblemsShown = 3;
}  // namespace

// Asks who is about to start the lesson and holds the answer for learner() to give. The
// constructor settles once, in fromList_, whether the learner picks from a class list or types a
// name, and builds the input widgets of that one mode; code that touches them must therefore
// branch on fromList_ or run in the matching mode. Picking a class refills the learners, and both
// that and typing a name lead to updateStart(), which lets learner() decide whether the start
// button is enabled.
WhoIsLearning::WhoIsLearning(const ClassList* list, QWidget* parent) : QDialog(parent) {
    setUpWindow(this, {.name = "whoIsLearning", .title = QStringLiteral("誰在上課？"), .frame = WindowFrame::fixedDialog,
                       .modality = Qt::ApplicationModal});
    // The dialog works from its own member afterwards, never from the pointer; with a null list,
    // usable() is asked of a default ClassList.
    if (list) list_ = *list;
    fromList_ = list_.usable();

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(fromList_ ? QStringLiteral("請選你的班級和座號，再按「開始上課」。")
                                         : QStringLiteral("請寫你的名字，再按「開始上課」。"),
                               this);
    heading->setObjectName(QStringLiteral("whoHeading"));
    heading->setFont(Faces::ming(16));
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    if (fromList_) {
        classChoice = new QComboBox(this);
        classChoice->setObjectName(QStringLiteral("classChoice"));
        classChoice->addItems(list_.classes());
        learnerChoice = new QComboBox(this);
        learnerChoice->setObjectName(QStringLiteral("learnerChoice"));
        learnerChoice->setMinimumContentsLength(12);
        for (QComboBox* box : {classChoice, learnerChoice}) box->setFont(Faces::ming(16));
        auto* classLabel = new QLabel(QStringLiteral("班級[&C]："), this);
        auto* learnerLabel = new QLabel(QStringLiteral("座號和姓名[&N]："), this);
        labelField(classLabel, classChoice);
        labelField(learnerLabel, learnerChoice);
        form->addRow(classLabel, classChoice);
        form->addRow(learnerLabel, learnerChoice);
        // Connected only after both boxes exist and the classes are in: adding the first item
        // already changes the current index, and fillLearners() needs learnerChoice. That first
        // change goes unheard, hence the direct call below.
        connect(classChoice, &QComboBox::currentIndexChanged, this, &WhoIsLearning::fillLearners);
        fillLearners();
    } else {
        nameEntry = new QLineEdit(this);
        nameEntry->setObjectName(QStringLiteral("nameEntry"));
        nameEntry->setMaxLength(kMaxTypedName);
        nameEntry->setFont(Faces::ming(16));
        nameEntry->setMinimumWidth(240);
        auto* nameLabel = new QLabel(QStringLiteral("名字[&N]："), this);
        labelField(nameLabel, nameEntry);
        form->addRow(nameLabel, nameEntry);
        connect(nameEntry, &QLineEdit::textChanged, this, &WhoIsLearning::updateStart);
    }
    layout->addLayout(form);

    // What the teacher should know about the list: why it was not used, or which lines were not.
    QStringList notes;
    if (list && !list_.refusal.isEmpty()) notes << list_.refusal << QStringLiteral("請告訴老師。");
    if (fromList_ && !list_.problems.isEmpty()) {
        notes << QStringLiteral("班級名單有些行沒有用到（請告訴老師）：");
        // With five problems, the first three are listed and the dots follow; with exactly three
        // there are no dots.
        notes << list_.problems.mid(0, kProblemsShown);
        if (list_.problems.size() > kProblemsShown) notes << QStringLiteral("……");
    }
    if (!notes.isEmpty()) {
        // A label of its own for each line: the Ming face gives several lines of one label too
        // little room, and they run into each other.
        auto* note = new QWidget(this);
        note->setObjectName(QStringLiteral("classListNote"));
        note->setAccessibleDescription(notes.join(QLatin1Char('\n')));
        auto* lines = new QVBoxLayout(note);
        lines->setContentsMargins(0, 4, 0, 4);
        lines->setSpacing(2);
        for (const QString& text : notes) {
            // A single note may itself hold line breaks, so it is split again to keep one line to
            // a label.
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                auto* label = new QLabel(line, note);
                label->setFont(Faces::ming(13));
                lines->addWidget(label);
            }
        }
        layout->addWidget(note);
    }

    auto* buttons = new QDialogButtonBox(this);
    startButton = buttons->addButton(QStringLiteral("開始上課"), QDialogButtonBox::AcceptRole);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setDefault(true);
    QPushButton* leave = buttons->addButton(QStringLiteral("離開"), QDialogButtonBox::RejectRole);
    leave->setObjectName(QStringLiteral("leaveButton"));
    // Tests learner() again at the moment of acceptance, so this path never accepts an empty
    // answer, whatever state the button is in.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!learner().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint: it follows its contents and cannot be resized by
    // hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // An untouched name field has sent no textChanged, and the first fillLearners() ran before the
    // button was made, so the starting state must be set here.
    updateStart();
    if (fromList_)
        classChoice->setFocus();
    else
        nameEntry->setFocus();
}

void WhoIsLearning::fillLearners() {
    learnerChoice->clear();
    for (const ClassMember& m : list_.membersOf(classChoice->currentText()))
        learnerChoice->addItem(QStringLiteral("%1號 %2").arg(m.number, m.name), m.number);
    updateStart();
}

void WhoIsLearning::updateStart() {
    if (startButton) startButton->setEnabled(!learner().isEmpty());  // none yet while the lists are first filled
}

// A typed name leaves class and number blank and is normalised on each call, so the start button
// is judged by the normalised text. A listed learner is looked up again by class and number; the
// first match wins, so this relies on numbers being unique within a class.
Learner WhoIsLearning::learner() const {
    if (!fromList_) return {{}, {}, normalLearnerText(nameEntry->text())};
    const QString number = learnerChoice->currentData().toString();
    for (const ClassMember& m : list_.membersOf(classChoice->currentText()))
        if (m.number == number) return {m.className, m.number, m.name};
    // Reached when no member matches, as when the chosen class has no members and the current data
    // is empty.
    return {};
}
