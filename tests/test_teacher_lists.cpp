// SPDX-License-Identifier: GPL-3.0-or-later
// 老師的練習: lists read at start from the machine's shared folder and the learner's own, shown as
// the advanced selector's last group and run like any exercise (answers in the history under the
// list's own number, the weak characters, the progress window's names); bad files and missing
// folders reported once over the classroom; a list imported through the menu kept and shown at
// once, a refused one reported and left out.
#include "app/ListLoader.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/TeacherList.h"
#include "history/History.h"
#include "support/TestSupport.h"
#include "windows/Classroom.h"
#include "windows/ProgressWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QComboBox* advanced(Classroom& c) { return part<QComboBox>(&c, "advancedSelector"); }

int entryOf(Classroom& c, const QString& text) { return advanced(c)->findText(text); }

void type(Classroom& c, const QString& keys) {
    auto* box = part<QLineEdit>(&c, "answerBox");
    box->clear();
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Return);
}

bool shownContains(const ScriptedPrompter& p, const QString& text) {
    for (const auto& s : p.shown)
        if (s.text.contains(text)) return true;
    return false;
}

}  // namespace

class TeacherListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString shared() const { return dir->filePath(QStringLiteral("shared")); }
    QString learner() const { return dir->filePath(QStringLiteral("learner")); }

    // The windows as the program builds them, with the history in the learner's folder; shown,
    // and the boxes held for the classroom let out.
    std::unique_ptr<WindowOwner> run(const QString& sharedFolder) {
        auto owner = std::make_unique<WindowOwner>();
        owner->keepLearnerData(QDir(learner()).filePath(QStringLiteral("history.sqlite")),
                               std::make_unique<QSettings>(dir->filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        owner->readListsFrom(sharedFolder);  // and lists/ beside the history
        owner->build();
        bool up = false;
        owner->showClassroom(nullptr, [&up](QWidget*) { up = true; });
        if (!QTest::qWaitFor([&up] { return up; }, 5000)) qWarning("the classroom did not come up");
        return owner;
    }

private slots:
    void initTestCase() {
        initProgramEnvironment();
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QDir().mkpath(learner());
    }

    // Both folders' lists in the third group under their titles; a bad file named once over the
    // classroom; a list runs like a catalogue exercise and its answers feed the history, the
    // weak characters and the progress window under the list's title, also after the shared
    // folder has gone away.
    void listsFromBothFoldersRunLikeAnyExercise() {
        ScopedPrompter sp;
        write(QDir(shared()).filePath("lesson1.txt"), "# 第一課\n日月\n車 jwj\n");
        write(QDir(shared()).filePath("broken.txt"), QByteArray("\x01\x02\x03", 3));
        write(QDir(learner()).filePath("lists/mine.txt"), "好\n");
        auto owner = run(shared());
        Classroom& room = owner->classroom();

        QVERIFY(shownContains(sp.p, QStringLiteral("broken.txt")));
        QVERIFY(shownContains(sp.p, QStringLiteral("不是文字檔")));
        QComboBox* box = advanced(room);
        const int heading = entryOf(room, QStringLiteral("—— 老師的練習 ——"));
        QVERIFY(heading > 12);
        QCOMPARE(box->itemText(heading + 1), QStringLiteral("第一課"));
        QCOMPARE(box->itemText(heading + 2), QStringLiteral("mine"));
        QCOMPARE(box->count(), heading + 3);
        // The heading cannot be chosen.
        QVERIFY(!room.chooseExercise(Selector::Advanced, heading));

        QVERIFY(QDir(shared()).removeRecursively());  // the network share goes away
        QVERIFY(room.chooseExercise(Selector::Advanced, heading + 1));
        const int id = teacher_list::idOfFileName(QStringLiteral("lesson1.txt"));
        QCOMPARE(room.session().exercise(), id);
        QCOMPARE(room.session().currentList().count(), 3);
        QCOMPARE(part<QLabel>(&room, "exerciseName")->text(), QStringLiteral("第一課"));
        QCOMPARE(room.session().questionChar(), QStringLiteral("日"));
        type(room, QStringLiteral("A"));
        room.endPause();
        QCOMPARE(room.session().questionChar(), QStringLiteral("月"));
        type(room, QStringLiteral("C"));  // missed

        History& h = *owner->history();
        h.flush();
        bool weak = false;
        for (const ExItem& it : h.weakCharacters().items) weak |= it.character == QStringLiteral("月") && it.code == QStringLiteral("B");
        QVERIFY(weak);

        // The weak-character entry joins the catalogue's group, before the teacher's; the list in
        // force stays chosen and goes on.
        room.refreshWeakChoice();
        const int weakAt = entryOf(room, QStringLiteral("常錯字練習"));
        QVERIFY(weakAt >= 0);
        QVERIFY(weakAt < entryOf(room, QStringLiteral("—— 老師的練習 ——")));
        QCOMPARE(box->currentText(), QStringLiteral("第一課"));
        QCOMPARE(room.session().questionChar(), QStringLiteral("月"));  // still asked after the miss
        type(room, QStringLiteral("B"));
        room.endPause();
        QCOMPARE(room.session().questionChar(), QStringLiteral("車"));
        QCOMPARE(room.session().currentItem().code, QStringLiteral("JWJ"));

        bool named = false;
        sp.p.onExec = [&named](QDialog* d) {
            // The figures are read on the history's thread and arrive after the window opens.
            auto* progress = qobject_cast<ProgressWindow*>(d);
            if (!progress || !QTest::qWaitFor([&] { return progress->hasFigures(); }, 10000)) return 0;
            auto* ranking = d->findChild<QTableWidget*>(QStringLiteral("rankingTable"));
            named = ranking && ranking->rowCount() == 1 && ranking->item(0, 0)->text() == QStringLiteral("第一課");
            return 0;
        };
        room.openProgress();
        QVERIFY(named);
    }

    // No lists, no group; a shared folder that is not there is said once and the classroom goes on.
    void noListsNoGroupAndAMissingFolderIsSaid() {
        ScopedPrompter sp;
        auto owner = run(dir->filePath(QStringLiteral("nowhere")));
        Classroom& room = owner->classroom();
        QCOMPARE(entryOf(room, QStringLiteral("—— 老師的練習 ——")), -1);
        QCOMPARE(advanced(room)->count(), 13);
        QCOMPARE(sp.p.shown.size(), 1);
        QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("找不到老師的練習資料夾")));
        QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("nowhere")));
    }

    // A reading held up (a network folder that does not answer) keeps start-up waiting only as
    // long as asked; its lists are handed over when they come.
    void aReadingHeldUpIsWaitedForOnlyBriefly() {
        auto gate = std::make_shared<QSemaphore>();
        ListLoader loader;
        loader.start([gate] {
            gate->acquire();
            ListsRead r;
            r.lists.append({teacher_list::kFirstId, QStringLiteral("遲到"), QStringLiteral("/srv/late.txt"), {}, {}});
            return r;
        });
        QSignalSpy arrived(&loader, &ListLoader::arrived);
        QVERIFY(!loader.waitFor(50));
        gate->release();
        QVERIFY(arrived.wait(5000));
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(arrived[0][0].value<ListsRead>().lists.size(), 1);
    }

    // The menu item imports a list: kept in the learner's folder, shown and begun at once, the
    // lines left out reported; a refused file is named with its reason and nothing is kept.
    void importedListAppearsAtOnce() {
        ScopedPrompter sp;
        auto owner = run(QString());
        Classroom& room = owner->classroom();
        QAction* import = part<QAction>(&room, "importListAction");
        QVERIFY(import->isEnabled());
        const QString bad = dir->filePath(QStringLiteral("photo.txt"));
        write(bad, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
        sp.p.shown.clear();
        sp.p.openFiles.enqueue(bad);
        import->trigger();
        QCOMPARE(sp.p.shown.size(), 1);
        QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("photo.txt")));
        QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("不是文字檔")));
        QVERIFY(!QFile::exists(QDir(learner()).filePath(QStringLiteral("lists/photo.txt"))));
        QCOMPARE(entryOf(room, QStringLiteral("—— 老師的練習 ——")), -1);

        const QString lesson = dir->filePath(QStringLiteral("週末.txt"));
        write(lesson, "# 週末溫習\n日 a\n月 x\n金木\n");
        sp.p.shown.clear();
        sp.p.openFiles.enqueue(lesson);
        import->trigger();
        QCOMPARE(sp.p.shown.size(), 1);
        QVERIFY(sp.p.shown[0].text.contains(QStringLiteral("週末溫習")));
        QVERIFY2(sp.p.shown[0].text.contains(QStringLiteral("第 3 行")), qPrintable(sp.p.shown[0].text));
        QVERIFY(QFile::exists(QDir(learner()).filePath(QStringLiteral("lists/週末.txt"))));
        QVERIFY(entryOf(room, QStringLiteral("週末溫習")) > 13);
        QCOMPARE(room.session().exercise(), teacher_list::idOfFileName(QStringLiteral("週末.txt")));
        QCOMPARE(room.session().currentList().count(), 3);

        // The next start finds it in the learner's folder.
        owner.reset();
        auto again = run(QString());
        QVERIFY(entryOf(again->classroom(), QStringLiteral("週末溫習")) > 13);
    }
};

QTEST_MAIN(TeacherListsTest)
#include "test_teacher_lists.moc"
