// The classroom's side of the learner's own data: the history it records answers into, the
// progress window, the weak-character choice, the settings it remembers, and the learner's
// control over all of it.
#include "windows/Classroom.h"

#include "core/AppDir.h"
#include "core/ExerciseLists.h"
#include "data/Lists.h"
#include "history/History.h"
#include "history/Records.h"
#include "windows/ClassroomCompanions.h"
#include "windows/OnDemand.h"
#include "windows/ProgressWindow.h"
#include "windows/Prompter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QSettings>

namespace {
const QString kWeakName = QStringLiteral("常錯字練習");
}

void Classroom::useLearnerData() {
    toolsMenu->addSeparator();
    auto item = [this](const char* name, const QString& text, void (Classroom::*handler)()) {
        QAction* a = toolsMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    progressAction = item("progressAction", QStringLiteral("學習進度[&P]"), &Classroom::openProgress);
    progressAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    historyRecordingAction = toolsMenu->addAction(QStringLiteral("記錄學習歷程[&R]"));
    historyRecordingAction->setObjectName(QStringLiteral("historyRecordingAction"));
    historyRecordingAction->setCheckable(true);
    connect(historyRecordingAction, &QAction::toggled, this, &Classroom::setHistoryRecording);
    historyPlaceAction = item("historyPlaceAction", QStringLiteral("學習歷程的位置及清除[&D]"), &Classroom::showHistoryPlace);
    exportHistoryAction = item("exportHistoryAction", QStringLiteral("匯出學習歷程 (CSV)[&X]"), &Classroom::exportHistory);

    History* history = companions_.history();
    const bool keeping = history != nullptr;
    for (QAction* a : {progressAction, historyRecordingAction, historyPlaceAction, exportHistoryAction}) a->setEnabled(keeping);
    if (!history) return;
    session_.setRecorder(history);
    if (QSettings* s = companions_.settings()) history->setRecording(s->value(QStringLiteral("history/recording"), true).toBool());
    markOption(historyRecordingAction, history->recording());
    if (!history->isOn()) pendingHistoryWarning_ = history->warning();
    // The history's own thread says so; the box comes up in the classroom's.
    connect(history, &History::turnedOff, this, [this](const QString& warning) {
        pendingHistoryWarning_ = warning;
        reportHistoryFault();
    }, Qt::QueuedConnection);
    refreshWeakChoice();
}

void Classroom::reportHistoryFault() {
    if (historyWarned_ || pendingHistoryWarning_.isEmpty()) return;
    historyWarned_ = true;
    warningBox(this, pendingHistoryWarning_);
    focusAnswer();
}

void Classroom::refreshWeakChoice() {
    History* history = companions_.history();
    const bool any = history && !history->mostMissed(1).isEmpty();
    const int at = advancedSelector->findText(kWeakName);
    if (any && at < 0) advancedSelector->addItem(kWeakName);
    if (!any && at >= 0) {
        if (session_.activeList() == &companions_.exerciseLists().weak()) returnToFirstExercise();
        advancedSelector->removeItem(at);
    }
}

bool Classroom::isWeakChoice(Selector which, int index) const {
    return which == Selector::Advanced && index >= 0 && advancedSelector->itemText(index) == kWeakName;
}

bool Classroom::buildWeakList() {
    History* history = companions_.history();
    ExList& weak = companions_.exerciseLists().weak();
    weak = history ? history->weakCharacters() : ExList();
    if (weak.count() > 0) return true;
    infoBox(this, QStringLiteral("現在沒有要再練習的常錯字，過幾天再來吧！"));
    return false;
}

void Classroom::openProgress() {
    History* history = companions_.history();
    if (!history) return;
    openOnDemand<ProgressWindow>(this, *history);
    focusAnswer();
}

void Classroom::setHistoryRecording(bool on) {
    History* history = companions_.history();
    if (!history) return;
    history->setRecording(on);
    markOption(historyRecordingAction, history->recording());
    remember("history/recording", history->recording());
    focusAnswer();
}

void Classroom::showHistoryPlace() {
    History* history = companions_.history();
    if (!history) return;
    const QString place = QDir::toNativeSeparators(history->path());
    const QString text = QStringLiteral("你的學習歷程只存放在這部電腦上：\n%1\n\n要清除全部學習歷程嗎？").arg(place);
    if (askYesNo(this, QStringLiteral("學習歷程"), text)) {
        QString warning;
        if (history->clear(&warning))
            infoBox(this, QStringLiteral("學習歷程已經清除。"));
        else
            warningBox(this, warning);
        refreshWeakChoice();
    }
    focusAnswer();
}

void Classroom::exportHistory() {
    History* history = companions_.history();
    if (!history) return;
    const QString proposed = QDir(documentsFolder()).filePath(QStringLiteral("學習歷程.csv"));
    const QString file = prompter().getSaveFileName(this, QStringLiteral("匯出學習歷程"), proposed,
                                                    QStringLiteral("CSV 檔案 (*.csv)"));
    if (file.isEmpty()) return;
    QString warning;
    if (!history->exportCsv(file, &warning)) warningBox(this, warning);
    focusAnswer();
}

void Classroom::remember(const char* key, const QVariant& value) {
    if (QSettings* s = companions_.settings()) s->setValue(QLatin1String(key), value);
}

void Classroom::restoreSettings() {
    QSettings* s = companions_.settings();
    if (!s) return;
    // Only an option that differs is set: setting the music again would start its tune afresh.
    auto restore = [s](const char* key, QAction* option) {
        const QVariant v = s->value(QLatin1String(key));
        if (v.isValid() && v.toBool() != option->isChecked()) option->setChecked(v.toBool());
    };
    restore("view/keys", showKeysAction);
    restore("view/radicals", showRadicalsAction);
    restore("view/clock", showClockAction);
    restore("view/random", randomModeAction);
    restore("sound/music", musicAction);
    // The exercise last chosen, open as if chosen again; an entry no longer there is left alone.
    const QString last = s->value(QStringLiteral("exercise/last")).toString();
    for (const Selector which : {Selector::Basic, Selector::Advanced}) {
        const int index = last.isEmpty() ? -1 : selectorBox(which)->findText(last);
        if (index < 0 || isWeakChoice(which, index)) continue;
        chooseExercise(which, index);
        break;
    }
}

QString Classroom::proposedTimeLimit() const {
    QSettings* s = companions_.settings();
    return s ? s->value(QStringLiteral("exercise/timeLimit"), QStringLiteral("0")).toString() : QStringLiteral("0");
}
