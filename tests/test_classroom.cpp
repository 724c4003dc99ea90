// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom: start-up and layout, choosing an exercise, reading exall.dta, nothing cut off
// or run together, and leaving.
#include "support/ClassroomCases.h"
#include "windows/SpacedLabel.h"

// Puts the classroom window through its start-up, its exercise choices, its reading of exall.dta,
// its text layout and its closing, and checks the session, the labels and the recorded prompts
// after each step. Slots ending in _data supply rows, and Qt Test runs the slot of the same name
// once per row. The tests mainly work on the window w from the base class; those that need an
// untouched one build their own WindowOwner. Replies to prompts are queued in P() before the step
// that asks for them. The list read from exall.dta outlasts a choice, so tests that use it empty
// it before and after.
class ClassroomTest : public ClassroomCases {
    Q_OBJECT

private slots:
    // --- start-up and layout --------------------------------------------------------------------

    void startupState() {
        QCOMPARE(w->centralWidget()->size(), QSize(632, 434));
        // Only the central area has a fixed height. The menu bar's height depends on the style and
        // font, so it is read from the window and added.
        QCOMPARE(w->size(), QSize(632, 434 + w->menuBar()->height()));
        QCOMPARE(w->windowTitle(), QStringLiteral("雲杉軟體 - 星橋字塾"));
        QCOMPARE(owner->helpWindow().helpFile(), appDir() + "QUARB16.html");
        QCOMPARE(sceneOf(w)->musicFile(), appDir() + "Resource/Music/CJBG.wav");
        // A fresh classroom: nothing chosen yet.
        WindowOwner freshWindows;
        // Built on the stack, so the second set of windows goes away when the test returns and w
        // keeps whatever state it had.
        freshWindows.build();
        Classroom* fresh = &freshWindows.classroom();
        // At the start the hint and give-up buttons are disabled while the menu actions for the
        // same two things stay enabled. A change that ties each button to its action would break
        // one half of these checks.
        QVERIFY(!part<QLineEdit>(fresh, "answerBox")->isEnabled());
        QVERIFY(!part<QToolButton>(fresh, "hintButton")->isEnabled());
        QVERIFY(!part<QToolButton>(fresh, "giveUpButton")->isEnabled());
        QVERIFY(part<QAction>(fresh, "giveUpAction")->isEnabled());
        QVERIFY(part<QAction>(fresh, "hintAction")->isEnabled());
        // isHidden() reads the widget's own flag. isVisible() is also false when just a parent is
        // not shown, so it would prove nothing about these widgets themselves.
        QVERIFY(part<QLabel>(fresh, "questionChar")->isHidden());
        QVERIFY(part<QLabel>(fresh, "openLadybird")->isHidden());
        QVERIFY(part<QFrame>(fresh, "timePanel")->isHidden());
        QCOMPARE(part<QLabel>(fresh, "firstMessage")->text(), QStringLiteral("同學，請選擇你想做的練習。"));
        QCOMPARE(part<QLabel>(fresh, "secondMessage")->text(), QStringLiteral("並切換掉任何中文輸入模式。"));
        // The action's name doubles as the failure message, which tells the four options apart
        // when one of them fails in the loop.
        for (const char* option : {"musicAction", "showKeysAction", "showRadicalsAction", "showClockAction"})
            QVERIFY2(part<QAction>(fresh, option)->isChecked(), option);
        QVERIFY(!part<QAction>(fresh, "randomModeAction")->isChecked());
        // The date starts as exactly five spaces, not as an empty string, even though the clock
        // option is checked.
        QCOMPARE(sceneOf(fresh)->clockDate(), QStringLiteral("     "));
        QVERIFY(P().shown.size() <= 1);  // at most the one box naming missing pictures
    }

