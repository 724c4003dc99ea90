// The learner's data as the classroom handles it: the weak-character list never empties the
// exercise in force.
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "history/History.h"
#include "support/TestSupport.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/LookupWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

GradedAnswer answer(int exercise, const char* character, const char* code, const char* typed, int attempt = 1) {
    GradedAnswer a;
    a.exercise = exercise;
    a.character = QString::fromUtf8(character);
    a.code = QString::fromLatin1(code);
    a.typed = QString::fromLatin1(typed);
    a.right = a.code == a.typed;
    a.attempt = attempt;
    return a;
}

QLineEdit* answerBox(Classroom& c) { return part<QLineEdit>(&c, "answerBox"); }

void type(Classroom& c, const QString& keys) {
    answerBox(c)->clear();
    QTest::keyClicks(answerBox(c), keys);
    QTest::keyClick(answerBox(c), Qt::Key_Return);
}

int weakEntry(Classroom& c) {
    auto* advanced = part<QComboBox>(&c, "advancedSelector");
    for (int i = 0; i < advanced->count(); ++i)
        if (advanced->itemText(i).startsWith(QStringLiteral("常錯字練習"))) return i;
    return -1;
}

bool isWeak(History& h, const QString& character) {
    for (const ExItem& it : h.weakCharacters().items)
        if (it.character == character) return true;
    return false;
}

}  // namespace

class LearnerDataTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    std::unique_ptr<WindowOwner> run(const QString& history = QStringLiteral("h.sqlite")) {
        auto owner = std::make_unique<WindowOwner>();
        owner->keepLearnerData(dir->filePath(history),
                               std::make_unique<QSettings>(dir->filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        owner->build();
        return owner;
    }
    // Answers recorded before the run, at `daysAgo` days before now.
    void recordBefore(const QString& history, const QList<std::pair<int, GradedAnswer>>& rows) {
        qint64 clock = 0;
        History::Options o;
        o.clock = [&clock] { return clock; };
        History h(o);
        QCOMPARE(h.open(dir->filePath(history)), HistoryFault::None);
        for (const auto& [daysAgo, a] : rows) {
            clock = QDateTime::currentDateTime().addDays(-daysAgo).toMSecsSinceEpoch();
            h.recordAnswer(a);
        }
        h.close();
    }

private slots:
    void initTestCase() {
        initTestEnvironment();
        prepareApplication();
        qApp->setQuitOnLastWindowClosed(false);
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    // Finished, the weak list is asked for again with nothing due: the box says so, and the
    // question in force stays a real one, answered and recorded as before.
    void weakListInForceSurvivesAnEmptyBuild() {
        ScopedPrompter sp;
        recordBefore(QStringLiteral("h.sqlite"), {{3, answer(5, "林", "DD", "D")}});
        auto owner = run();
        Classroom& room = owner->classroom();
        History& h = *owner->history();
        const int entry = weakEntry(room);
        QVERIFY(entry >= 0);
        QVERIFY(room.chooseExercise(Selector::Advanced, entry));
        QCOMPARE(room.session().currentList().count(), 1);
        type(room, QStringLiteral("DD"));  // known now: not due again for a day
        sp.p.answers.enqueue(Prompter::Answer::No);  // no score sheet at the end of the list
        room.endPause();
        h.flush();
        QCOMPARE(h.weakCharacters().count(), 0);

        sp.p.shown.clear();
        QVERIFY(!room.chooseExercise(Selector::Advanced, weakEntry(room)));
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].text, QStringLiteral("現在沒有要再練習的常錯字，過幾天再來吧！"));
        QCOMPARE(room.session().exercise(), int(exercise_id::kWeak));
        QCOMPARE(room.session().currentItem().character, QStringLiteral("林"));
        QCOMPARE(room.session().currentItem().code, QStringLiteral("DD"));
        // An empty Enter is a wrong answer to 林, not a right one to nothing.
        const int right = room.session().rightCount();
        type(room, QString());
        QCOMPARE(room.session().rightCount(), right);
        QVERIFY(room.session().missed());
        h.flush();
        for (const MissedCharacter& m : h.mostMissed(10)) QVERIFY(!m.character.isEmpty());
        QVERIFY(isWeak(h, QStringLiteral("林")));
    }
};

QTEST_MAIN(LearnerDataTest)
#include "test_learner_data.moc"
