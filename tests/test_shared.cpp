// SPDX-License-Identifier: GPL-3.0-or-later
// Learners who take turns on one login: the home default untouched, the question of who is
// learning (by keyboard), each learner's own history, settings and progress, and 換人.
#include "app/LearnerSettings.h"
#include "app/SharedUse.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/ExerciseLists.h"
#include "history/History.h"
#include "support/TestSupport.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/ProgressWindow.h"
#include "windows/RecordWindow.h"
#include "windows/WhoIsLearning.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What the progress window showed: the characters of 常錯字 and the rows of the ranking, or
// "empty" for each page that had nothing.
struct Figures {
    QStringList missed;
    QStringList ranking;
    bool operator==(const Figures&) const = default;
};

Figures figuresOf(QDialog* progress) {
    Figures f;
    auto rows = [](QTableWidget* t, QStringList* out) {
        if (!t) {
            *out << QStringLiteral("empty");
            return;
        }
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
            *out << cells.join('|');
        }
    };
    rows(progress->findChild<QTableWidget*>(QStringLiteral("missedTable")), &f.missed);
    rows(progress->findChild<QTableWidget*>(QStringLiteral("rankingTable")), &f.ranking);
    return f;
}

// Picks `className` and the learner numbered `number` in the dialog and starts.
int choose(QDialog* d, const QString& className, const QString& number) {
    auto* classes = part<QComboBox>(d, "classChoice");
    classes->setCurrentIndex(classes->findText(className));
    auto* learners = part<QComboBox>(d, "learnerChoice");
    learners->setCurrentIndex(learners->findData(number));
    part<QPushButton>(d, "startButton")->click();
    return d->result();
}
}  // namespace

class SharedTest : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