    void controlsByName_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"exerciseBar", "shapeQuizButton", "basicCaption", "basicSelector", "advancedCaption", "advancedSelector", "reviewButton",
                              "articleButton", "basicSeparator", "advancedSeparator", "reviewSeparator", "toolBand", "toolBar", "manualButton",
                              "notesButton", "flowChartButton", "timeLimitButton", "hintButton", "shapeChartButton", "giveUpButton", "scoreSheetButton",
                              "leaveButton", "manualSeparator", "leaveSeparator", "classroomPicture", "openLadybird", "beeArea", "questionChar",
                              "firstMessage", "secondMessage", "answerPanel", "radicalsCaption", "radicalEcho", "keysCaption", "answerBox", "bookArea",
                              "timePanel", "timeLeftCaption", "timeLeft", "statusStrip", "titlePicture", "exerciseName", "questionNumber", "clockHeader"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void controlsByName() {
        QFETCH(QString, name);
        // findChild() searches the whole tree below the window by object name. Asking for a plain
        // QWidget accepts any widget class, so a row pins down the name and nothing about the
        // type.
        QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name));
    }

    void menus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // One column serves both kinds of action, because isChecked() is false for an action that
        // cannot be checked.
        QTest::addColumn<bool>("checked");
        // The ampersand marks the mnemonic letter. QAction::text() returns it unchanged, so the
        // expected texts must contain it too.
        QTest::newRow("quitAction") << "quitAction" << "結束[&C]" << false;
        QTest::newRow("musicAction") << "musicAction" << "音效[&S]" << true;
        QTest::newRow("showKeysAction") << "showKeysAction" << "顯示英文輸入鍵[&E]" << true;
        QTest::newRow("showRadicalsAction") << "showRadicalsAction" << "顯示倉頡字根[&C]" << true;
        QTest::newRow("showClockAction") << "showClockAction" << "顯示日期及時間[&N]" << true;
        QTest::newRow("setTimeLimitAction") << "setTimeLimitAction" << "設定時限[&T]" << false;
        QTest::newRow("giveUpAction") << "giveUpAction" << "放棄此題[&G]" << false;
        QTest::newRow("scoreSheetAction") << "scoreSheetAction" << "看成績表[&L]" << false;
        QTest::newRow("randomModeAction") << "randomModeAction" << "隨機出題[&R]" << false;
        QTest::newRow("startReviewAction") << "startReviewAction" << "開始練習[&S]" << false;
        QTest::newRow("viewRecordAction") << "viewRecordAction" << "檢視錯字記錄[&V]" << false;
        QTest::newRow("clearRecordAction") << "clearRecordAction" << "清除錯字記錄[&C]" << false;
        QTest::newRow("manualAction") << "manualAction" << "課室手冊[&C]" << false;
        QTest::newRow("notesAction") << "notesAction" << "倉頡筆記[&N]" << false;
        QTest::newRow("flowChartAction") << "flowChartAction" << "取碼流程[&F]" << false;
        QTest::newRow("hintAction") << "hintAction" << "答案提示[&H]" << false;
        QTest::newRow("shapeChartAction") << "shapeChartAction" << "輔助字形[&A]" << false;
        QTest::newRow("lookupAction") << "lookupAction" << "查碼[&L]" << false;
        QTest::newRow("helpContentsAction") << "helpContentsAction" << "內容[&C]" << false;
        QTest::newRow("aboutAction") << "aboutAction" << "關於星橋字塾[&A]" << false;
    }
    void menus() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, checked);
        auto* a = w->findChild<QAction*>(name);
        // QVERIFY returns from the test when it fails, so a missing action is reported here and
        // the null pointer is not used below.
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        // The rows give the start-up check marks, so they hold only while the options of w stand
        // as they did at start-up.
        QCOMPARE(a->isChecked(), checked);
        QVERIFY(a->isEnabled());
    }

    // No menu item is cut short by the style's eliding: every item draws the same at the menu's own
    // width as in a menu far wider than it needs (its key, if it has one, kept to the right edge).
    void menuItemsShownWhole_data() {
        QTest::addColumn<QString>("menu");
        for (const char* m : {"fileMenu", "optionsMenu", "exerciseMenu", "reviewMenu", "toolsMenu", "helpMenu"}) QTest::newRow(m) << QString::fromLatin1(m);
    }
    void menuItemsShownWhole() {
        QFETCH(QString, menu);
        auto* m = w->findChild<QMenu*>(menu);
        QVERIFY(m);
        // The menu lays its items out again after a change of style.
        auto render = [m](int minimumWidth) {
            // QMenu takes its minimum width into account when it computes its size hint, so 0
            // gives the natural width and a larger value stretches the items.
            m->setMinimumWidth(minimumWidth);
            QEvent relayout(QEvent::StyleChange);
            // sendEvent() delivers the event before it returns. The event can therefore live on
            // the stack, and the old layout is already discarded when sizeHint() is asked for
            // below.
            QApplication::sendEvent(m, &relayout);
            m->resize(m->sizeHint());
            // grab() paints the widget into a pixmap without popping the menu up, so no event loop
            // or open popup is involved.
            return m->grab().toImage();
        };
        const QImage own = render(0);
        const QImage wide = render(own.width() + 200);
        // Brings the menu back to its natural layout, so that actionGeometry() below returns
        // rectangles that fit the image in own. Without this call they would be those of the wide
        // menu.
        render(0);
        // If the menu had ignored the minimum width, both images would be the same and the
        // comparison below would pass without proving anything.
        QVERIFY(wide.width() > own.width());
        // Items reach under the menu's own frame on the right; that column is not the item's.
        const int inside = own.width() - 1 - m->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, m);
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            const QRect r = m->actionGeometry(a);
            // Each column of the item matches the wide menu's from the left (the text) or from the
            // right (the key).
            const int shift = wide.width() - own.width();
            int differing = 0;
            for (int x = r.left(); x <= qMin(r.right(), inside - 1); ++x) {
                int fromLeft = 0, fromRight = 0;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    fromLeft += own.pixel(x, y) != wide.pixel(x, y);
                    fromRight += own.pixel(x, y) != wide.pixel(x + shift, y);
                }
                // An item without a shortcut must match from the left alone. With a shortcut the
                // better of the two matches counts, column by column, since the text stays at the
                // left and the key moves with the right edge. An ellipsis in the narrow menu
                // matches neither way and leaves a count above zero.
                differing += a->shortcut().isEmpty() ? fromLeft : qMin(fromLeft, fromRight);
            }
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 is cut short (%2 pixels differ)")
                                                    .arg(a->text())
                                                    .arg(differing)));
        }
    }

    void toolButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("manualButton") << "manualButton" << "課室手冊";
        QTest::newRow("notesButton") << "notesButton" << "倉頡筆記";
        QTest::newRow("flowChartButton") << "flowChartButton" << "取碼流程";
        QTest::newRow("timeLimitButton") << "timeLimitButton" << "設定時限";
        QTest::newRow("hintButton") << "hintButton" << "答案提示";
        QTest::newRow("shapeChartButton") << "shapeChartButton" << "輔助字形";
        QTest::newRow("giveUpButton") << "giveUpButton" << "放棄此題";
        QTest::newRow("scoreSheetButton") << "scoreSheetButton" << "成績表";
        QTest::newRow("leaveButton") << "leaveButton" << "離開課室";
    }
    void toolButtons() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto* b = w->findChild<QToolButton*>(name);
        QVERIFY(b);
        // The caption is checked as the tooltip, which is where the learner reads it when pointing
        // at the button.
        QCOMPARE(b->toolTip(), caption);
        // Every button shares one size and one icon size, so a row for a new button passes only if
        // it is set up like the others.
        QCOMPARE(b->size(), QSize(65, 57));
        QCOMPARE(b->iconSize(), QSize(52, 42));
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    }

    // --- choosing an exercise ---------------------------------------------------------------------

    void chooseExercise_data() {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        // Rows come from the catalogue, so a new entry is tested without a change here. The
        // endless exercise is left out because its items come from exall.dta and not from a
        // built-in list; exallReadOnce covers it.
        for (const auto& e : catalogue())
            if (e.list != exercise_id::kEndless)
                QTest::newRow(e.name) << int(e.selector) << e.entry << e.list << e.count << QString::fromUtf8(e.name);
    }
    void chooseExercise() {
        QFETCH(int, selector);
        QFETCH(int, entry);
        QFETCH(int, list);
        QFETCH(int, count);
        QFETCH(QString, name);
        // Giving up and then grading a wrong answer leaves the session with counts and a miss. The
        // zeros checked after the choice then prove a reset and not merely an unused session.
        w->session().giveUp();
        w->session().grade("X");
        QVERIFY(w->session().missed() && w->session().doneCount() == 1);
        // The selector travels through the data table as a plain int, which needs no metatype
        // registration, and is turned back into the enum here.
        choose(Selector(selector) == Selector::Basic ? basicSelector() : advancedSelector(), entry);
        // Addresses are compared, not contents: the session must work on the very list that lists
        // holds, not on a copy.
        QCOMPARE(w->session().activeList(), &lists->list(list));
        QCOMPARE(w->session().activeList()->count(), count);
        QCOMPARE(w->session().questionIndex(), 0);
        // One sum stands for three checks, as counts do not go below zero and can add up to 0 only
        // if each of them is 0.
        QCOMPARE(w->session().rightCount() + w->session().doneCount() + w->session().giveUpCount(), 0);
        QVERIFY(!w->session().missed());
        QCOMPARE(exerciseName()->text(), name);
        // The session counts questions from 0 and the status bar from 1, so index 0 reads as
        // question 1.
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        // The expected character is decoded from the first two bytes of the first built-in item,
        // because a Chinese character takes two bytes in Big5.
        QCOMPARE(questionChar()->text(), big5::decode(builtinList(list).first().left(2)));
        QVERIFY(!questionChar()->isHidden() && !openLadybird()->isHidden());
        QVERIFY(answerBox()->isEnabled() && part<QToolButton>(w, "hintButton")->isEnabled() &&
                part<QToolButton>(w, "giveUpButton")->isEnabled());
        QCOMPARE(firstMessage()->text(), QStringLiteral("這個練習有%1題，").arg(count));
        QCOMPARE(secondMessage()->text(), QStringLiteral("可以開始練習，亦可按時鐘設定時限。"));
        QVERIFY(answerBox()->hasFocus());
    }

    void chooseInRandomMode() {
        // Random mode must be on before the choice, since the choice picks the first question and
        // the opening message by it.
        w->setRandomMode(true);
        choose(advancedSelector(), 2);
        QVERIFY(questionNumber()->isHidden());
        // The picked question differs from run to run, so only the range is checked: any index
        // from 0 to 33 passes.
        QVERIFY(w->session().questionIndex() >= 0 && w->session().questionIndex() < 34);
        QCOMPARE(firstMessage()->text(), QStringLiteral("你已設定隨機出題，任何時間均可停止。"));
    }

    void chooseEndsTimeLimit() {
        // The prompter hands out this text when setTimeLimit() asks for the limit, so it has to be
        // queued first.
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        QVERIFY(countdownTimer()->isActive());
        choose(advancedSelector(), 0);
        // A time limit shows in four places: the running timer, the session's timed flag, its
        // limit value and the panel. A choice has to reset all four, or a stale countdown would go
        // on into the new exercise.
        QVERIFY(!countdownTimer()->isActive());
        QVERIFY(!w->session().timedTest());
        QCOMPARE(w->session().timeLimit(), 0);
        QVERIFY(part<QFrame>(w, "timePanel")->isHidden());
    }

    // The mouse wheel over a selector leaves the exercise, its counters and a running time
    // limit alone; only a click and a choice change the exercise.
    void wheelOverSelector_data() {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("delta");
        // A delta of 120 is one notch of an ordinary wheel, and a negative value turns it towards
        // the user. In this table 2 stands for the basic selector and 1 for the advanced one.
        QTest::newRow("basic, down") << 2 << -120;
        QTest::newRow("basic, up") << 2 << 120;
        QTest::newRow("advanced, down") << 1 << -120;
        QTest::newRow("advanced, up") << 1 << 120;
    }
    void wheelOverSelector() {
        QFETCH(int, selector);
        QFETCH(int, delta);
        QComboBox* c = selector == 2 ? basicSelector() : advancedSelector();
        // Entry 2 has neighbours on both sides in either selector, so a wheel step that got
        // through would show as 1 or 3. At an end of the list one direction would do nothing
        // anyway.
        choose(c, 2);
        const ExList* list = w->session().activeList();
        P().texts.enqueue(QStringLiteral("5"));
        // The time limit and the wrong answer below give the exercise a state that a fresh choice
        // wipes. Comparing the list alone would miss a wheel step that chose the same entry again.
        w->setTimeLimit();
        answer("x");
        const QPointF at(c->width() / 2.0, c->height() / 2.0);
        // The null point is the pixel delta, which only some touchpads supply. The notch goes in
        // as the vertical angle delta, in the way a plain mouse reports it.
        QWheelEvent wheel(at, c->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &wheel);
        QCOMPARE(c->currentIndex(), 2);
        QCOMPARE(w->session().activeList(), list);
        QVERIFY(w->session().missed());
        QVERIFY(countdownTimer()->isActive());
        QVERIFY(w->session().timedTest());
        // A choice still changes it.
        choose(c, 3);
        QCOMPARE(c->currentIndex(), 3);
        QVERIFY(w->session().activeList() != list);
        // The countdown stops on a real choice, which shows that it survived the wheel because the
        // event was ignored and not because nothing could stop it.
        QVERIFY(!countdownTimer()->isActive());
    }

    // --- exall.dta --------------------------------------------------------------------------------

    void exallReadOnce() {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Data");
        const QString file = dir.path() + "/Resource/Data/exall.dta";
        // The last line has no line end and must still count as an item, which makes three in all.
        writeFile(file, B5("日A\r\n月B\r\n金C"));
        // The trailing slash is needed because file names are appended to appDir() directly.
        setAppDir(dir.path() + "/");
        // An empty endless list is what makes the next choice read the file. Items left in it
        // would be used in place of the file just written.
        lists->endless().clear();
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList(), &lists->endless());
        QCOMPARE(w->session().activeList()->count(), 3);
        QVERIFY(randomModeAction()->isChecked());
        // The exercise switches random mode on by itself, yet its first question is still the
        // first item of the file.
        QCOMPARE(w->session().questionIndex(), 0);
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        // The text is made of two parts: the usual opening for an exercise done in order, then two
        // spaces and the note about random mode. Random mode was still off when this choice was
        // made.
        QCOMPARE(firstMessage()->text(), QStringLiteral("這個練習有3題，  自動進入隨機模式！"));
        // A second choice does not read the file again.
        writeFile(file, B5("木D\r\n"));
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList()->count(), 3);
        // Random mode is now on from the first choice, so the first part is the random opening,
        // while the note after the two spaces is the same.
        QCOMPARE(firstMessage()->text(), QStringLiteral("你已設定隨機出題，任何時間均可停止。  自動進入隨機模式！"));
        QVERIFY(P().shown.isEmpty());
        lists->endless().clear();
    }

    void exallUnusable_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("icon");
        // A file that cannot be read is reported as an error, one that can be read but holds no
        // item only as a warning.
        QTest::newRow("missing file") << "missing" << int(Prompter::Icon::Error);
        QTest::newRow("file with no items") << "empty" << int(Prompter::Icon::Warning);
        // Once these blocked the classroom for ever or ate memory until it aborted.
        QTest::newRow("named pipe") << "fifo" << int(Prompter::Icon::Error);
        QTest::newRow("link to /dev/zero") << "zero" << int(Prompter::Icon::Error);
    }
    void exallUnusable() {
        QFETCH(QString, kind);
        QFETCH(int, icon);
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Data");
        const QString file = dir.path() + "/Resource/Data/exall.dta";
        // The row "missing" matches none of these three branches, so the folder exists and the
        // file does not.
        if (kind == "empty") writeFile(file, QByteArray());
        // Opening a named pipe for reading normally waits until something opens it for writing,
        // and nothing here ever does. The file must therefore be refused before a blocking open.
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        // Reading /dev/zero never reaches an end, so reading to the end of the file would not
        // finish. The link also shows that the target's kind counts, not just the name in the
        // folder.
        if (kind == "zero") QCOMPARE(::symlink("/dev/zero", QFile::encodeName(file).constData()), 0);
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        choose(advancedSelector(), 3);  // 複合字練習
        // The half-typed answer is part of what the failed choice must leave alone, together with
        // the exercise, its name and the selector's entry.
        answerBox()->setText(QStringLiteral("AB"));
        const ExList* before = w->session().activeList();
        choose(advancedSelector(), 12);
        QCOMPARE(P().shown.size(), 1);
        QCOMPARE(int(P().shown[0].icon), icon);
        // The message may spell the path with plain or with native separators, so either form will
        // do.
        QVERIFY2(P().shown[0].text.contains(QFileInfo(file).absoluteFilePath()) ||
                     P().shown[0].text.contains(QDir::toNativeSeparators(file)),
                 qPrintable(P().shown[0].text));
        QCOMPARE(w->session().activeList(), before);
        // The failed choice moved the selector to entry 12, so it has to be put back to the
        // exercise that is still running.
        QCOMPARE(advancedSelector()->currentIndex(), 3);
        QCOMPARE(exerciseName()->text(), QStringLiteral("複合字練習"));
        QCOMPARE(answerBox()->text(), QStringLiteral("AB"));
        // Random mode comes on only once the list has items; a failed load must not leave it
        // switched on.
        QVERIFY(!randomModeAction()->isChecked());
        QCOMPARE(lists->endless().count(), 0);
        // The file is tried again on the next choice.
        QFile::remove(file);
        writeFile(file, B5("日A\n"));
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList(), &lists->endless());
        QCOMPARE(w->session().activeList()->count(), 1);
        lists->endless().clear();
    }

    // One line of megabytes once froze the hint and the record window for seconds.
    void exallLongLinesAreCut() {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Data");
        const QString file = dir.path() + "/Resource/Data/exall.dta";
        const QByteArray longLine = B5("字") + QByteArray(4 * 1024 * 1024, 'Q');
        // The ordinary line after the two long ones shows that reading goes on at the real end of
        // a cut line. If the rest of a long line were taken as new items, the list below would not
        // match.
        writeFile(file, longLine + "\r\n" + longLine + "\r\n" + B5("日A\r\n"));
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList(), &lists->endless());
        QCOMPARE(P().shown.size(), 1);  // one report for both lines
        QCOMPARE(P().shown[0].icon, Prompter::Icon::Warning);
        QVERIFY2(P().shown[0].text.contains(QStringLiteral("有 2 行太長")), qPrintable(P().shown[0].text));
        // The limit counts the whole item in bytes. The character takes 2 of them, which leaves
        // kMaxItemBytes - 2 letters for the code.
        const ExItem cutItem = itemOfBig5Line(B5("字") + QByteArray(kMaxItemBytes - 2, 'Q'));
        // Both cut lines come out alike and both are kept: equal items are not merged.
        QCOMPARE(w->session().activeList()->items, (QList<ExItem>{cutItem, cutItem, itemOfBig5Line(B5("日A"))}));
        QCOMPARE(w->session().questionIndex(), 0);

        // A code of more than five letters has a first line of its own, and its whole code as a hint.
        answer("QQQQQQ");
        QCOMPARE(firstMessage()->text(), QStringLiteral("這個字的碼超過五個，看看答案提示吧！"));
        // The miss is recorded with the cut item, so the megabytes of the original line do not
        // reach the record either.
        QCOMPARE(lists->record().items, QList<ExItem>{cutItem});
        part<QAction>(w, "hintAction")->trigger();
        part<QToolButton>(hintWindow, "wholeCodeButton")->click();
        QCOMPARE(part<QLabel>(hintWindow, "codeLabel")->text(), QString(kMaxItemBytes - 2, QLatin1Char('Q')));
        hintWindow->close();
        lists->endless().clear();
    }

    // --- nothing cut off or run together -------------------------------------------------------

    // Every exercise name stands whole in the status bar, clear of the question number and the
    // title picture.
    void exerciseNameClearOfNumber_data() {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("index");
        // The loops must match the number of entries in the selectors, 5 and 13. The row codes 0
        // and -1 further down are no selectors but the review and the clearing of the record.
        for (int i = 0; i < 5; ++i) QTest::newRow(qPrintable(QStringLiteral("basic %1").arg(i))) << 2 << i;
        for (int i = 0; i < 13; ++i) QTest::newRow(qPrintable(QStringLiteral("advanced %1").arg(i))) << 1 << i;
        QTest::newRow("review") << 0 << 0;
        QTest::newRow("after clearing") << -1 << 0;
    }
    void exerciseNameClearOfNumber() {
        QFETCH(int, selector);
        QFETCH(int, index);
        if (selector == 2) choose(basicSelector(), index);
        if (selector == 1) choose(advancedSelector(), index);
        if (selector == 0) {
            choose(advancedSelector(), 7);  // the longest name first, then the review's short one
            // The record needs an item before the review is started, so that there is a question
            // to show.
            lists->addMissed(itemOfBig5Line(B5("日A")));
            part<QPushButton>(w, "reviewButton")->click();
            QCOMPARE(exerciseName()->text(), QStringLiteral("錯字重溫"));
        }
        if (selector == -1) {
            choose(advancedSelector(), 7);
            part<QAction>(w, "clearRecordAction")->trigger();
            // Clearing the record puts the classroom back on the basic exercise, so the longest
            // name must give way to a shorter one.
            QCOMPARE(exerciseName()->text(), QStringLiteral("基本字形練習"));
        }
        statusBarReadable();
    }

    // Question numbers of any length, next to the longest exercise name, keep clear of the clock;
    // a short number goes back to its own place.
    void longQuestionNumbers_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("1401") << 1401;
        QTest::newRow("9999") << 9999;
        QTest::newRow("123456") << 123456;
        // The largest int, 2147483647, has ten digits and is the widest positive number the label
        // can be given.
        QTest::newRow("largest") << std::numeric_limits<int>::max();
    }
    void longQuestionNumbers() {
        QFETCH(int, number);
        choose(advancedSelector(), 7);
        // Both places are noted for question 1 and compared again at the end, which shows that a
        // wide number moves nothing for good.
        const QRect shortNumber = questionNumber()->geometry();
        const QRect name = exerciseName()->geometry();
        // The number is set directly, which spares the test a list with that many questions.
        w->showQuestionNumber(number);
        QCOMPARE(questionNumber()->text(), QStringLiteral("第%1題").arg(number));
        statusBarReadable();
        // A failed check inside the helper returns only from the helper, so the test has to ask
        // for the result and stop by itself.
        if (QTest::currentTestFailed()) return;
        choose(advancedSelector(), 7);
        QCOMPARE(questionNumber()->geometry(), shortNumber);
        QCOMPARE(exerciseName()->geometry(), name);
    }

    // Clicking "錯字重溫" with the mouse keeps the focus in the answer box: the learner answers
    // the first review question straight away, and Space grades instead of pressing the button.
    void reviewClickKeepsAnswerFocus() {
        lists->addMissed(itemOfBig5Line(B5("月B")));
        w->activateWindow();
        // A widget has the keyboard focus only while its window is active, so the focus checks
        // mean nothing before this.
        QVERIFY(QTest::qWaitForWindowActive(w));
        answerBox()->setFocus();
        QTRY_VERIFY(answerBox()->hasFocus());
        // Real mouse events are needed here. click() runs the button's action without the focus
        // handling that a mouse press brings, so it could not show the focus being taken away.
        QTest::mouseClick(part<QPushButton>(w, "reviewButton"), Qt::LeftButton);
        QCOMPARE(w->session().activeList(), &lists->record());
        QTRY_VERIFY(answerBox()->hasFocus());
        QTest::keyClick(answerBox(), Qt::Key_B);
        QTest::keyClick(answerBox(), Qt::Key_Space);
        // Had the button taken the focus, Space would have pressed it and the right answer would
        // not have been counted.
        QCOMPARE(w->session().rightCount(), 1);
    }

    // The selectors drop down as lists of 7 and 8 rows, scrolled, not as menus the height of all
    // their entries.
    void selectorRowsWhenDropped_data() {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("rows");
        QTest::newRow("basic, all five") << 2 << 5;
        QTest::newRow("advanced, eight of thirteen") << 1 << 8;
    }
    void selectorRowsWhenDropped() {
        QFETCH(int, selector);
        QFETCH(int, rows);
        QComboBox* c = selector == 2 ? basicSelector() : advancedSelector();
        QCOMPARE(c->style(), (selector == 2 ? advancedSelector() : basicSelector())->style());  // one style serves both
        c->showPopup();
        QAbstractItemView* v = c->view();
        QTRY_VERIFY(v->isVisible());
        const int row = v->sizeHintForRow(0);
        QVERIFY(row > 0);
        // The division drops a row that is only partly visible: a viewport of 160 pixels with rows
        // of 20 gives 8, and one of 170 still gives 8.
        const int shown = v->viewport()->height() / row;
        // The popup is closed before the comparison, so a failing row does not leave it open over
        // the rows that follow.
        c->hidePopup();
        QCOMPARE(shown, rows);
    }

    // The bubble's two messages show every line they take, with room between lines (Chinese set
    // one em apart touches), the first above the second, inside the bubble while they fit it; a
    // long first line ("沒有可能完成的練習" in random mode) is shown whole too.
    void bubbleLinesHaveRoom_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("the greeting at start") << "start";
        QTest::newRow("random mode, 沒有可能完成的練習") << "random endless";
        QTest::newRow("in order, 沒有可能完成的練習") << "endless";
        QTest::newRow("a short wrong answer") << "wrong";
    }
    void bubbleLinesHaveRoom() {
        QFETCH(QString, state);
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Data");
        writeFile(dir.path() + "/Resource/Data/exall.dta", B5("日A\r\n月B\r\n金C\r\n"));
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        // Declared outside the branch so that room stays valid to the end of the test; it is built
        // only for the row that needs the greeting.
        WindowOwner freshWindows;
        Classroom* room = w;
        if (state == "start") {
            freshWindows.build();
            room = &freshWindows.classroom();
        } else if (state == "wrong") {
            chooseBasic();
            answer("zzz");
        } else {
            // Switched on before the choice, which then opens with the longer random message
            // instead of the number of questions.
            if (state == "random endless") w->setRandomMode(true);
            choose(advancedSelector(), 12);
        }
        auto* first = part<SpacedLabel>(room, "firstMessage");
        auto* second = part<SpacedLabel>(room, "secondMessage");
        if (state == "start") QCOMPARE(first->text() + second->text(), QStringLiteral("同學，請選擇你想做的練習。並切換掉任何中文輸入模式。"));
        QVERIFY(first && second);
        const int px = first->font().pixelSize();
        int total = 0;
        for (SpacedLabel* m : {first, second}) {
            const int step = m->lineStep();
            // Chinese characters fill nearly the whole em, so lines exactly px apart would touch.
            // At least one extra pixel is asked for.
            QVERIFY2(step > px, qPrintable(QStringLiteral("lines %1 px apart in a %2 px face").arg(step).arg(px)));
            const int lines = m->lineCount();
            // An empty message takes no room in the bubble, whatever its label gives as its line
            // count.
            total += m->text().isEmpty() ? 0 : lines;
            QVERIFY2(m->height() >= lines * step,
                     qPrintable(QStringLiteral("%1 lines in %2 px: %3").arg(lines).arg(m->height()).arg(m->text())));
            QCOMPARE(m->x(), 272);
            QVERIFY(m->y() >= part<QLabel>(room, "classroomPicture")->y());
        }
        QVERIFY(first->geometry().bottom() < second->geometry().top());
        // The position is checked only when the lines can fit at the smallest allowed step. In a
        // 16 pixel face 4 lines need 4 * 17 = 68 and are checked, while 5 need 85 and may reach
        // beyond the bubble.
        if (total * (px + 1) <= 84) {  // the bubble's inside, 290 to 374
            QVERIFY2(first->y() >= 290 && second->geometry().bottom() <= 374,
                     qPrintable(QStringLiteral("%1 to %2").arg(first->y()).arg(second->geometry().bottom())));
        }
        // Choosing entry 12 switches random mode on by itself, so this is needed for the rows that
        // did not ask for it as well.
        w->setRandomMode(false);
        lists->endless().clear();
    }

    // The hint's three parts stand side by side, each whole and legible, inside the window.
    void hintPartsShownWhole_data() {
        QTest::addColumn<QByteArray>("item");
        // The number is an index into kHintButtons and selects how much of the code the hint gives
        // away.
        QTest::addColumn<int>("button");
        QTest::newRow("five letters, whole code") << B5("鼠HXVYV") << 4;
        QTest::newRow("five wide letters, whole code") << B5("麗MMBBP") << 4;
        QTest::newRow("five letters, first two") << B5("鼠HXVYV") << 3;
        QTest::newRow("four wide letters, whole code") << B5("瀛EYRN") << 4;
        QTest::newRow("one letter") << B5("日A") << 1;
    }
    void hintPartsShownWhole() {
        QFETCH(QByteArray, item);
        QFETCH(int, button);
        ExList one;
        one.append(itemOfBig5Line(item));
        // The session gets the address of a list that lives in this function, so another exercise
        // has to be chosen before the test returns.
        w->session().chooseList(&one);
        w->showHintWindow();
        hintWindow->findChild<QToolButton*>(QLatin1String(kHintButtons[button]))->click();
        const QWidget* strip = part<QLabel>(hintWindow, "phraseLabel")->parentWidget();
        // Starts one pixel left of the strip, so the first label may begin at 0.
        int right = -1;
        for (const char* name : {"phraseLabel", "codeLabel", "radicalsLabel"}) {
            const QLabel* l = part<QLabel>(hintWindow, name);
            const QRect g = l->geometry();
            // A label cuts off text wider than its contents without any sign of it, so the width
            // of the text is measured and compared.
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(l->objectName() + ": " + l->text()));
            QVERIFY2(g.left() > right, qPrintable(l->objectName()));
            // The font may shrink to make a long code fit, but not below 12 pixels, where the
            // characters would no longer be legible.
            QVERIFY2(l->font().pixelSize() >= 12, qPrintable(l->objectName() + ": " + l->text()));
            QVERIFY2(g.right() <= strip->contentsRect().right(), qPrintable(l->objectName() + ": " + l->text()));
            // QRect::right() is the last column inside the rectangle, so the next label must start
            // strictly beyond it.
            right = g.right();
        }
        QVERIFY(strip->geometry().right() < hintWindow->width());
        hintWindow->close();
        // Takes the session off the local list before that list is destroyed.
        chooseBasic();
    }

    // --- leaving ----------------------------------------------------------------------------------

    void leave() {
        // A running time limit gives the cancelled attempt something to disturb: the timer must
        // still be active after it.
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        // The prompter needs its answer before the click, because the click itself brings up the
        // question.
        P().answers.enqueue(Prompter::Answer::Cancel);
        part<QToolButton>(w, "leaveButton")->click();
        QCOMPARE(P().shown.size(), 1);
        QCOMPARE(P().shown[0].caption, QStringLiteral("老師再見"));
        QCOMPARE(P().shown[0].text, QStringLiteral("下課回家嗎？"));
        QCOMPARE(P().shown[0].buttons, Prompter::Buttons::OkCancel);
        QCOMPARE(P().shown[0].icon, Prompter::Icon::None);
        QVERIFY(w->isVisible());
        QVERIFY(countdownTimer()->isActive());
        P().answers.enqueue(Prompter::Answer::Ok);
        // The second attempt goes through the menu, so both ways out are covered, the button with
        // Cancel and the action with Ok.
        part<QAction>(w, "quitAction")->trigger();
        QVERIFY(!w->isVisible());
        // Closing has to end the sound and drop the bee's canvas as well, not only hide the
        // window.
        QVERIFY(!sceneOf(w)->musicPlaying());
        QVERIFY(sceneOf(w)->beeCanvas().isNull());
        // Shows the window again, since other tests use the same w, and waits until it is really
        // on screen.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots. The moc
// file is included after it because a Q_OBJECT class defined in a .cpp file has its generated code
// compiled in that same file.
QTEST_MAIN(ClassroomTest)
#include "test_classroom.moc"
