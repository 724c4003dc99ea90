// SPDX-License-Identifier: GPL-3.0-or-later
// The window owner where learners take turns on one login: who is learning, their own folder,
// and the change from one learner to the next.
#include "app/SharedUse.h"

#include "app/LearnerSettings.h"
#include "app/Splash.h"
#include "app/WindowOwner.h"
#include "core/ClassList.h"
#include "core/ExerciseLists.h"
#include "history/History.h"
#include "windows/Classroom.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/LookupWindow.h"
#include "windows/Prompter.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"
#include "windows/WhoIsLearning.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>

bool keepLearnerDataAsSetUp(WindowOwner& windows, const MachineSettings& machine, QWidget* splash) {
    const QString machineNotice = machine.problems.join(QLatin1Char('\n'));
    windows.deliverRowsTo(machine.classServer);
    if (!machine.shared) {
        QString settingsNotice;
        auto settings = openLearnerSettings(&settingsNotice, QDateTime::currentMSecsSinceEpoch());
        QStringList notices{machineNotice, settingsNotice};
        notices.removeAll(QString());
        windows.keepLearnerData(History::defaultPath(), std::move(settings), notices.join(QStringLiteral("\n\n")));
        return true;
    }
    windows.shareAmongLearners(machine, QFileInfo(History::defaultPath()).absolutePath(), machineNotice);
    // The question is asked over nothing: the card would stand in front of it.
    if (splash) splash->hide();
    if (!windows.askWhoIsLearning()) return false;
    if (auto* card = qobject_cast<Splash*>(splash)) card->showNow();
    return true;
}

void WindowOwner::shareAmongLearners(const MachineSettings& machine, const QString& loginDataFolder,
                                     const QString& notice) {
    machine_ = machine;
    loginDataFolder_ = loginDataFolder;
    machineNotice_ = notice;
}

bool WindowOwner::askWhoIsLearning() {
    // Read at every asking: the teacher may have mended the list since the last.
    std::optional<ClassList> list;
    if (!machine_->classList.isEmpty()) list = readClassList(machine_->classList);
    WhoIsLearning who(list ? &*list : nullptr);
    if (prompter().exec(&who) != QDialog::Accepted || who.learner().isEmpty()) return false;
    learner_ = who.learner();

    const LearnerPlace place = learnerPlace(loginDataFolder_, learner_);
    learnerFolder_ = place.folder;
    learnerHold_ = std::make_unique<LearnerFolderHold>(place, learner_);
    QStringList notices;
    if (!machineNotice_.isEmpty()) notices << std::exchange(machineNotice_, {});  // the machine's own: said once
    QString settingsNotice;
    std::unique_ptr<QSettings> settings;
    if (QFileInfo(place.folder).isDir())
        settings = openLearnerSettingsAt(place.settingsPath, &settingsNotice, QDateTime::currentMSecsSinceEpoch());
    if (!settingsNotice.isEmpty()) notices << settingsNotice;
    // Held elsewhere (another machine on a shared home): no history rather than two writers of one file.
    if (!learnerHold_->held()) notices << learnerHold_->why();
    keepLearnerData(learnerHold_->held() ? place.historyPath : QString(), std::move(settings),
                    notices.join(QStringLiteral("\n\n")));
    return true;
}

void WindowOwner::markTurn() {
    Classroom* room = classroom_.get();
    room->setWindowTitle(QStringLiteral("%1 - %2").arg(room->windowTitle(), learner_.shownAs()));
    auto* change = new QAction(QStringLiteral("換人[&N]"), room);
    change->setObjectName(QStringLiteral("changeLearnerAction"));
    change->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    room->findChild<QMenu*>(QStringLiteral("fileMenu"))->insertAction(room->findChild<QAction*>(QStringLiteral("quitAction")), change);
    connect(change, &QAction::triggered, this, [this, room] {
        if (askOkCancel(room, QStringLiteral("換人"),
                        QStringLiteral("%1要下課了嗎？\n練習會記下來，再換下一位同學上課。").arg(learner_.shownAs())))
            changeLearner();
    });
}

void WindowOwner::changeLearner() {
    // The classroom goes once the menu that asked has returned.
    QTimer::singleShot(0, this, [this] {
        // Between two turns no window is up; that is no reason to end the program.
        const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        if (classroom_) classroom_->close();  // the windows it opened close with it
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->hide();
        // In the reverse order of making: the history writes what is queued as it closes, the
        // settings are saved as they go, and the lock on the folder is let go last.
        lookupWindow_.reset();
        typingReport_.reset();
        hintWindow_.reset();
        shapeChart_.reset();
        scoreSheet_.reset();
        recordWindow_.reset();
        classroom_.reset();
        serverLists_.reset();
        exerciseLists_.reset();
        history_.reset();
        historyPath_.clear();
        settings_.reset();
        settingsNotice_.clear();
        learnerHold_.reset();
        learner_ = {};
        learnerFolder_.clear();

        const bool next = askWhoIsLearning();
        QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
        if (!next) {
            QCoreApplication::quit();
            return;
        }
        build();
        showClassroom(nullptr);
    });
}
