// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowOwner.h"

#include "app/ListLoader.h"

#include "history/History.h"
#include "core/AppDir.h"
#include "core/ExerciseLists.h"
#include "data/Lists.h"
#include "windows/Classroom.h"
#include "core/CodeLookup.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/LookupWindow.h"
#include "windows/Placement.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QScreen>
#include <QTimer>

#include <QSysInfo>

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

DeliveryLabel WindowOwner::deliveryLabel() const {
    DeliveryLabel label;
    label.className = learner_.className.isEmpty() ? classServer_.className : learner_.className;
    label.pupilNumber = learner_.number;
    label.pupilName = learner_.name;
    if (label.pupilName.isEmpty()) {
        // At home: the login is the learner.
        label.pupilName = qEnvironmentVariable("USER");
        if (label.pupilName.isEmpty()) label.pupilName = QDir::home().dirName();
    }
    label.machine = classServer_.machine.isEmpty() ? QSysInfo::machineHostName() : classServer_.machine;
    return label;
}

void WindowOwner::readListsFrom(const QString& sharedFolder) { sharedListsFolder_ = sharedFolder; }

void WindowOwner::build() {
    if (!historyPath_.isEmpty()) {
        // A fault leaves the history off; the classroom says so once it is up, and goes on.
        history_ = std::make_unique<History>(historyOptions_);
        history_->open(historyPath_);
        if (history_->isOn() && classServer_.configured()) {
            history_->deliverTo(classServer_, deliveryLabel());
            // A list the teacher made for the class on the server joins the others as it comes.
            connect(history_.get(), &History::classListsChanged, this, [this] {
                serverLists_ = std::make_unique<ListLoader>();
                connect(serverLists_.get(), &ListLoader::arrived, this, [this](const ListsRead& read) {
                    if (classroom_) takeTeacherLists(read);
                });
                serverLists_->start(QString(), QString(), serverListsFolder());
            });
        }
    }
    exerciseLists_ = std::make_unique<ExerciseLists>();
    const std::optional<ListsRead> lists = readTeacherLists();
    classroom_ = std::make_unique<Classroom>(*this);
    recordWindow_ = std::make_unique<RecordWindow>(*exerciseLists_);
    Classroom* room = classroom_.get();
    RecordWindow* record = recordWindow_.get();
    connect(record, &RecordWindow::cleared, room, &Classroom::returnToFirstExercise);
    connect(record, &RecordWindow::lookupAsked, this, [this](const QString& ch) { lookupWindow().showFor(ch); });
    room->returnToFirstExercise();
    if (!learnerFolder_.isEmpty()) room->setListImportFolder(QDir(learnerFolder_).filePath(QStringLiteral("lists")));
    if (lists) {
        takeTeacherLists(*lists);
        listsNotice_ = lists->problems.join(QStringLiteral("\n\n"));
    }
    room->restoreSettings();
    if (machine_) markTurn();
}

QString WindowOwner::serverListsFolder() const {
    return history_ && history_->deliveryState() != DeliveryState::Off ? Delivery::classListsFolder(history_->path())
                                                                       : QString();
}

std::optional<ListsRead> WindowOwner::readTeacherLists() {
    if (sharedListsFolder_.isEmpty() && learnerFolder_.isEmpty()) return ListsRead{};
    listLoader_ = std::make_unique<ListLoader>();
    listLoader_->start(sharedListsFolder_, learnerFolder_.isEmpty() ? QString() : QDir(learnerFolder_).filePath(QStringLiteral("lists")),
                       serverListsFolder());
    std::optional<ListsRead> read = listLoader_->waitFor(ListLoader::kStartWaitMs);
    if (read) return read;
    // A folder that does not answer (a network share gone away): the classroom starts without
    // its lists and shows them if they come.
    listsNotice_ = QStringLiteral("老師的練習資料夾「%1」沒有回應，先不用老師的練習。讀到以後，練習會加在「取碼進階」的最後。")
                       .arg(QDir::toNativeSeparators(sharedListsFolder_.isEmpty() ? learnerFolder_ : sharedListsFolder_));
    connect(listLoader_.get(), &ListLoader::arrived, this, [this](const ListsRead& late) {
        takeTeacherLists(late);
        const QString problems = late.problems.join(QStringLiteral("\n\n"));
        if (problems.isEmpty()) return;
        if (classroom_->isVisible()) warningBox(classroom_.get(), problems);
        else listsNotice_ = problems;
    });
    return std::nullopt;
}

void WindowOwner::takeTeacherLists(const ListsRead& read) {
    for (const teacher_list::List& l : read.lists) exerciseLists_->teacherLists().put(l);
    classroom_->showTeacherLists();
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
        // right side, clear of the question, the answer box and the speech bubble (which ends 442
        // pixels into the classroom), narrower if it must be.
        const QRect roomFrame = room->frameGeometry();
        const int frameLeft = room->geometry().left() - roomFrame.left();
        const QRect frame = lookupWindow_->frameGeometry();
        const int frameWidth = frame.width() - lookupWindow_->width();
        const int least = qMax(lookupWindow_->minimumSizeHint().width(), 340) + frameWidth;
        const QRect placed = placeBeside(roomFrame, frameLeft + 450, frame.size(), least, room->screen()->availableGeometry());
        lookupWindow_->resize(placed.width() - frameWidth, lookupWindow_->height());
        lookupWindow_->move(placed.topLeft());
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
    buildLaterOnceShown([this, room, card, once = std::move(once), notice = std::exchange(settingsNotice_, {})] {
        delete card.data();
        dropDecodedAhead();  // whatever start-up decoded and no window took
        showHeldMissingReports(room);
        room->showHeldBoxes();
        if (!notice.isEmpty()) warningBox(room, notice);
        if (!listsNotice_.isEmpty()) warningBox(room, std::exchange(listsNotice_, {}));
        room->reportHistoryFault();
        if (once) once(room);
    });
    room->show();
}
