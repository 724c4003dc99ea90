// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's side of the learner's own data: the history it records answers into, the
// progress window, the weak-character choice, the settings it remembers, and the learner's
// control over all of it.
#include "windows/Classroom.h"

#include "core/AppDir.h"
#include "core/ExerciseLists.h"
#include "core/TimeRules.h"
#include "data/Lists.h"
#include "history/History.h"
#include "history/Records.h"
#include "windows/ClassroomCompanions.h"
#include "windows/OnDemand.h"
#include "windows/PasswordKeeper.h"
#include "windows/ProgressWindow.h"
#include "windows/Prompter.h"
#include "windows/TeacherView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QStyle>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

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
    historyPlaceAction = item("historyPlaceAction", QStringLiteral("學習歷程的位置[&D]"), &Classroom::showHistoryPlace);
    clearHistoryAction = item("clearHistoryAction", QStringLiteral("清除學習歷程[&E]"), &Classroom::clearHistory);
    exportHistoryAction = item("exportHistoryAction", QStringLiteral("匯出學習歷程 (CSV)[&X]"), &Classroom::exportHistory);
    if (companions_.classServer()) item("teacherViewAction", QStringLiteral("教師檢視[&T]"), &Classroom::openTeacherView);

    historyState = new QToolButton(statusStrip);
    historyState->setObjectName(QStringLiteral("historyState"));
    historyState->setAutoRaise(true);
    // The answer box keeps the keyboard: an Enter is always an answer's.
    historyState->setFocusPolicy(Qt::NoFocus);
    historyState->hide();
    connect(historyState, &QToolButton::clicked, this, [this] {
        warningBox(this, historyStateWarning_);
        focusAnswer();
    });

    History* history = companions_.history();
    const bool keeping = history != nullptr;
    for (QAction* a : {progressAction, historyRecordingAction, historyPlaceAction, clearHistoryAction, exportHistoryAction}) a->setEnabled(keeping);
    if (!history) return;
    session_.setRecorder(history);
    if (QSettings* s = companions_.settings()) history->setRecording(s->value(QStringLiteral("history/recording"), true).toBool());
    markOption(historyRecordingAction, history->recording());
    if (!history->isOn()) pendingHistoryWarning_ = history->warning();
    // The history's own thread says so. Mid-lesson no box comes up (the learner's next Enter would
    // close it unread, and lose that answer): the status strip shows it until it changes.
    connect(history, &History::stateChanged, this, [this](HistoryState, const QString& warning) {
        if (!warning.isEmpty()) historyStateWarning_ = warning;
        showHistoryState();
    }, Qt::QueuedConnection);
    connect(history, &History::deliveryChanged, this, &Classroom::showHistoryState, Qt::QueuedConnection);
    connect(history, &History::turnedOff, this, [this](const QString& warning) {
        historyStateWarning_ = warning;
        historyTurnedOff_ = true;
        showHistoryState();
    }, Qt::QueuedConnection);
    if (!history->isOn()) historyStateWarning_ = history->warning();
    // An older file's totals come a little after the start: 常錯字練習 is offered then.
    connect(history, &History::totalsReady, this, &Classroom::refreshWeakChoice, Qt::QueuedConnection);
    showHistoryState();
    refreshWeakChoice();
}

void Classroom::showHistoryState() {
    History* history = companions_.history();
    if (!history) return;
    QString word;
    QColor colour = Qt::white;
    QString tip = historyStateWarning_;
    // Once off, off for the run, whichever word about it came first.
    switch (historyTurnedOff_ ? HistoryState::Off : history->state()) {
    case HistoryState::On:
        if (!history->recording()) {
            word = QStringLiteral("歷程不記錄");
            tip = QStringLiteral("你關掉了「記錄學習歷程」，這時的練習不會記下來。");
        }
        break;
    case HistoryState::Waiting:
        word = QStringLiteral("歷程暫存中");
        colour = Qt::yellow;
        break;
    case HistoryState::Off:
        word = QStringLiteral("歷程未保存");
        break;
    }
    // With the history well, the class server's sign: connected, or how many rows wait. Never a
    // box: the lesson goes on whatever the server does.
    const DeliveryState delivery = history->deliveryState();
    if (word.isEmpty() && delivery != DeliveryState::Off) {
        const int waiting = history->deliveryWaiting();
        if (delivery == DeliveryState::Connected && waiting == 0) {
            word = QStringLiteral("已連線");
            colour = QColor(0x90, 0xee, 0x90);
            tip = QStringLiteral("練習記錄都已傳到班級伺服器。");
        } else {
            // Nothing waiting and no server: no count of zero, only that it is not connected.
            word = waiting == 0 ? QStringLiteral("未連線") : QStringLiteral("%1 筆待傳送").arg(waiting);
            colour = delivery == DeliveryState::Refused ? QColor(0xff, 0xa0, 0x80) : QColor(Qt::yellow);
            tip = delivery == DeliveryState::Connected ? QStringLiteral("正在傳送到班級伺服器。") : history->deliveryProblem();
            if (tip.isEmpty()) tip = QStringLiteral("正在連線到班級伺服器。");  // not tried yet
        }
    }
    historyState->setText(word);
    historyState->setToolTip(tip);
    historyState->setAccessibleDescription(tip);
    QPalette pal = historyState->palette();
    pal.setColor(QPalette::ButtonText, colour);
    historyState->setPalette(pal);
    historyState->adjustSize();
    historyState->move(titlePicture->geometry().right() + 4, (statusStrip->height() - historyState->height()) / 2);
    historyState->setVisible(!word.isEmpty());
    // The word is the learner's to read, not a box: clicking it gives the whole warning.
    historyState->setEnabled(!tip.isEmpty());
    showExerciseName(exerciseName->text());
}

