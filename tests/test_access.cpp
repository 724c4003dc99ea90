// SPDX-License-Identifier: GPL-3.0-or-later
// Use without a mouse, with a screen reader and on a dark desktop: every exercise done from the
// keyboard alone, Escape on the secondary windows, a name for every control a learner reaches,
// the progress charts and the radical keyboard in words, and the designed colours under a dark
// application palette.
#include "support/ClassroomFixture.h"

#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/ExerciseLists.h"
#include "data/AuxShapes.h"
#include "history/History.h"
#include "windows/ChartTexts.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/Classroom.h"
#include "windows/FlowChart.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/LookupWindow.h"
#include "windows/Manual.h"
#include "windows/ProgressWindow.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/ShapeQuiz.h"
#include "windows/TeacherView.h"
#include "windows/TypingReport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A window the tests open by itself, and whatever must be released with it.
using WindowMaker = std::function<QWidget*(WindowOwner&)>;

QWidget* ownedBy(WindowOwner&, QWidget* w) {
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

// The history 學習進度 is opened on: a few answers and an article report (made in initTestCase).
History* progressHistory = nullptr;

// Every window of the program, as the learner meets it.
const QList<QPair<const char*, WindowMaker>>& allWindows() {
    static const QList<QPair<const char*, WindowMaker>> windows = {
        {"classroom", [](WindowOwner& o) -> QWidget* { return &o.classroom(); }},
        {"record", [](WindowOwner& o) -> QWidget* { return &o.recordWindow(); }},
        {"score sheet", [](WindowOwner& o) -> QWidget* { return &o.scoreSheet(); }},
        {"hint", [](WindowOwner& o) -> QWidget* { return &o.hintWindow(); }},
        {"shape chart", [](WindowOwner& o) -> QWidget* { return &o.shapeChart(); }},
        {"report", [](WindowOwner& o) -> QWidget* { return &o.typingReport(); }},
        {"article", [](WindowOwner& o) -> QWidget* {
             return ownedBy(o, new ArticleWindow(&o.classroom(), o.articleTime(), o.typingReport()));
         }},
        {"quiz", [](WindowOwner& o) -> QWidget* { return ownedBy(o, new ShapeQuiz(&o.classroom(), o.helpWindow())); }},
        {"flow chart", [](WindowOwner& o) -> QWidget* { return ownedBy(o, new FlowChart(&o.classroom())); }},
        {"manual", [](WindowOwner& o) -> QWidget* { return ownedBy(o, new Manual(&o.classroom(), o.helpWindow())); }},
        {"about", [](WindowOwner& o) -> QWidget* { return ownedBy(o, new AboutBox(&o.classroom())); }},
        {"help viewer", [](WindowOwner& o) -> QWidget* { return &o.helpWindow(); }},
        {"lookup", [](WindowOwner& o) -> QWidget* { return &o.lookupWindow(); }},
        {"progress", [](WindowOwner& o) -> QWidget* {
             return ownedBy(o, new ProgressWindow(&o.classroom(), *progressHistory));
         }},
        {"teacher view", [](WindowOwner& o) -> QWidget* {
             return ownedBy(o, new TeacherView(&o.classroom(), ClassServerSettings{}, nullptr, nullptr));
         }},
    };
    return windows;
}

// The window of that name in the table above, made for `owner`.
QWidget* windowNamed(WindowOwner& owner, const QString& window) {
    for (const auto& [name, make] : allWindows())
        if (window == QLatin1String(name)) return make(owner);
    return nullptr;
}

bool madeOnDemand(const QString& name) {
    return name == "article" || name == "quiz" || name == "flow chart" || name == "manual" || name == "about" ||
           name == "progress" || name == "teacher view";
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    dark.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x10));
    return dark;
}

