// The learner's data as the classroom handles it: the weak-character list never empties the
// exercise in force, clearing the history is a question of its own that names what goes, and a
// look-up of the question in 查碼 counts as a hint.
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "history/History.h"
#include "support/TestSupport.h"
#include "windows/Classroom.h"
#include "windows/ArticleWindow.h"
#include "windows/HintWindow.h"
#include "windows/KeyLetterBox.h"
#include "windows/ShapeChart.h"
#include "windows/ShapeQuiz.h"
#include "windows/TypingReport.h"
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
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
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
        initProgramEnvironment();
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

    // Where the history lives is shown on its own; clearing is its own command, whose question
    // names what goes and keeps it unless 是 is chosen.
    void clearingIsAskedApartAndDefaultsToNo() {
        ScopedPrompter sp;
        const QDate first = QDate::currentDate().addDays(-9);
        recordBefore(QStringLiteral("h.sqlite"), {{9, answer(1, "日", "A", "A")},
                                                  {9, answer(1, "月", "B", "C")},
                                                  {9, answer(1, "月", "B", "B", 2)},
                                                  {1, answer(3, "林", "DD", "DD")}});
        auto owner = run();
        Classroom& room = owner->classroom();
        History& h = *owner->history();
        QCOMPARE(part<QAction>(&room, "historyPlaceAction")->text(), QStringLiteral("學習歷程的位置[&D]"));
        QCOMPARE(part<QAction>(&room, "clearHistoryAction")->text(), QStringLiteral("清除學習歷程[&E]"));

        room.showHistoryPlace();
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].buttons, Prompter::Buttons::Ok);
        QVERIFY(sp.p.shown[0].text.contains(QDir::toNativeSeparators(h.path())));
        QVERIFY(!sp.p.shown[0].text.contains(QStringLiteral("清除")));

        // Nothing chosen is what Enter does: No.
        part<QAction>(&room, "clearHistoryAction")->trigger();
        QCOMPARE(sp.p.shown.size(), 2);
        const auto& asked = sp.p.shown[1];
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNoDefaultNo);
        QCOMPARE(asked.caption, QStringLiteral("清除學習歷程"));
        QVERIFY2(asked.text.contains(QStringLiteral("自%1年%2月%3日以來做過的3題")
                                         .arg(first.year()).arg(first.month()).arg(first.day())),
                 qPrintable(asked.text));
        QCOMPARE(h.mostMissed(5).size(), 1);

        // The real box: 否 is its default button.
        const auto box = createMessageBox(&room, asked.icon, asked.caption, asked.text, asked.buttons);
        auto* messageBox = qobject_cast<QMessageBox*>(box.get());
        QVERIFY(messageBox);
        QCOMPARE(messageBox->defaultButton(), messageBox->button(QMessageBox::No));
        QCOMPARE(messageBox->defaultButton()->text(), QStringLiteral("否"));

        sp.p.answers.enqueue(Prompter::Answer::Yes);
        room.clearHistory();
        QVERIFY(h.mostMissed(5).isEmpty());
        QCOMPARE(sp.p.shown.last().text, QStringLiteral("學習歷程已經清除。"));
        // Nothing left: the question says there are no answers to lose.
        sp.p.answers.enqueue(Prompter::Answer::No);
        room.clearHistory();
        QVERIFY(sp.p.shown.last().text.contains(QStringLiteral("還沒有作答記錄")));
    }

    // The weak-character entry is there while a miss is left to practise: by its name while one is
    // due, else saying when the next comes back; reaching the selector from the keyboard refreshes it.
    void weakEntrySaysWhenItComesBack_data() {
        QTest::addColumn<int>("missedDaysAgo");   // -1: never missed
        QTest::addColumn<int>("knownDaysAgo");    // -1: not known since
        QTest::addColumn<QString>("entry");       // empty: no entry
        QTest::newRow("never missed") << -1 << -1 << QString();
        QTest::newRow("missed, due") << 3 << -1 << QStringLiteral("常錯字練習");
        QTest::newRow("known today since") << 3 << 0 << QStringLiteral("常錯字練習（明天再來）");
        QTest::newRow("known a day ago since: due again") << 3 << 1 << QStringLiteral("常錯字練習");
    }
    void weakEntrySaysWhenItComesBack() {
        QFETCH(int, missedDaysAgo);
        QFETCH(int, knownDaysAgo);
        QFETCH(QString, entry);
        ScopedPrompter sp;
        QList<std::pair<int, GradedAnswer>> rows{{5, answer(1, "日", "A", "A")}};
        if (missedDaysAgo >= 0) rows.append({missedDaysAgo, answer(5, "林", "DD", "D")});
        if (knownDaysAgo >= 0) rows.append({knownDaysAgo, answer(5, "林", "DD", "DD")});
        recordBefore(QStringLiteral("h.sqlite"), rows);
        auto owner = run();
        Classroom& room = owner->classroom();
        const int at = weakEntry(room);
        auto* advanced = part<QComboBox>(&room, "advancedSelector");
        QCOMPARE(at < 0 ? QString() : advanced->itemText(at), entry);
        if (at < 0) return;
        // Chosen when nothing is due, it says so and keeps the exercise in force.
        const bool due = entry == QStringLiteral("常錯字練習");
        QCOMPARE(room.chooseExercise(Selector::Advanced, at), due);
        QCOMPARE(room.session().exercise(), due ? int(exercise_id::kWeak) : int(exercise_id::kBasicShapes));
    }

    void missesOfThisRunReachTheSelectorByKeyboard() {
        ScopedPrompter sp;
        auto owner = run();
        Classroom& room = owner->classroom();
        room.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room));
        room.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&room));
        QCOMPARE(weakEntry(room), -1);
        QVERIFY(room.chooseExercise(Selector::Basic, 0));
        type(room, QStringLiteral("B"));  // 日 missed
        auto* advanced = part<QComboBox>(&room, "advancedSelector");
        // Ctrl+2 (its shortcut), with the focus still in the answer box.
        auto* key = part<QShortcut>(&room, "advancedSelectorKey");
        QCOMPARE(key->key(), QKeySequence(Qt::CTRL | Qt::Key_2));
        emit key->activated();
        QVERIFY(weakEntry(room) >= 0);
        QCOMPARE(advanced->itemText(weakEntry(room)), QStringLiteral("常錯字練習"));
        advanced->hidePopup();
    }

    // Refused from the selector's list (nothing due), the choice gives the keyboard back to the
    // question in force: the learner's next letters are an answer, not lost on the selector.
    void refusedWeakChoiceGivesTheKeysBack() {
        ScopedPrompter sp;
        recordBefore(QStringLiteral("h.sqlite"), {{3, answer(5, "林", "DD", "D")}, {0, answer(5, "林", "DD", "DD")}});
        auto owner = run();
        Classroom& room = owner->classroom();
        room.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room));
        room.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&room));
        QVERIFY(room.chooseExercise(Selector::Basic, 0));
        const int at = weakEntry(room);
        QVERIFY(at >= 0);
        auto* advanced = part<QComboBox>(&room, "advancedSelector");
        sp.p.shown.clear();  // what the start had to say
        emit part<QShortcut>(&room, "advancedSelectorKey")->activated();
        QTRY_VERIFY(advanced->view()->isVisible());
        advanced->view()->setCurrentIndex(advanced->model()->index(at, 0));
        QTest::keyClick(advanced->view(), Qt::Key_Return);
        QTRY_VERIFY(!advanced->view()->isVisible());
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].text, QStringLiteral("現在沒有要再練習的常錯字，過幾天再來吧！"));
        QCOMPARE(room.session().exercise(), int(exercise_id::kBasicShapes));
        QCOMPARE(QApplication::focusWidget(), answerBox(room));
        const int right = room.session().rightCount();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(room.session().rightCount(), right + 1);
    }

    // However 查碼 comes to show the question's code, the answer after it carries a hint: it is not
    // known, so the character comes back in the weak list; the score sheet still counts it right.
    void lookingUpTheQuestionIsAHint_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("hint");
        QTest::newRow("double-click on the question") << "doubleClick" << true;
        QTest::newRow("the question's menu") << "questionMenu" << true;
        QTest::newRow("Ctrl+F after it was looked up before") << "reopen" << true;
        QTest::newRow("the hint window's look-up") << "hintWindow" << true;
        QTest::newRow("typed into 查碼") << "typed" << true;
        QTest::newRow("in a longer text") << "inText" << true;
        QTest::newRow("another character") << "other" << false;
        QTest::newRow("on show when the question comes") << "pauseNext" << true;
        QTest::newRow("the one answered, in the pause") << "pauseSame" << false;
    }
    void lookingUpTheQuestionIsAHint() {
        QFETCH(QString, how);
        QFETCH(bool, hint);
        ScopedPrompter sp;
        sp.p.answers.enqueue(Prompter::Answer::No);
        auto owner = run();
        Classroom& room = owner->classroom();
        History& h = *owner->history();
        room.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room));
        QVERIFY(room.chooseExercise(Selector::Basic, 0));  // 日A 月B ...
        LookupWindow& lookup = owner->lookupWindow();
        auto* textBox = part<QLineEdit>(&lookup, "textBox");
        if (how == "doubleClick") {
            QTest::mouseDClick(part<QLabel>(&room, "questionChar"), Qt::LeftButton);
        } else if (how == "questionMenu") {
            part<QAction>(&room, "questionLookupAction")->trigger();
        } else if (how == "reopen") {
            room.lookUpQuestion();
            lookup.close();
            // The same character asked again later, in a new test.
            QVERIFY(room.chooseExercise(Selector::Basic, 0));
            part<QAction>(&room, "lookupAction")->trigger();
            QVERIFY(lookup.isVisible());
        } else if (how == "hintWindow") {
            room.showHintWindow();
            part<QAction>(&owner->hintWindow(), "lookupAction")->trigger();
        } else if (how == "typed") {
            room.openLookup();
            textBox->clear();
            textBox->setFocus();
            QInputMethodEvent typed;  // as the input method commits it
            typed.setCommitString(QStringLiteral("日"));
            QCoreApplication::sendEvent(textBox, &typed);
            QCOMPARE(textBox->text(), QStringLiteral("日"));
        } else if (how == "inText") {
            room.openLookup();
            textBox->setText(QStringLiteral("明日見"));
        } else if (how == "other") {
            room.openLookup();
            textBox->setText(QStringLiteral("月"));
        } else if (how.startsWith("pause")) {
            // 日 answered; in the pause, 查碼 shows 日 (and 月, the next question, or not).
            type(room, QStringLiteral("A"));
            room.openLookup();
            textBox->setText(how == "pauseNext" ? QStringLiteral("日月") : QStringLiteral("日"));
            room.endPause();
            QCOMPARE(room.session().questionChar(), QStringLiteral("月"));
        }
        QVERIFY(lookup.isVisible());
        const QString asked = room.session().questionChar();
        type(room, room.session().currentItem().code);
        h.flush();
        QCOMPARE(isWeak(h, asked), hint);
        QCOMPARE(room.session().rightCount(), how.startsWith("pause") ? 2 : 1);
        lookup.close();
    }

    // 查碼 from the keyboard: Tab leaves the table without changing the character shown; every rule
    // exercise of a character has its button (為 is in three).
    void lookupTabLeavesTheTableAndEveryRuleHasItsButton() {
        ScopedPrompter sp;
        auto owner = run();
        Classroom& room = owner->classroom();
        LookupWindow& lookup = owner->lookupWindow();
        lookup.showFor(QStringLiteral("為林"));
        QVERIFY(QTest::qWaitForWindowExposed(&lookup));
        lookup.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lookup));
        auto* table = part<QTableWidget>(&lookup, "codeTable");
        QCOMPARE(table->rowCount(), 2);
        table->setFocus();
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        QCOMPARE(table->currentRow(), 0);

        QList<QPushButton*> buttons;
        for (QPushButton* b : lookup.findChildren<QPushButton*>())
            if (b->objectName().contains(QStringLiteral("xerciseButton")) && b->isVisible()) buttons << b;
        QCOMPARE(buttons.size(), 3);
        QStringList names;
        for (QPushButton* b : buttons) names << b->text();
        names.removeDuplicates();
        QCOMPARE(names.size(), 3);
        // The third opens its exercise, as the others do.
        QPushButton* third = part<QPushButton>(&lookup, "exerciseButton3");
        QVERIFY(third->isVisible());
        third->click();
        QVERIFY(third->text().contains(part<QComboBox>(&room, "advancedSelector")->currentText()));
        QCOMPARE(room.session().questionChar().isEmpty(), false);
    }

    // Smaller things the learner met: the bubble no longer says the questions come at random once
    // random mode is off; a box is as wide as its caption, so the title bar shows it whole.
    void randomLineGoesWithRandomMode() {
        ScopedPrompter sp;
        auto owner = run();
        Classroom& room = owner->classroom();
        auto* first = part<QLabel>(&room, "firstMessage");
        room.setRandomMode(true);
        QVERIFY(room.chooseExercise(Selector::Basic, 0));
        QCOMPARE(first->text(), QStringLiteral("你已設定隨機出題，任何時間均可停止。"));
        room.setRandomMode(false);
        QCOMPARE(first->text(), QStringLiteral("這個練習有%1題，").arg(room.session().currentList().count()));
        // Another line is left alone.
        type(room, QStringLiteral("ZZ"));
        const QString wrong = first->text();
        room.setRandomMode(true);
        room.setRandomMode(false);
        QCOMPARE(first->text(), wrong);
    }

    void boxIsAsWideAsItsCaption() {
        const QString caption = QStringLiteral("你已完成了這個練習");
        const auto box = createMessageBox(nullptr, Prompter::Icon::None, caption, QStringLiteral("想看看成績單嗎？"),
                                          Prompter::Buttons::YesNo);
        box->adjustSize();
        QVERIFY(box->width() >= box->fontMetrics().horizontalAdvance(caption) + 100);
    }

    // Escape closes every secondary window from where the keyboard is: the quiz from its letter
    // box, 答案提示 and 輔助字形 from the classroom they hand the keyboard back to; the article's
    // report goes with the article window.
    void keysThatCloseEachWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("輔助字形練習, from its letter box") << "quiz";
        QTest::newRow("答案提示, from the classroom") << "hint";
        QTest::newRow("輔助字形, from the classroom") << "chart";
        QTest::newRow("文章練習's report, with the article window (Ctrl+W)") << "report";
    }
    void keysThatCloseEachWindow() {
        QFETCH(QString, window);
        ScopedPrompter sp;
        auto owner = run();
        Classroom& room = owner->classroom();
        room.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room));
        QVERIFY(room.chooseExercise(Selector::Basic, 0));
        QWidget* shown = nullptr;
        std::unique_ptr<QWidget> made;
        if (window == "quiz") {
            auto* quiz = new ShapeQuiz(nullptr, owner->helpWindow(), owner->history(), owner->settings());
            made.reset(quiz);
            quiz->show();
            QVERIFY(QTest::qWaitForWindowExposed(quiz));
            auto* letters = quiz->findChild<KeyLetterBox*>();
            QVERIFY(letters);
            letters->setFocus();
            QTest::keyClick(letters, Qt::Key_Escape);
            shown = quiz;
        } else if (window == "hint" || window == "chart") {
            if (window == "hint") {
                room.showHintWindow();
                shown = &owner->hintWindow();
            } else {
                room.showShapeChart();
                shown = &owner->shapeChart();
            }
            QVERIFY(shown->isVisible());
            QTest::keyClick(answerBox(room), Qt::Key_Escape);
        } else {
            auto* article = new ArticleWindow(nullptr, owner->articleTime(), owner->typingReport(), owner->history());
            made.reset(article);
            article->show();
            QVERIFY(QTest::qWaitForWindowExposed(article));
            article->showReport();
            shown = &owner->typingReport();
            QVERIFY(shown->isVisible());
            auto* leave = part<QToolButton>(article, "leaveButton");
            QCOMPARE(leave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
            leave->click();
            QVERIFY(!article->isVisible());
        }
        QVERIFY(!shown->isVisible());
    }
};

QTEST_MAIN(LearnerDataTest)
#include "test_learner_data.moc"