private slots:
    void initTestCase() {
        initProgramEnvironment();
        // The test mode's folders lie in the home folder: a home of its own, so no other build's
        // history (perhaps of a later version) is found there.
        qputenv("HOME", home_.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }

    // No machine file, or one saying home: nothing is asked, and the history and the settings are
    // where they always were; no learners' folder appears.
    void homeModeKeepsTodaysPlacesAndAsksNothing() {
        // A misspelt mode is home use too, and says so once the classroom is up.
        for (const QByteArray& file :
             {QByteArray(), QByteArray("[learners]\nmode=home\n"), QByteArray("[learners]\nmode=sharde\n")}) {
            QTemporaryDir xdg;
            if (!file.isEmpty()) {
                QDir().mkpath(xdg.filePath("quarb16"));
                writeFile(xdg.filePath("quarb16/classroom.conf"), file);
            }
            const MachineSettings machine = readMachineSettings({xdg.path()});
            QVERIFY(!machine.shared);
            ScopedPrompter sp;
            WindowOwner owner;
            QVERIFY(keepLearnerDataAsSetUp(owner, machine));
            owner.build();
            QVERIFY(sp.p.execs.isEmpty());
            QVERIFY(sp.p.shown.isEmpty());
            owner.showClassroom(nullptr);
            const bool misspelt = file.contains("sharde");
            QTRY_VERIFY(owner.laterWindowsBuilt());  // and with them, whatever start-up had to say
            QCOMPARE(sp.p.shown.size(), misspelt ? 1 : 0);

            if (misspelt) QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("mode=sharde")));
            QVERIFY(owner.history());
            QCOMPARE(owner.history()->path(), QFileInfo(History::defaultPath()).absoluteFilePath());
            QCOMPARE(owner.settings()->fileName(), learnerSettingsPath());
            QCOMPARE(owner.learnerFolder(), QFileInfo(History::defaultPath()).absolutePath());
            QVERIFY(owner.learnerShown().isEmpty());
            QVERIFY(!owner.classroom().findChild<QAction*>(QStringLiteral("changeLearnerAction")));
            QVERIFY(!QFileInfo::exists(learnersRoot(owner.learnerFolder())));
        }
    }

    // Only the keyboard: the class and the learner are chosen with arrows and Tab, Enter starts;
    // without a list the name is typed; an empty name cannot start.
    void whoIsLearningByKeyboard() {
        const ClassList list = parseClassList("四甲,1,王小明\n四甲,2,李小華\n四乙,1,陳大文\n四乙,2,張三\n");
        WhoIsLearning pick(&list);
        pick.show();
        QVERIFY(QTest::qWaitForWindowActive(&pick));
        QCOMPARE(QApplication::focusWidget(), part<QComboBox>(&pick, "classChoice"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 四乙
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QComboBox>(&pick, "learnerChoice"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 2號 張三
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(pick.result(), int(QDialog::Accepted));
        QCOMPARE(pick.learner().shownAs(), QStringLiteral("四乙 2號 張三"));

        WhoIsLearning typed(nullptr);
        typed.show();
        QVERIFY(QTest::qWaitForWindowActive(&typed));
        auto* name = part<QLineEdit>(&typed, "nameEntry");
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(!part<QPushButton>(&typed, "startButton")->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(typed.isVisible());  // nobody yet
        QTest::keyClicks(name, QStringLiteral("  Amy "));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(typed.result(), int(QDialog::Accepted));
        QCOMPARE(typed.learner().shownAs(), QStringLiteral("Amy"));

        WhoIsLearning leaving(nullptr);
        leaving.show();
        QVERIFY(QTest::qWaitForWindowActive(&leaving));
        QTest::keyClick(&leaving, Qt::Key_Escape);
        QCOMPARE(leaving.result(), int(QDialog::Rejected));
    }

    // A list that cannot be read says so, and the name is typed instead; a list with bad lines is
    // used, and the lines left out are named for the teacher.
    void unreadableOrFaultyListIsSaid() {
        const ClassList refused = readClassList(QStringLiteral("/nonexistent/4A.csv"));
        WhoIsLearning typed(&refused);
        QVERIFY(part<QWidget>(&typed, "classListNote")->accessibleDescription().contains(QStringLiteral("4A.csv")));
        QVERIFY(typed.findChild<QLineEdit*>(QStringLiteral("nameEntry")));
        QVERIFY(!typed.findChild<QComboBox*>(QStringLiteral("classChoice")));

        const ClassList faulty = parseClassList("四甲,1,王小明\n四甲,1,李小華\n");
        WhoIsLearning pick(&faulty);
        QVERIFY(part<QWidget>(&pick, "classListNote")->accessibleDescription().contains(QStringLiteral("第 2 行")));
        QCOMPARE(part<QComboBox>(&pick, "learnerChoice")->count(), 1);
    }

    // The learner's folder held elsewhere (another machine on a shared home): the turn goes on
    // without the history, and one box over the classroom says who holds it.
    void folderHeldElsewhereGoesOnWithoutHistory() {
        QTemporaryDir dir;
        MachineSettings machine;
        machine.shared = true;
        const QString login = dir.filePath("data");
        const Learner amy{{}, {}, QStringLiteral("Amy")};
        LearnerFolderHold elsewhere(learnerPlace(login, amy), amy);
        QVERIFY(elsewhere.held());

        ScopedPrompter sp;
        sp.p.onExec = [](QDialog* d) {
            QTest::keyClicks(part<QLineEdit>(d, "nameEntry"), QStringLiteral("Amy"));
            part<QPushButton>(d, "startButton")->click();
            return d->result();
        };
        WindowOwner owner;
        owner.shareAmongLearners(machine, login);
        QVERIFY(owner.askWhoIsLearning());
        owner.build();
        QVERIFY(!owner.history());
        QVERIFY(owner.settings());  // the options are still hers
        QVERIFY(!part<QAction>(&owner.classroom(), "progressAction")->isEnabled());
        owner.showClassroom(nullptr);
        QTRY_COMPARE(sp.p.shown.size(), 1);
        QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("別處使用")));
        QVERIFY(sp.p.shown[0].text.contains(QString::number(QCoreApplication::applicationPid())));
        QVERIFY(!QFileInfo::exists(learnerPlace(login, amy).historyPath));
    }

    // Two learners in turn on one login: each has a folder, a history and settings of their own,
    // each sees only their own progress, 換人 starts the next with a fresh record, and clearing
    // clears only the learner who asked.
    void twoLearnersInTurnEachSeeOnlyTheirOwn() {
        QTemporaryDir dir;
        writeFile(dir.filePath("class.csv"), "班級,座號,姓名\n四甲,1,王小明\n四甲,2,李小華\n");
        MachineSettings machine;
        machine.shared = true;
        machine.classList = dir.filePath("class.csv");
        const QString login = dir.filePath("data");

        ScopedPrompter sp;
        QQueue<QString> next;  // the number of who says they are learning, at each asking
        Figures seen;
        int progressOpened = 0;
        sp.p.onExec = [&](QDialog* d) {
            if (d->objectName() == QStringLiteral("whoIsLearning")) return choose(d, QStringLiteral("四甲"), next.dequeue());
            if (d->objectName() == QStringLiteral("progressWindow")) {
                ++progressOpened;
                // The figures are read on the history's thread and arrive after the window opens.
                auto* progressWindow = qobject_cast<ProgressWindow*>(d);
                if (!progressWindow || !QTest::qWaitFor([&] { return progressWindow->hasFigures(); }, 10000))
                    qFatal("the progress window never showed its figures");
                seen = figuresOf(d);
            }
            return 0;
        };
        WindowOwner owner;
        owner.shareAmongLearners(machine, login);
        next.enqueue("1");
        QVERIFY(owner.askWhoIsLearning());
        owner.build();
        owner.showClassroom(nullptr);

        auto room = [&owner]() -> Classroom& { return *owner.classroomIfAny(); };
        auto answer = [&](bool right) {
            const ExItem item = room().session().currentItem();
            auto* box = part<QLineEdit>(&room(), "answerBox");
            box->clear();
            QTest::keyClicks(box, right ? item.code : QStringLiteral("ZZZZ").left(item.code.size()));
            QTest::keyClick(box, Qt::Key_Return);
            return item.character;
        };
        auto progress = [&] {
            const int before = progressOpened;
            part<QAction>(&room(), "progressAction")->trigger();
            if (progressOpened != before + 1) qFatal("no progress window");
            return seen;
        };
        auto changeTo = [&](const char* number) {
            next.enqueue(QString::fromLatin1(number));
            const QString before = owner.learnerShown();
            part<QAction>(&room(), "changeLearnerAction")->trigger();
            QTRY_VERIFY(owner.classroomIfAny() && owner.learnerShown() != before);
        };

        // 王小明: his name in the title, one miss of his own.
        QCOMPARE(owner.learnerShown(), QStringLiteral("四甲 1號 王小明"));
        QVERIFY(room().windowTitle().endsWith(QStringLiteral("四甲 1號 王小明")));
        // He chooses an exercise, which his settings remember, and misses a question.
        QVERIFY(room().chooseExercise(Selector::Basic, 2));
        const int hisExercise = room().session().exercise();
        const QString missedByFirst = answer(false);
        const Figures first = progress();
        QCOMPARE(first.missed.size(), 1);
        QVERIFY(first.missed[0].startsWith(missedByFirst + '|'));
        QCOMPARE(owner.exerciseLists().record().count(), 1);
        QSettings* firstSettings = owner.settings();
        firstSettings->setValue(QStringLiteral("test/who"), QStringLiteral("first"));
        const QString firstFolder = owner.learnerFolder();

        // 李小華 (Ctrl+Shift+N): nothing of his, a classroom of her own; his open windows are gone.
        QCOMPARE(part<QAction>(&room(), "changeLearnerAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QPointer<QWidget> hisRecord = &owner.recordWindow();
        QPointer<QWidget> hisHint = &owner.hintWindow();
        hisRecord->show();
        hisHint->show();
        changeTo("2");
        QVERIFY(!hisRecord && !hisHint);
        QVERIFY(!owner.recordWindow().isVisible());
        QCOMPARE(owner.learnerShown(), QStringLiteral("四甲 2號 李小華"));
        QVERIFY(room().windowTitle().endsWith(QStringLiteral("李小華")));
        QVERIFY(owner.learnerFolder() != firstFolder);
        QVERIFY(!owner.settings()->contains(QStringLiteral("test/who")));
        QCOMPARE(owner.exerciseLists().record().count(), 0);
        QVERIFY(room().session().exercise() != hisExercise);
        QCOMPARE(progress(), (Figures{{"empty"}, {"empty"}}));
        QVERIFY(room().chooseExercise(Selector::Basic, 1));
        answer(true);
        const Figures second = progress();
        QCOMPARE(second.missed, QStringList{"empty"});
        QCOMPARE(second.ranking.size(), 1);

        // 王小明 again: exactly his own figures and settings.
        changeTo("1");
        QCOMPARE(owner.learnerFolder(), firstFolder);
        QCOMPARE(owner.settings()->value(QStringLiteral("test/who")).toString(), QStringLiteral("first"));
        QCOMPARE(room().session().exercise(), hisExercise);
        QCOMPARE(progress(), first);
        // He clears his history; hers stays.
        sp.p.answers.enqueue(Prompter::Answer::Yes);
        part<QAction>(&room(), "clearHistoryAction")->trigger();
        QCOMPARE(progress(), (Figures{{"empty"}, {"empty"}}));
        changeTo("2");
        QCOMPARE(progress(), second);

        // Each folder holds its learner's history and name; leaving at the question ends the run.
        for (const QString& folder : QDir(learnersRoot(login)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QVERIFY(QFile::exists(QDir(learnersRoot(login)).filePath(folder + "/history.sqlite")));
            QVERIFY(QFile::exists(QDir(learnersRoot(login)).filePath(folder + "/learner.txt")));
        }
        QCOMPARE(QDir(learnersRoot(login)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        sp.p.onExec = [](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        };
        part<QAction>(&room(), "changeLearnerAction")->trigger();
        QTRY_VERIFY(!owner.classroomIfAny());
    }
};

QTEST_MAIN(SharedTest)
#include "test_shared.moc"
