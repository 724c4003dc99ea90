// SPDX-License-Identifier: GPL-3.0-or-later
// 老師的練習: the teacher's own lists in the advanced selector, run like any exercise there, and
// the import of a list into the learner's own folder.
#include "windows/Classroom.h"

#include "core/AppDir.h"
#include "core/BoundedFile.h"
#include "core/CodeLookup.h"
#include "core/ExerciseLists.h"
#include "core/TeacherList.h"
#include "windows/ClassroomCompanions.h"
#include "windows/Prompter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QStyle>

namespace {
// The selector's entries of the teacher's group carry these: the group's heading (and the line
// above it) a role's mark, each list its exercise number.
constexpr int kTeacherListRole = Qt::UserRole + 1;
constexpr int kTeacherGroupRole = Qt::UserRole + 2;
const QString kGroupTitle = QStringLiteral("老師的練習");
}  // namespace

// Must run before setListImportFolder(), which switches the action made here. The action starts
// disabled because there is no folder to import into until that call names one.
void Classroom::useTeacherLists() {
    exerciseMenu->addSeparator();
    importListAction = exerciseMenu->addAction(QStringLiteral("匯入老師的練習[&I]"));
    importListAction->setObjectName(QStringLiteral("importListAction"));
    importListAction->setEnabled(false);
    connect(importListAction, &QAction::triggered, this, &Classroom::importTeacherList);
}

// An empty folder turns importing off again; importTeacherList() repeats the check for itself, so
// a direct call does nothing either.
void Classroom::setListImportFolder(const QString& folder) {
    listImportFolder_ = folder;
    importListAction->setEnabled(!folder.isEmpty());
}

// Gives the exercise number of a teacher's list, or 0 for anything else: another selector, index
// -1 (nothing chosen), or an entry without the role, whose empty variant converts to 0. A list's
// own number must therefore not be 0.
int Classroom::teacherChoice(Selector which, int index) const {
    if (which != Selector::Advanced || index < 0) return 0;
    return advancedSelector->itemData(index, kTeacherListRole).toInt();
}

// The first entry that carries either mark. Without a group this is count(), so the result also
// serves as the place to append one, and loops that run from it to the end do nothing.
int Classroom::teacherGroupStart() const {
    for (int i = 0; i < advancedSelector->count(); ++i)
        if (advancedSelector->itemData(i, kTeacherGroupRole).toBool() || teacherChoice(Selector::Advanced, i)) return i;
    return advancedSelector->count();
}

// Keyed by exercise number; were two lists to share a number, the later one's title would replace
// the earlier one's.
QHash<int, QString> Classroom::teacherListTitles() {
    QHash<int, QString> titles;
    for (const teacher_list::List& l : companions_.exerciseLists().teacherLists().lists()) titles.insert(l.exercise, l.title);
    return titles;
}