void Classroom::reportHistoryFault() {
    if (historyWarned_ || pendingHistoryWarning_.isEmpty()) return;
    historyWarned_ = true;
    warningBox(this, pendingHistoryWarning_);
    focusAnswer();
}

namespace {
// The weak-character entry of the selector: its name while something is due, else when the next
// character comes back.
QString weakEntryText(qint64 due, qint64 now) {
    if (due <= now) return kWeakName;
    const QDate today = QDateTime::fromMSecsSinceEpoch(now).date();
    const QDate day = QDateTime::fromMSecsSinceEpoch(due).date();
    const qint64 days = today.daysTo(day);
    const QString when = days <= 0   ? QStringLiteral("今天稍後")
                         : days == 1 ? QStringLiteral("明天")
                         : days == 2 ? QStringLiteral("後天")
                                     : QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
    return QStringLiteral("%1（%2再來）").arg(kWeakName, when);
}
}  // namespace

void Classroom::refreshWeakChoice() {
    History* history = companions_.history();
    // Until an older file's totals are whole, when the next one is due is not known yet; the
    // entry is brought up to date when they are (totalsReady).
    if (history && !history->totalsAreReady()) return;
    // The cheap question first: with no miss at all there is nothing to time.
    const qint64 due = history && history->anyMissed() ? history->nextWeakDue() : -1;
    int at = -1;
    for (int i = 0; i < advancedSelector->count(); ++i)
        if (isWeakChoice(Selector::Advanced, i)) at = i;
    if (due < 0) {
        if (at < 0) return;
        if (session_.activeList() == &companions_.exerciseLists().weak()) returnToFirstExercise();
        advancedSelector->removeItem(at);
        if (lastAdvancedIndex_ > at) --lastAdvancedIndex_;
        return;
    }
    const QString text = weakEntryText(due, QDateTime::currentMSecsSinceEpoch());
    if (at < 0) {
        // Last of the catalogue's group, before the teacher's lists.
        at = teacherGroupStart();
        advancedSelector->insertItem(at, text, kWeakName);
        if (lastAdvancedIndex_ >= at) ++lastAdvancedIndex_;
    }
    advancedSelector->setItemText(at, text);
    // The dropped list is as wide as its longest entry, this one too.
    QAbstractItemView* list = advancedSelector->view();
    const int wide = list->fontMetrics().horizontalAdvance(text) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    if (wide > list->minimumWidth()) list->setMinimumWidth(wide);
}

bool Classroom::isWeakChoice(Selector which, int index) const {
    return which == Selector::Advanced && index >= 0 && advancedSelector->itemData(index).toString() == kWeakName;
}

bool Classroom::buildWeakList() {
    History* history = companions_.history();
    // Built aside: the list in force may be this one, and an empty build must not empty it.
    ExList built = history ? history->weakCharacters() : ExList();
    if (built.count() > 0) {
        companions_.exerciseLists().weak() = std::move(built);
        return true;
    }
    infoBox(this, QStringLiteral("現在沒有要再練習的常錯字，過幾天再來吧！"));
    return false;
}

void Classroom::openTeacherView() {
    const ClassServerSettings* server = companions_.classServer();
    if (!server) return;
    auto* view = new TeacherView(this, *server, nullptr,
                                 companions_.mayKeepTeacherPassword() ? desktopKeyring() : nullptr);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
}

void Classroom::openProgress() {
    History* history = companions_.history();
    if (!history) return;
    openOnDemand<ProgressWindow>(this, *history, teacherListTitles());
    focusAnswer();
}

void Classroom::setHistoryRecording(bool on) {
    History* history = companions_.history();
    if (!history) return;
    history->setRecording(on);
    markOption(historyRecordingAction, history->recording());
    remember("history/recording", history->recording());
    showHistoryState();
    focusAnswer();
}

void Classroom::showHistoryPlace() {
    History* history = companions_.history();
    if (!history) return;
    infoBox(this, QStringLiteral("你的學習歷程只存放在這部電腦上：\n%1").arg(QDir::toNativeSeparators(history->path())));
    focusAnswer();
}

QString Classroom::historyLossText() {
    History* history = companions_.history();
    int questions = 0;
    QDate first;
    for (const AccuracyPoint& p : history->accuracyOverTime(0, Period::Day)) {
        questions += p.questions;
        if (!first.isValid() || p.period < first) first = p.period;
    }
    const QString others = QStringLiteral("成績表、輔助字形練習和文章練習的記錄");
    const QString lost =
        questions > 0
            ? QStringLiteral("自%1年%2月%3日以來做過的%4題的作答記錄，以及%5")
                  .arg(first.year()).arg(first.month()).arg(first.day()).arg(questions).arg(others)
            : QStringLiteral("%1（還沒有作答記錄）").arg(others);
    return QStringLiteral("要清除全部學習歷程嗎？\n\n這會刪除%1，學習進度和常錯字練習都會從頭開始。清除以後無法復原。")
        .arg(lost);
}

void Classroom::clearHistory() {
    History* history = companions_.history();
    if (!history) return;
    if (askBeforeLosing(this, QStringLiteral("清除學習歷程"), historyLossText())) {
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
    return offeredTimeLimit(s ? s->value(QStringLiteral("exercise/timeLimit")).toString() : QString());
}
