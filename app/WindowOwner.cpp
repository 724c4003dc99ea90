// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowOwner.h"

#include "history/History.h"
#include "core/AppDir.h"
#include "core/ExerciseLists.h"
#include "data/Lists.h"
#include "windows/Classroom.h"
#include "core/CodeLookup.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/LookupWindow.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QScreen>
#include <QTimer>

#include <utility>

WindowOwner::WindowOwner() = default;

WindowOwner::~WindowOwner() = default;

void WindowOwner::keepLearnerData(const QString& historyPath, std::unique_ptr<QSettings> settings,
                                  const QString& settingsNotice) {
    historyPath_ = historyPath;
    if (!machine_) learnerFolder_ = historyPath.isEmpty() ? QString() : QFileInfo(historyPath).absolutePath();
    settings_ = std::move(settings);
    settingsNotice_ = settingsNotice;
}

void WindowOwner::build() {
    if (!historyPath_.isEmpty()) {
        // A fault leaves the history off; the classroom says so once it is up, and goes on.
        history_ = std::make_unique<History>();
        history_->open(historyPath_);
    }
    exerciseLists_ = std::make_unique<ExerciseLists>();
    classroom_ = std::make_unique<Classroom>(*this);
    recordWindow_ = std::make_unique<RecordWindow>(*exerciseLists_);
    Classroom* room = classroom_.get();
    RecordWindow* record = recordWindow_.get();
    connect(record, &RecordWindow::cleared, room, &Classroom::returnToFirstExercise);
    connect(record, &RecordWindow::lookupAsked, this, [this](const QString& ch) { lookupWindow().showFor(ch); });
    room->returnToFirstExercise();
    room->restoreSettings();
    if (machine_) markTurn();
}

void WindowOwner::buildLater() {
    scoreSheet();
    shapeChart();
    hintWindow();
    typingReport();
}

bool WindowOwner::laterWindowsBuilt() const { return scoreSheet_ && shapeChart_ && hintWindow_ && typingReport_; }

ScoreSheet& WindowOwner::scoreSheet() {
    if (!scoreSheet_) scoreSheet_ = std::make_unique<ScoreSheet>();
    return *scoreSheet_;
}

ShapeChart& WindowOwner::shapeChart() {
    if (!shapeChart_) shapeChart_ = std::make_unique<ShapeChart>();
    return *shapeChart_;
}

HintWindow& WindowOwner::hintWindow() {
    if (!hintWindow_) {
        hintWindow_ = std::make_unique<HintWindow>(classroom_->session());
        // A hint counts against the question it was asked for, in the history.
        ExerciseSession* session = &classroom_->session();
        connect(hintWindow_.get(), &HintWindow::hintShown, session, [session] { session->noteHint(); });
        connect(hintWindow_.get(), &HintWindow::lookupAsked, this, [this](const QString& ch) { lookupWindow().showFor(ch); });
    }
    return *hintWindow_;
}

LookupWindow& WindowOwner::lookupWindow() {
    if (!lookupWindow_) {
        lookupWindow_ = std::make_unique<LookupWindow>(CodeLookup::defaultPath());
        Classroom* room = classroom_.get();
        // Right of the classroom; where the screen is too narrow for that, over the classroom's
        // right side, which leaves the question and the answer box in sight.
        const QRect roomFrame = room->frameGeometry();
        const QRect screen = room->screen()->availableGeometry();
        const int width = lookupWindow_->frameGeometry().width();
        const int x = qMax(screen.left(), qMin(roomFrame.right() + 1, screen.right() + 1 - width));
        lookupWindow_->move(x, qMax(screen.top(), roomFrame.top()));
        // The rule exercises are entries of the advanced selector.
        connect(lookupWindow_.get(), &LookupWindow::exerciseAsked, room, [room](int entry) {
            room->chooseExercise(Selector::Advanced, entry);
            room->raise();
            room->activateWindow();
        });
        connect(lookupWindow_.get(), &LookupWindow::flowChartAsked, room, &Classroom::openFlowChartAt);
        // The question's own code looked up is a hint.
        connect(lookupWindow_.get(), &LookupWindow::codesShown, room, &Classroom::noteLookedUp);
    }
    return *lookupWindow_;
}

HelpWindow& WindowOwner::helpWindow() {
    if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>(appDir() + QStringLiteral("QUARB16.html"));
    return *helpWindow_;
}

TypingReport& WindowOwner::typingReport() {
    if (!typingReport_) typingReport_ = std::make_unique<TypingReport>();
    return *typingReport_;
}

namespace {
// Waits for the window's first paint, then lets the event loop finish putting it on screen
// before `then` runs.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, then_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};
}  // namespace

void WindowOwner::buildLaterOnceShown(std::function<void()> then) {
    QPointer<WindowOwner> self = this;
    classroom_->installEventFilter(new AfterFirstPaint(classroom_.get(), [self, then = std::move(then)] {
        if (!self) return;
        self->buildLater();
        if (then) then();
    }));
}

void WindowOwner::showClassroom(QWidget* splash, std::function<void(QWidget*)> once) {
    // The splash goes away as the classroom comes up, and no box may open under it. What the
    // windows built at start-up (also those built just after) could not open is then reported
    // in one box over the classroom.
    QPointer<QWidget> card = splash;
    if (splash) splash->deleteLater();
    Classroom* room = classroom_.get();
    buildLaterOnceShown([room, card, once = std::move(once), notice = std::exchange(settingsNotice_, {})] {
        delete card.data();
        showHeldMissingReports(room);
        room->showHeldBoxes();
        if (!notice.isEmpty()) warningBox(room, notice);
        room->reportHistoryFault();
        if (once) once(room);
    });
    room->show();
}