// Rebuilds the whole group from the shelf, so it can be called after any change to the lists. The
// entries before the group keep their indexes, since the group stands at the end.
void Classroom::showTeacherLists() {
    const teacher_list::ListShelf& shelf = companions_.exerciseLists().teacherLists();
    // 0 means the session is not on a teacher's list. The number is taken before the session may
    // be sent back to the first exercise; for a vanished list it then matches no new entry, so the
    // last loop leaves the selection alone.
    const int running = teacher_list::isListId(session_.exercise()) ? session_.exercise() : 0;
    // A list that is no longer there cannot go on.
    if (running && !shelf.find(running)) returnToFirstExercise();
    const int start = teacherGroupStart();
    {
        // Removing and adding entries can move the combo box's current index. With its signals
        // blocked, that is not taken for the learner choosing another exercise. The block ends
        // with these braces.
        const QSignalBlocker quiet(advancedSelector);
        while (advancedSelector->count() > start) advancedSelector->removeItem(start);
        if (!shelf.isEmpty()) {
            // A line and the group's heading, which cannot be chosen, then the lists by title.
            advancedSelector->insertSeparator(start);
            // The line is marked as well as the heading, so that teacherGroupStart() finds the
            // line first and the next rebuild removes it too. Marking only the heading would leave
            // one more line behind each time.
            advancedSelector->setItemData(start, true, kTeacherGroupRole);
            advancedSelector->addItem(QStringLiteral("—— %1 ——").arg(kGroupTitle));
            const int heading = advancedSelector->count() - 1;
            advancedSelector->setItemData(heading, true, kTeacherGroupRole);
            // A combo box has a standard item model unless it is given another; with a different
            // one the heading is simply left choosable. Without flags the entry is neither enabled
            // nor selectable.
            if (auto* model = qobject_cast<QStandardItemModel*>(advancedSelector->model()))
                model->item(heading)->setFlags(Qt::NoItemFlags);
            for (const teacher_list::List& l : shelf.lists()) {
                advancedSelector->addItem(l.title);
                const int at = advancedSelector->count() - 1;
                // This number is what teacherChoice() reads back; the title is only for show, so
                // two lists may bear the same one.
                advancedSelector->setItemData(at, l.exercise, kTeacherListRole);
                advancedSelector->setItemData(at, QStringLiteral("%1（%2 個字）\n%3").arg(l.title).arg(l.items.count()).arg(QDir::toNativeSeparators(l.path)),
                                              Qt::ToolTipRole);
            }
        }
        // The entry in force stays chosen.
        for (int i = 0; running && i < advancedSelector->count(); ++i)
            if (teacherChoice(Selector::Advanced, i) == running) advancedSelector->setCurrentIndex(lastAdvancedIndex_ = i);
    }
    QAbstractItemView* view = advancedSelector->view();
    // Starts from the present minimum, so the drop-down list grows for long titles but does not
    // shrink when they go. A title 240 pixels wide with a 14-pixel scroll bar asks for 240 + 14 +
    // 16 = 270.
    int widest = view->minimumWidth();
    for (int i = start; i < advancedSelector->count(); ++i)
        widest = qMax(widest, view->fontMetrics().horizontalAdvance(advancedSelector->itemText(i)) +
                                  view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
    view->setMinimumWidth(widest);
}

void Classroom::importTeacherList() {
    if (listImportFolder_.isEmpty()) return;
    const QString file = prompter().getOpenFileName(this, QStringLiteral("匯入老師的練習"), documentsFolder(),
                                                    QStringLiteral("文字檔 (*.txt);;所有檔案 (*)"));
    if (file.isEmpty()) {
        focusAnswer();
        return;
    }
    QString why;
    // The file is read once: the bytes that are parsed are the very ones written to the learner's
    // folder below, even if the file changes in between.
    const std::optional<QByteArray> bytes = readRegularFile(file, teacher_list::kMaxFileBytes, &why);
    CodeLookup lookup;
    // The first two branches fill in only the refusal and rely on ok being false in a fresh
    // Reading.
    teacher_list::Reading reading;
    if (!bytes) {
        reading.refusal = QStringLiteral("「%1」不能當作老師的練習：%2。").arg(QDir::toNativeSeparators(file), why);
    } else if (!lookup.load(CodeLookup::defaultPath(), &why)) {
        reading.refusal = why;
    } else {
        reading = teacher_list::parse(*bytes, file, lookup);
    }
    if (!reading.ok) {
        warningBox(this, reading.refusal);
        focusAnswer();
        return;
    }
    // Kept in the learner's own folder, under a name the next start reads again.
    QString name = QFileInfo(file).fileName();
    // "words.TXT" stays as it is, while "words.md" becomes "words.md.txt".
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) name += QStringLiteral(".txt");
    const QString kept = QDir(listImportFolder_).filePath(name);
    // A file picked from the import folder itself is already in place and is not written over
    // itself.
    if (QFileInfo(kept).absoluteFilePath() != QFileInfo(file).absoluteFilePath()) {
        // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed
        // import leaves an earlier list of that name whole. The folder must be made before open(),
        // which does not create it.
        QSaveFile out(kept);
        if (!QDir().mkpath(listImportFolder_) || !out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() ||
            !out.commit()) {
            warningBox(this, QStringLiteral("無法把「%1」存進「%2」，沒有匯入。").arg(QDir::toNativeSeparators(file),
                                                                              QDir::toNativeSeparators(listImportFolder_)));
            focusAnswer();
            return;
        }
    }
    // Taken while the reading still holds its list; the next line moves the list out.
    const QString report = reading.report();
    teacher_list::List list = std::move(reading.list);
    list.path = kept;
    list.exercise = teacher_list::idOfFileName(name);
    teacher_list::ListShelf& shelf = companions_.exerciseLists().teacherLists();
    // A list of the same name is replaced; when it is the one in force, the session leaves it first.
    for (const teacher_list::List& l : shelf.lists())
        if (QFileInfo(l.path).fileName() == name && session_.exercise() == l.exercise) returnToFirstExercise();
    // Count and title are copied now because put() is handed the list itself, and the messages
    // below still need them.
    const int count = list.items.count();
    const QString title = list.title;
    shelf.put(std::move(list));
    // The selector must be rebuilt before the last loop, which looks for the new list's entry
    // there.
    showTeacherLists();
    if (report.isEmpty())
        infoBox(this, QStringLiteral("已經匯入「%1」，共 %2 個字，在「取碼進階」的「%3」裏。").arg(title).arg(count).arg(kGroupTitle));
    else
        warningBox(this, QStringLiteral("已經匯入「%1」，共 %2 個字。\n\n%3").arg(title).arg(count).arg(report));
    // The new list begins at once.
    for (const teacher_list::List& l : shelf.lists()) {
        // The list is found again by the path it was kept under, then its entry by exercise
        // number, as its index depends on the shelf's order.
        if (l.path != kept) continue;
        for (int i = teacherGroupStart(); i < advancedSelector->count(); ++i)
            if (teacherChoice(Selector::Advanced, i) == l.exercise) chooseExercise(Selector::Advanced, i);
    }
    focusAnswer();
}
