// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one owner of the windows that live for the whole run. build() makes them in the order in
// which they depend on each other; the program and the tests both call it, so they run the same
// classroom. The windows seen only when asked for come after the classroom's first paint.
#include "core/LearnerFolder.h"
#include "core/MachineSettings.h"
#include "app/ListLoader.h"
#include "core/TypingTime.h"
#include "history/History.h"
#include "windows/ClassroomCompanions.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Classroom;
class ExerciseLists;
class ListLoader;
class History;
class QSettings;
class LookupWindow;
class QWidget;

class WindowOwner : public QObject, public ClassroomCompanions {
public:
    WindowOwner();
    ~WindowOwner() override;

    // The exercise lists, the classroom and the record window; the classroom then stands on the
    // first exercise.
    void build();
    // Before build(): the history is kept in `historyPath` and the options in `settings`; without
    // this call the run keeps neither (as the tests run, unless they ask). `settingsNotice`, when
    // given, is shown over the classroom once it is up.
    void keepLearnerData(const QString& historyPath, std::unique_ptr<QSettings> settings,
                         const QString& settingsNotice = {});
    // Before build(): the teacher's lists are read from `sharedFolder` (the machine's, may be
    // empty) and from lists/ in the learner's folder, where the lists the learner imports are kept
    // too (read again for each learner in turn).
    void readListsFrom(const QString& sharedFolder);
    // Before build(): every record is also delivered to this class server (when configured).
    void deliverRowsTo(const ClassServerSettings& server) { classServer_ = server; }
    // Who the rows are of: the learner taking a turn, else the login; the class from the class
    // list, else the machine's settings.
    DeliveryLabel deliveryLabel() const;
    // Where the lists fetched from the class server are kept; empty without one.
    QString serverListsFolder() const;
    // Before build(): how the history writes (the defaults unless a test asks otherwise).
    void setHistoryOptions(const History::Options& options) { historyOptions_ = options; }
    // The windows not seen at first: the score sheet, the shape chart, the hint and the report.
    // Any of them asked for earlier is made on demand.
    void buildLater();
    bool laterWindowsBuilt() const;
    // Makes the later windows once the classroom has been painted; `then` runs after that.
    void buildLaterOnceShown(std::function<void()> then = {});
    // Shows the classroom and lets the splash go; once the classroom is up, what start-up could
    // not open is reported in one box over it, then `once` runs.
    void showClassroom(QWidget* splash, std::function<void(QWidget* classroom)> once = {});

    Classroom& classroom() { return *classroom_; }
    // The classroom, or nullptr between two learners' turns.
    Classroom* classroomIfAny() { return classroom_.get(); }

    // Learners taking turns on one login (the machine set to shared use), in SharedUse.cpp.
    // Before build(): each learner's data is kept in a folder of their own under
    // `loginDataFolder`. `notice`, when given, is added to what is shown once the classroom is up.
    void shareAmongLearners(const MachineSettings& machine, const QString& loginDataFolder, const QString& notice = {});
    // Asks who is learning and keeps that learner's data (history, settings) for build(). False
    // when whoever was asked chose to leave.
    bool askWhoIsLearning();
    // 檔案 → 換人: ends this learner's turn (answers written, settings saved, every window closed,
    // the record and the exercise gone with them), asks again and builds the classroom anew for
    // the next learner; quits when nobody is learning.
    void changeLearner();
    // Who is learning; empty at home.
    QString learnerShown() const { return learner_.shownAs(); }
    // The learner's own folder, where their history lies (at home the history's folder); empty
    // when the run keeps no learner data.
    QString learnerFolder() const { return learnerFolder_; }

    ExerciseLists& exerciseLists() override { return *exerciseLists_; }
    RecordWindow& recordWindow() override { return *recordWindow_; }
    ScoreSheet& scoreSheet() override;
    ShapeChart& shapeChart() override;
    HintWindow& hintWindow() override;
    // The help viewer, made when help is first asked for.
    HelpWindow& helpWindow() override;
    TypingReport& typingReport() override;
    TypingTime& articleTime() override { return articleTime_; }
    History* history() override { return history_.get(); }
    QSettings* settings() override { return settings_.get(); }
    const ClassServerSettings* classServer() override { return classServer_.host.isEmpty() ? nullptr : &classServer_; }
    bool mayKeepTeacherPassword() override { return !machine_.has_value(); }
    LookupWindow& lookupWindow() override;

private:
    // The 換人 item and the learner's name in the title, on a classroom just built in shared use.
    void markTurn();

    std::optional<MachineSettings> machine_;  // set in shared use only
    QString loginDataFolder_;
    QString machineNotice_;
    Learner learner_;
    QString learnerFolder_;
    // The teacher's lists read at start, when the reading ends in time.
    std::optional<ListsRead> readTeacherLists();
    void takeTeacherLists(const ListsRead& read);

    // Declared in the order of making: destroyed in the reverse order, so what the classroom's
    // session asks from outlives it, and the lock on the learner's folder is let go only after
    // their history is closed.
    std::unique_ptr<LearnerFolderHold> learnerHold_;
    std::unique_ptr<QSettings> settings_;
    QString settingsNotice_;
    std::unique_ptr<History> history_;
    QString historyPath_;
    History::Options historyOptions_;
    ClassServerSettings classServer_;
    std::unique_ptr<ExerciseLists> exerciseLists_;
    QString sharedListsFolder_;
    std::unique_ptr<ListLoader> listLoader_;
    std::unique_ptr<ListLoader> serverLists_;  // the class server's lists, read again as they change
    QString listsNotice_;
    std::unique_ptr<Classroom> classroom_;
    std::unique_ptr<RecordWindow> recordWindow_;
    std::unique_ptr<ScoreSheet> scoreSheet_;
    std::unique_ptr<ShapeChart> shapeChart_;
    std::unique_ptr<HintWindow> hintWindow_;
    std::unique_ptr<TypingReport> typingReport_;
    std::unique_ptr<HelpWindow> helpWindow_;
    // Made when first asked for; it reads the code table then.
    std::unique_ptr<LookupWindow> lookupWindow_;
    // Entered in one article window, kept for the next.
    TypingTime articleTime_;
};