// What a screen reader announces for the control; a field counts as named only by its own name
// or its label, not by the text in it.
QString spokenName(QWidget* c) {
    if (qobject_cast<QComboBox*>(c) || qobject_cast<QLineEdit*>(c)) {
        if (!c->accessibleName().trimmed().isEmpty()) return c->accessibleName();
        for (QLabel* l : c->window()->findChildren<QLabel*>())
            if (l->buddy() == c && !l->text().trimmed().isEmpty()) return l->text();
        return QString();
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

}  // namespace

class AccessTest : public QObject, ClassroomFixture {
    Q_OBJECT

    Classroom* w = nullptr;
    QTemporaryDir historyDir;
    std::unique_ptr<History> history;

    QLineEdit* answerBox() const { return part<QLineEdit>(w, "answerBox"); }

    // A key as the learner presses it, on whatever has the keyboard focus now.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    void activate(QWidget* window) {
        window->show();
        window->raise();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    // Types the code of the question now asked, letter by letter, and grades it with Enter.
    void answerRightly() {
        const QByteArray code = w->session().currentItem().code.toLatin1();
        QVERIFY(!code.isEmpty());
        for (char c : code) QTest::keyClick(answerBox(), QChar(c).toLower().toLatin1());
        QTest::keyClick(answerBox(), Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        buildClassroom();
        w = classroom;
        stopAnimations();
        activate(w);
        // Answers in two exercises, one missed, and an article report: every chart of 學習進度 drawn.
        QVERIFY(historyDir.isValid());
        history = std::make_unique<History>();
        QCOMPARE(history->open(historyDir.filePath(QStringLiteral("history.sqlite"))), HistoryFault::None);
        auto answer = [](int exercise, const char* character, const char* code, const char* typed, int attempt) {
            GradedAnswer a;
            a.exercise = exercise;
            a.character = QString::fromUtf8(character);
            a.code = code;
            a.typed = typed;
            a.right = QByteArray(code) == typed;
            a.attempt = attempt;
            return a;
        };
        for (const GradedAnswer& a : {answer(3, "日", "A", "A", 1), answer(3, "林", "DD", "D", 1),
                                      answer(3, "林", "DD", "DD", 2), answer(5, "明", "AB", "AB", 1)})
            history->recordAnswer(a);
        ArticleReportRecord report;
        report.passage = 2;
        report.chars = 30;
        report.right = 30;
        report.typingMs = 60'000;
        history->recordArticleReport(report);
        history->flush();
        progressHistory = history.get();
    }

    void init() { freshPrompter(); }

    void cleanupTestCase() {
        tearDownClassroom();
        progressHistory = nullptr;
        history.reset();
    }

    // --- the keyboard -------------------------------------------------------------------------------

    // One exercise from start to finish with keys only: chosen, answered, hinted, given up, timed,
    // scored and reviewed. The focus comes back to the answer box after every command.
    void wholeExerciseWithoutMouse() {
        activate(w);
        QComboBox* advanced = part<QComboBox>(w, "advancedSelector");
        QComboBox* basic = part<QComboBox>(w, "basicSelector");

        // Ctrl+2 opens the second selector's list; Down and Enter choose its second exercise.
        press(Qt::Key_2, Qt::ControlModifier);
        QTRY_VERIFY(advanced->view()->isVisible());
        const int before = advanced->currentIndex();
        QTest::keyClick(advanced->view(), Qt::Key_Down);
        QTest::keyClick(advanced->view(), Qt::Key_Return);
        QTRY_VERIFY(!advanced->view()->isVisible());
        QCOMPARE(advanced->currentIndex(), before + 1);
        QCOMPARE(part<QLabel>(w, "exerciseName")->text(), advanced->currentText());
        QCOMPARE(QApplication::focusWidget(), answerBox());

        // Ctrl+1 reaches the first selector the same way; Escape leaves it without a change.
        press(Qt::Key_1, Qt::ControlModifier);
        QTRY_VERIFY(basic->view()->isVisible());
        QTest::keyClick(basic->view(), Qt::Key_Escape);
        QTRY_VERIFY(!basic->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), basic);
        QCOMPARE(part<QLabel>(w, "exerciseName")->text(), advanced->currentText());
        // On the closed selector an arrow key chooses at once, and the focus goes back to the answer box.
        press(Qt::Key_Down);
        QCOMPARE(part<QLabel>(w, "exerciseName")->text(), basic->currentText());
        QCOMPARE(QApplication::focusWidget(), answerBox());

        // Answered.
        const auto rightBefore = w->session().score().right;
        answerRightly();
        QCOMPARE(w->session().score().right, rightBefore + 1);
        w->endPause();  // the pause's timer, run by hand
        QCOMPARE(QApplication::focusWidget(), answerBox());

        // Hinted: Ctrl+H shows the hint window, F8 gives the whole code there, and typing goes on.
        HintWindow& hint = owner->hintWindow();
        press(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(hint.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), answerBox());
        press(Qt::Key_F8);
        QCOMPARE(part<QLabel>(&hint, "codeLabel")->text(), w->session().currentItem().code);
        press(Qt::Key_F5);
        QCOMPARE(part<QLabel>(&hint, "codeLabel")->text(), w->session().currentItem().code.left(1));
        hint.close();

        // Given up.
        const auto givenUpBefore = w->session().score().givenUp;
        press(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->session().score().givenUp, givenUpBefore + 1);
        w->endPause();

        // Timed: Ctrl+T asks for the minutes.
        P().texts.enqueue(QStringLiteral("3"));
        press(Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(P().prompts.size(), 1);
        QVERIFY(part<QTimer>(w, "countdownTimer")->isActive());
        QCOMPARE(QApplication::focusWidget(), answerBox());
        answerRightly();
        w->endPause();

        // Scored: Ctrl+L shows the sheet, which ends the countdown.
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(P().execs, QList<QDialog*>{&owner->scoreSheet()});
        QVERIFY(!part<QTimer>(w, "countdownTimer")->isActive());

        // Reviewed: the given-up character is in the record; Ctrl+R starts its review and
        // Ctrl+Shift+R shows the record.
        press(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(part<QLabel>(w, "exerciseName")->text(), QStringLiteral("錯字重溫"));
        QCOMPARE(w->session().activeList(), &owner->exerciseLists().reviewList());
        answerRightly();
        QCOMPARE(w->session().score().right, 1);
        w->endPause();
        press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(P().execs.last(), static_cast<QDialog*>(&owner->recordWindow()));
        owner->exerciseLists().clearRecord();
    }

    // Tab goes from the answer box through the exercise bar and the tool band and back; Shift+Tab
    // goes the other way.
    // Each key does one thing: two menu commands on one key would leave one of them unreachable.
    void everyShortcutIsTheClassroomsOnce() {
        QHash<QKeySequence, QString> owners;
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a->shortcut().isEmpty()) continue;
            const QString name = a->objectName();
            QVERIFY2(!owners.contains(a->shortcut()),
                     qPrintable(QStringLiteral("%1 and %2 share %3")
                                    .arg(owners.value(a->shortcut()), name, a->shortcut().toString())));
            owners.insert(a->shortcut(), name);
        }
        QVERIFY(owners.size() >= 8);
    }

    void classroomTabOrder() {
        activate(w);
        if (!answerBox()->isEnabled()) w->nextQuestion();
        part<QComboBox>(w, "basicSelector")->setFocus();
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), answerBox());
        const QStringList order = {"shapeQuizButton", "basicSelector",   "advancedSelector", "reviewButton",
                                   "articleButton",   "manualButton",    "notesButton",      "flowChartButton",
                                   "timeLimitButton", "hintButton",      "shapeChartButton", "giveUpButton",
                                   "scoreSheetButton", "leaveButton",    "answerBox"};
        for (const QString& name : order) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        for (qsizetype i = order.size() - 2; i >= 0; --i) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }
        // A tool button reached with Tab works with Space: the notes open over the classroom.
        part<QToolButton>(w, "shapeChartButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QVERIFY(owner->shapeChart().isVisible());
        owner->shapeChart().hide();
    }

    // The article window's eight buttons take the focus and have keys; Escape there does nothing,
    // so typing in progress is never lost to a stray key.
    void articleButtonsByKeyboard() {
        auto* article = new ArticleWindow(w, owner->articleTime(), owner->typingReport());
        std::unique_ptr<ArticleWindow> release(article);
        article->setAttribute(Qt::WA_DeleteOnClose, false);
        activate(article);
        const char* const buttons[] = {"exercise1Button", "exercise2Button", "exercise3Button", "exercise4Button",
                                       "exercise5Button", "timeLimitButton", "reportButton",    "leaveButton"};
        for (const char* name : buttons) {
            auto* b = part<QAbstractButton>(article, name);
            QVERIFY2(b->focusPolicy() & Qt::TabFocus, name);
            QVERIFY2(!b->accessibleName().isEmpty() || !b->text().isEmpty(), name);
        }
        part<QAbstractButton>(article, "exercise1Button")->setFocus(Qt::TabFocusReason);
        for (const char* name : buttons) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            press(Qt::Key_Tab);
        }
        // Alt+3 chooses the third passage: the notice gives way to the grid.
        press(Qt::Key_3, Qt::AltModifier);
        // (a button's key clicks it a moment later, as it shows the button pressed)
        QTRY_VERIFY(!part<QFrame>(article, "switchNotice")->isVisible());
        QVERIFY(part<QLabel>(article, "passageTitle")->text() != QStringLiteral("請選擇練習"));
        press(Qt::Key_Escape);
        QVERIFY(article->isVisible());
        // Ctrl+T asks for the time limit, Ctrl+L shows the report, Ctrl+W leaves.
        press(Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(P().prompts.size(), 1);
        press(Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(owner->typingReport().isVisible());
        owner->typingReport().hide();
        activate(article);
        press(Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!article->isVisible());
    }

    // In the quiz, Tab goes round the level, the letter box and the tool buttons; Space on GO starts.
    void quizByKeyboard() {
        std::unique_ptr<ShapeQuiz> quiz(new ShapeQuiz(w, owner->helpWindow()));
        quiz->setAttribute(Qt::WA_DeleteOnClose, false);
        activate(quiz.get());
        part<QWidget>(quiz.get(), "levelGroup0")->setFocus(Qt::TabFocusReason);
        QStringList seen;
        for (int i = 0; i < 10 && !seen.contains(QApplication::focusWidget()->objectName()); ++i) {
            seen << QApplication::focusWidget()->objectName();
            press(Qt::Key_Tab);
        }
        // The letter box waits for GO; the hint and skip buttons for a question.
        QCOMPARE(seen, (QStringList{"levelGroup0", "goButton", "closeButton", "notesButton"}));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("notesButton"));
        part<QWidget>(quiz.get(), "goButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QVERIFY(part<QToolButton>(quiz.get(), "answerButton")->isEnabled());
        // Tab leaves the letter box for the buttons, and comes back to it.
        auto* letterBox = part<QLineEdit>(quiz.get(), "letterBox");
        QVERIFY(letterBox->isEnabled());
        letterBox->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("goButton"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), letterBox);
        quiz->hide();
    }

    // Escape closes every secondary window where closing loses nothing.
    void escapeClosesSecondaryWindows_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"record", "score sheet", "hint", "shape chart", "report", "flow chart", "manual",
                                 "about", "help viewer", "progress"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void escapeClosesSecondaryWindows() {
        QFETCH(QString, window);
        QWidget* win = windowNamed(*owner, window);
        QVERIFY(win);
        std::unique_ptr<QWidget> release(madeOnDemand(window) ? win : nullptr);
        if (window == "help viewer") QVERIFY(owner->helpWindow().showTopic(HelpTopic::Contents, w));
        activate(win);
        press(Qt::Key_Escape);
        QTRY_VERIFY2(!win->isVisible(), qPrintable(window));
        activate(w);
    }

    // --- screen readers -----------------------------------------------------------------------------

    void everyControlHasAName_data() {
        QTest::addColumn<QString>("window");
        for (const auto& entry : allWindows()) QTest::newRow(entry.first) << QString::fromLatin1(entry.first);
    }
    void everyControlHasAName() {
        QFETCH(QString, window);
        QWidget* win = windowNamed(*owner, window);
        QVERIFY(win);
        std::unique_ptr<QWidget> release(madeOnDemand(window) ? win : nullptr);
        if (window == "help viewer") QVERIFY(owner->helpWindow().showTopic(HelpTopic::Contents, w));
        // The controls of a running exercise are enabled and shown, as the learner meets them.
        if (window == "classroom") part<QComboBox>(w, "basicSelector")->activated(0);
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win));
        if (auto* progress = qobject_cast<ProgressWindow*>(win)) QTRY_VERIFY(progress->hasFigures());
        QStringList unnamed;
        int reached = 0;
        for (QWidget* c : win->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(win) || !(c->focusPolicy() & Qt::TabFocus)) continue;
            // One that hands the focus on (a tab widget to its bar, a chart to itself from its
            // viewport) is heard as the one that takes it, which this walk reaches too.
            if (c->focusProxy()) continue;
            ++reached;
            const QString spoken = spokenName(c);
            // A caption's mnemonic mark ("[T]") or colon read aloud is no name either.
            if (spoken.isEmpty() || spoken.contains(QRegularExpression(QStringLiteral("\\[&?[A-Z]\\]|[：:]$"))))
                unnamed << QStringLiteral("%1 (%2) \"%3\"").arg(c->objectName(), c->metaObject()->className(), spoken);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        if (window == "classroom") QVERIFY(reached >= 15);
        if (win != w) win->hide();
    }

    // What a screen reader says for the controls it once named wrongly: a selector by its label
    // (on Linux its own name is the exercise on show), fields without the caption's mnemonic mark,
    // the tables and the clear button by what they are, 查碼 as a window.
    void screenReaderNames() {
        auto labelOf = [](QWidget* c) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
            const auto labels = iface->relations(QAccessible::Label);
            return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        };
        QCOMPARE(labelOf(part<QComboBox>(w, "basicSelector")), QStringLiteral("基礎取碼"));
        QCOMPARE(labelOf(part<QComboBox>(w, "advancedSelector")), QStringLiteral("取碼進階"));
        auto lookup = std::make_unique<LookupWindow>(appDir() + "Resource/Data/codes.tbl", w);
        auto nameOf = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
        const QList<QPair<const char*, QString>> named = {
            {"textBox", QStringLiteral("輸入或貼上中文")},
            {"searchBox", QStringLiteral("由倉頡碼找字")},
            {"codeTable", QStringLiteral("各字的倉頡碼")},
            {"searchResults", QStringLiteral("找到的字")},
        };
        for (const auto& [name, spoken] : named) QCOMPARE(nameOf(part<QWidget>(lookup.get(), name)), spoken);
        const auto clear = part<QLineEdit>(lookup.get(), "textBox")->findChildren<QAction*>();
        QVERIFY(!clear.isEmpty());
        for (QAction* a : clear) QCOMPARE(a->text(), QStringLiteral("清除文字"));
        QCOMPARE(QAccessible::queryAccessibleInterface(lookup.get())->role(), QAccessible::Window);
    }

    // 輔助字形 is a picture: a screen reader hears each letter's radical and shapes, group by group.
    void shapeChartInWords() {
        QWidget* chart = part<QWidget>(&owner->shapeChart(), "chart");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("輔助字形表"));
        const QString text = iface->text(QAccessible::Description);
        QVERIFY2(text.startsWith(QStringLiteral("哲理類：日（A）曰、冃；月（B）冂、⺝、爫、冖；")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("；口（R）沒有輔助字形。字形類：尸（S）匚、𠃌；")), qPrintable(text));
        for (const AuxShapeRow& r : kAuxShapeRows) {
            const QString row = QStringLiteral("%1（%2）").arg(QString::fromUtf8(r.radical), QString(QChar(r.letter)));
            QVERIFY2(text.contains(row), qPrintable(row));
            for (const QString& shape : QString::fromUtf8(r.shapes).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(text.contains(shape), qPrintable(row + shape));
        }
        QVERIFY(chart->focusPolicy() & Qt::TabFocus);
    }

    // The fields' labels are their buddies, so a screen reader reads the label with the field.
    void labelsAreBuddies() {
        QCOMPARE(part<QLabel>(w, "keysCaption")->buddy(), answerBox());
        std::unique_ptr<ShapeQuiz> quiz(new ShapeQuiz(w, owner->helpWindow()));
        QCOMPARE(part<QLabel>(quiz.get(), "keysCaption")->buddy(), part<QWidget>(quiz.get(), "letterBox"));
    }

    // The pictures of 學習進度 in words, made from the figures they draw: days practised, weekly
    // accuracy, article speeds and missed radicals, with what each says when there is nothing.
    void chartTextsSayTheFigures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        auto day = [](int d, int answers, int seconds) { return DayActivity{QDate(2026, 12, d), answers, answers, seconds}; };
        QTest::newRow("days practised")
            << activityText({day(14, 0, 0), day(15, 3, 80), day(16, 0, 0), day(17, 12, 45), day(18, 0, 0)})
            << QStringLiteral("12月14日至12月18日有 2 天練習，共答題 15 次，練習 2 分 5 秒。答題最多的是12月17日，"
                              "12 次；練習最久的是12月15日，1 分 20 秒。每天：12月15日答題 3 次，練習 1 分 20 秒；"
                              "12月17日答題 12 次，練習 0 分 45 秒。");
        QTest::newRow("one day practised")
            << activityText({day(17, 0, 0), day(18, 4, 30)})
            << QStringLiteral("12月17日至12月18日有 1 天練習，共答題 4 次，練習 0 分 30 秒。每天：12月18日答題 4 次，"
                              "練習 0 分 30 秒。");
        QTest::newRow("no day practised") << activityText({day(17, 0, 0), day(18, 0, 0)})
                                          << QStringLiteral("12月17日至12月18日沒有練習。");

        auto week = [](int exercise, int month, int d, int questions, int known) {
            return AccuracyPoint{exercise, QDate(2026, month, d), questions, known};
        };
        QTest::newRow("accuracy by week")
            << accuracyText({week(3, 12, 7, 2, 1), week(3, 12, 14, 4, 3), week(5, 12, 14, 3, 1)})
            << exerciseName(3) + QStringLiteral("：12月7日那星期 2 題一次答對 1 題（50%），12月14日那星期 4 題一次答對 3 題（75%）。\n") +
                   exerciseName(5) + QStringLiteral("：12月14日那星期 3 題一次答對 1 題（33%）。");
        QTest::newRow("no accuracy") << accuracyText({}) << QStringLiteral("還沒有答題記錄。");

        auto run = [](PracticeRun::Kind kind, int d, int what, int items, int seconds) {
            return PracticeRun{kind, QDateTime(QDate(2026, 12, d), QTime(10, 0)).toMSecsSinceEpoch(), what, items, items,
                               seconds};
        };
        const auto article = PracticeRun::Kind::Article;
        QTest::newRow("article speeds")
            << articleSpeedText({run(article, 17, 2, 9, 30), run(PracticeRun::Kind::Quiz, 17, 1, 12, 50),
                                 run(article, 18, 5, 100, 300), run(article, 18, 3, 40, 0)})
            << QStringLiteral("文章練習成績表 2 次：12月17日（練習二）每分鐘 18.0 字；12月18日（練習五）每分鐘 20.0 字。"
                              "最快每分鐘 20.0 字。");
        QTest::newRow("no article") << articleSpeedText({run(PracticeRun::Kind::Exercise, 18, 3, 10, 60)})
                                    << QStringLiteral("還沒有文章練習的成績。");

        auto keys = [](std::initializer_list<std::pair<char, int>> missed) {
            QList<LetterMisses> letters = noLetterMisses();
            for (LetterMisses& l : letters)
                for (const auto& [letter, n] : missed)
                    if (l.letter == letter) l.misses = n;
            return letters;
        };
        QTest::newRow("radicals missed, most first")
            << radicalKeysText(keys({{'Q', 1}, {'B', 1}, {'D', 3}}))
            << QStringLiteral("答錯的字根：木（D）3 題，月（B）1 題，手（Q）1 題；其他字根沒有答錯。");
        QTest::newRow("no radical missed") << radicalKeysText(keys({})) << QStringLiteral("還沒有答錯的字根。");
    }
    void chartTextsSayTheFigures() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // 學習進度's charts and radical keyboard are announced as charts by name, with their figures in
    // words, and Tab reaches each.
    void progressChartsAreReadAloud() {
        auto* progress = new ProgressWindow(w, *history);
        std::unique_ptr<ProgressWindow> release(progress);
        progress->show();
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        QTRY_VERIFY(progress->hasFigures());
        const ProgressFigures& f = progress->figures();
        struct Picture {
            const char* object;
            QString name;
            QString text;
            QString figure;  // one figure of the fixture the text must hold
        };
        const Picture pictures[] = {
            {"activityChart", QStringLiteral("每日練習圖"), activityText(f.activity), QStringLiteral("共答題 4 次")},
            {"accuracyChart", QStringLiteral("正確率圖"), accuracyText(f.accuracy),
             exerciseName(3) + QStringLiteral("：") + QDate::currentDate()
                                                     .addDays(1 - QDate::currentDate().dayOfWeek())
                                                     .toString(QStringLiteral("M月d日")) +
                 QStringLiteral("那星期 2 題一次答對 1 題（50%）")},
            {"articleSpeedChart", QStringLiteral("打字速度圖"), articleSpeedText(f.runs),
             QStringLiteral("（練習二）每分鐘 30.0 字")},
            {"radicalKeyboard", QStringLiteral("字根鍵盤"), radicalKeysText(f.letters),
             QStringLiteral("答錯的字根：木（D）1 題；")},
        };
        for (const Picture& p : pictures) {
            QWidget* picture = part<QWidget>(progress, p.object);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
            QVERIFY2(iface, p.object);
            QCOMPARE(iface->role(), QAccessible::Chart);
            QCOMPARE(iface->text(QAccessible::Name), p.name);
            QCOMPARE(iface->text(QAccessible::Description), p.text);
            QVERIFY2(p.text.contains(p.figure), qPrintable(p.text));
            QVERIFY2(picture->focusPolicy() & Qt::TabFocus, p.object);
        }
    }

    // --- the dark desktop ---------------------------------------------------------------------------

    // The coloured texts and the faces they stand on keep the colours they were drawn for, both in
    // windows made before the desktop turned dark and in windows made under it.
    void darkPaletteKeepsColours_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        const QColor face(0xef, 0xef, 0xef), aqua(0, 255, 255), navy(0, 0, 128), blue(0, 0, 255);
        const int base = QPalette::Base, text = QPalette::Text, window = QPalette::Window, ink = QPalette::WindowText;
        QTest::newRow("basic selector field") << "classroom" << "basicSelector" << base << aqua;
        QTest::newRow("basic selector text") << "classroom" << "basicSelector" << text << QColor(Qt::black);
        QTest::newRow("advanced selector field") << "classroom" << "advancedSelector" << base << aqua;
        QTest::newRow("advanced selector text") << "classroom" << "advancedSelector" << text << QColor(Qt::black);
        QTest::newRow("selector caption") << "classroom" << "basicCaption" << ink << QColor(Qt::black);
        QTest::newRow("exercise bar") << "classroom" << "exerciseBar" << window << face;
        QTest::newRow("answer box") << "classroom" << "answerBox" << base << QColor(Qt::white);
        QTest::newRow("answer letters") << "classroom" << "answerBox" << text << QColor(Qt::black);
        QTest::newRow("radicals caption") << "classroom" << "radicalsCaption" << ink << QColor(Qt::red);
        QTest::newRow("time left caption") << "classroom" << "timeLeftCaption" << ink << QColor(Qt::black);
        QTest::newRow("quiz instructions") << "quiz" << "findStep" << ink << blue;
        QTest::newRow("quiz instructions title") << "quiz" << "instructionsTitle" << ink << QColor(Qt::black);
        QTest::newRow("quiz instructions face") << "quiz" << "instructionsPanel" << window << face;
        QTest::newRow("quiz letter box") << "quiz" << "letterBox" << text << QColor(Qt::black);
        QTest::newRow("article hint") << "article" << "switchKeyNote" << ink << navy;
        QTest::newRow("article hint face") << "article" << "switchNotice" << window << QColor(255, 255, 225);
        QTest::newRow("article panel") << "article" << "exercisePanel" << window << face;
        QTest::newRow("hint phrase") << "hint" << "phraseLabel" << ink << navy;
        QTest::newRow("hint face") << "hint" << "hintStrip" << window << face;
        QTest::newRow("record list") << "record" << "recordView" << text << QColor(Qt::yellow);
        QTest::newRow("manual face") << "manual" << "manual" << window << face;
        QTest::newRow("help text") << "help viewer" << "helpBrowser" << text << QColor(Qt::black);
        QTest::newRow("help page") << "help viewer" << "helpBrowser" << base << QColor(Qt::white);
    }
    void darkPaletteKeepsColours() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QColor, colour);
        const QPalette light = QApplication::palette();
        auto colourIn = [&](WindowOwner& o) {
            QWidget* win = windowNamed(o, window);
            std::unique_ptr<QWidget> release(madeOnDemand(window) ? win : nullptr);
            QWidget* c = win->objectName() == control ? win : part<QWidget>(win, qPrintable(control));
            return c->palette().color(QPalette::Active, QPalette::ColorRole(role));
        };
        // Made before the desktop turns dark.
        WindowOwner before;
        before.build();
        before.buildLater();
        QApplication::setPalette(darkPalette());
        QCoreApplication::processEvents();
        const QColor seenBefore = colourIn(before);
        // Made under the dark desktop.
        WindowOwner under;
        under.build();
        under.buildLater();
        const QColor seenUnder = colourIn(under);
        QApplication::setPalette(light);
        QCOMPARE(seenBefore, colour);
        QCOMPARE(seenUnder, colour);
    }

    // With QUARB_SCREENSHOT_DIR set, the windows are drawn under a dark application palette into
    // that folder, to be looked at by eye.
    void darkScreenshots() {
        const QString dir = qEnvironmentVariable("QUARB_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("QUARB_SCREENSHOT_DIR not set");
        const QPalette light = QApplication::palette();
        QApplication::setPalette(darkPalette());
        {
            WindowOwner dark;
            dark.build();
            dark.buildLater();
            part<QComboBox>(&dark.classroom(), "basicSelector")->activated(0);
            for (const auto& [name, make] : allWindows()) {
                QWidget* win = make(dark);
                std::unique_ptr<QWidget> release(madeOnDemand(QString::fromLatin1(name)) ? win : nullptr);
                if (QLatin1String(name) == QLatin1String("help viewer"))
                    dark.helpWindow().showTopic(HelpTopic::Contents, &dark.classroom());
                win->show();
                QVERIFY(QTest::qWaitForWindowExposed(win));
                QVERIFY(win->grab().save(QDir(dir).filePath(QString::fromLatin1(name).replace(' ', '_') + ".png")));
                win->hide();
            }
        }
        QApplication::setPalette(light);
    }
};

QTEST_MAIN(AccessTest)
#include "test_access.moc"
