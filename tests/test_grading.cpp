// SPDX-License-Identifier: GPL-3.0-or-later
// Typing and grading in the classroom: the answer box, the pause and the next question, hints
// and giving up.
#include "support/ClassroomCases.h"

// Drives the classroom window with key presses, clicks and direct calls, then checks the labels,
// the session's counts and the record list. Letters fill the answer box and Enter or Space grades
// them; a right answer or a give-up hides the question and starts the pause timer, and endPause()
// brings the next question. The tests call endPause() themselves instead of waiting for the timer.
// Unless a test chooses its own list, it starts at 日, whose code is A. Replies to prompts are
// queued in P() before the call that asks for them.
class GradingTest : public ClassroomCases {
    Q_OBJECT

private slots:
    // --- typing and grading --------------------------------------------------------------------------

    void typingShowsLettersAndRadicals() {
        // Each letter maps to one radical in the echo, in typing order: H 竹, Q 手, B 月, U 山. The
        // echo must shrink with the box too, so the Backspace below takes off 山 together with U.
        type("hqbu");
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBU"));
        QCOMPARE(radicalEcho()->text(), QStringLiteral("竹手月山"));
        // Z, digits, the blank and punctuation cannot be typed.
        type("z9.");
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBU"));
        QTest::keyClick(answerBox(), Qt::Key_Backspace);
        QCOMPARE(answerBox()->text(), QStringLiteral("HQB"));
        QCOMPARE(radicalEcho()->text(), QStringLiteral("竹手月"));
        // The box still holds HQB, so only A, B and C find room; D, E and F are dropped and do not
        // push out earlier letters.
        type("abcdef");
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBABC"));  // six letters at most
        // With the box full, this shows only that the chord changes nothing. The Ctrl+V row of
        // answerBoxKeys covers a box with room left and a filled clipboard.
        QTest::keyClick(answerBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBABC"));
        // Text that gets in some other way (a paste) is shown in upper case as well.
        answerBox()->clear();
        // No key event is sent here, so the upper case cannot come from key handling. The signal
        // is emitted with the text as it stands, and the box must read HQ afterwards.
        answerBox()->insert(QStringLiteral("hq"));
        emit answerBox()->textEdited(answerBox()->text());
        QCOMPARE(answerBox()->text(), QStringLiteral("HQ"));
    }

    // The box expects key letters: a Chinese input method left on must neither be offered the box
    // (the question the toolkit asks before handing keys to it) nor get Chinese into it.
    void answerBoxRefusesInputMethods() {
        // ImEnabled is the query Qt uses to learn whether a widget takes input method text; the
        // answer box has to reply false.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(answerBox(), &query);
        QVERIFY(!query.value(Qt::ImEnabled).toBool());
        QInputMethodEvent commit;
        // The commit mixes two Chinese characters, a letter and a blank. Only the letter may
        // survive, raised to upper case, so the box ends as A and the echo as 日.
        commit.setCommitString(QStringLiteral("日a 月"));
        QApplication::sendEvent(answerBox(), &commit);
        QCOMPARE(answerBox()->text(), QStringLiteral("A"));
        QCOMPARE(radicalEcho()->text(), QStringLiteral("日"));
        // A is the right answer to 日 and the committed text held a blank, yet nothing is graded:
        // the blank counts as a grading key only when it arrives as a key press.
        QCOMPARE(w->session().rightCount(), 0);
    }

    // Every key a learner may press in the answer box, as real key events with the text X11 gives
    // them (QTest presses the modifier keys of a chord first, as a keyboard does). Only Enter and Space grade; the
    // editing keys edit; letters type in upper case; everything else leaves the box alone.
    // The box starts as "ABC" with the cursor after A; the question is 日A, so grading "ABC"
    // would be a wrong answer.
    void answerBoxKeys_data() {
        // The first three columns describe the key press; the last four give the state expected
        // after it. Key and modifiers travel as plain ints and are cast back to Qt types in the
        // test.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");  // the text X11 gives with the key
        QTest::addColumn<bool>("grades");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("selected");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        // nothing happens
        QTest::newRow("Shift") << int(Qt::Key_Shift) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Control") << int(Qt::Key_Control) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Alt") << int(Qt::Key_Alt) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Meta") << int(Qt::Key_Meta) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("CapsLock") << int(Qt::Key_CapsLock) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << QString("\t") << false << "ABC" << 1 << "";  // moves on
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << QString("\x1b") << false << "ABC" << 1 << "";
        QTest::newRow("F1") << int(Qt::Key_F1) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Up") << int(Qt::Key_Up) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Down") << int(Qt::Key_Down) << none << QString() << false << "ABC" << 1 << "";
        QTest::newRow("Z") << int(Qt::Key_Z) << none << QString("z") << false << "ABC" << 1 << "";
        QTest::newRow("digit") << int(Qt::Key_7) << none << QString("7") << false << "ABC" << 1 << "";
        // The clipboard holds QQ when this runs, so a paste that got through would show as AQQBC
        // instead of the unchanged ABC.
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << QString("\x16") << false << "ABC" << 1 << "";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << QString("\x18") << false << "ABC" << 1 << "";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << QString("\x1a") << false << "ABC" << 1 << "";
        // Alt+D carries the same text as a plain d, so the box cannot go by the text alone; it has
        // to look at the modifier to refuse this one.
        QTest::newRow("Alt+D") << int(Qt::Key_D) << alt << QString("d") << false << "ABC" << 1 << "";
        // editing keys edit
        QTest::newRow("Left") << int(Qt::Key_Left) << none << QString() << false << "ABC" << 0 << "";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << QString() << false << "ABC" << 2 << "";
        QTest::newRow("Home") << int(Qt::Key_Home) << none << QString() << false << "ABC" << 0 << "";
        QTest::newRow("End") << int(Qt::Key_End) << none << QString() << false << "ABC" << 3 << "";
        // Selections grow from the starting cursor at 1: Shift+Left reaches back to 0 and takes A,
        // while Shift+End reaches 3 and takes BC.
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << shift << QString() << false << "ABC" << 0 << "A";
        QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << QString() << false << "ABC" << 3 << "BC";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << QString("\x01") << false << "ABC" << 3 << "ABC";
        // From cursor 1, Delete removes the B after it and the cursor stays, whereas Backspace
        // removes the A before it and the cursor falls to 0.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << QString("\x7f") << false << "AC" << 1 << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << QString("\b") << false << "BC" << 0 << "";
        // letters type, in upper case
        QTest::newRow("d") << int(Qt::Key_D) << none << QString("d") << false << "ADBC" << 2 << "";
        QTest::newRow("Shift+D") << int(Qt::Key_D) << shift << QString("D") << false << "ADBC" << 2 << "";
        // Enter and Space grade, whatever modifier is held, and type nothing
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << QString("\r") << true << "ABC" << 3 << "ABC";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << none << QString("\r") << true << "ABC" << 3 << "ABC";
        QTest::newRow("Space") << int(Qt::Key_Space) << none << QString(" ") << true << "ABC" << 3 << "ABC";
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << shift << QString(" ") << true << "ABC" << 3 << "ABC";
    }
    void answerBoxKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(bool, grades);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, selected);
        // Filled so that a paste would be visible; with an empty clipboard the Ctrl+V row would
        // pass even if pasting worked.
        QGuiApplication::clipboard()->setText(QStringLiteral("QQ"));
        answerBox()->setText(QStringLiteral("ABC"));
        answerBox()->setCursorPosition(1);
        // sendKeyEvent takes the text separately from the key, which lets a row deliver exactly
        // its own text, such as the control character of Ctrl+V.
        QTest::sendKeyEvent(QTest::Click, answerBox(), Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));
        // ABC is wrong for 日, so the missed flag tells whether the key graded at all. A graded row
        // must also leave exactly one item in the record.
        QCOMPARE(w->session().missed(), grades);
        QCOMPARE(lists->record().count(), grades ? 1 : 0);
        QCOMPARE(answerBox()->text(), text);
        QCOMPARE(answerBox()->cursorPosition(), cursor);
        QCOMPARE(answerBox()->selectedText(), selected);
        // The radical display follows the box after every key.
        QCOMPARE(radicalEcho()->text(), big5::decode(lettersToRadicals(big5::encode(text))));
        answerBox()->setFocus();  // back after a Tab
    }

    void gradeKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // Grades the right answer A with each accepted key. A first-try success empties the box, hides
    // the question for the pause, draws its praise from the praises(false) set and records
    // nothing.
    void gradeKeys() {
        QFETCH(int, key);
        type("a");
        QTest::keyClick(answerBox(), Qt::Key(key));
        QCOMPARE(w->session().rightCount(), 1);
        QCOMPARE(w->session().doneCount(), 1);
        QCOMPARE(answerBox()->text(), QString());
        QVERIFY(questionChar()->isHidden() && openLadybird()->isHidden());
        QVERIFY(pauseTimer()->isActive());
        QVERIFY2(isOneOf(praises(false), firstMessage()->text()), qPrintable(firstMessage()->text()));
        QCOMPARE(secondMessage()->text(), QString());
        QCOMPARE(lists->record().count(), 0);
    }

    // Three misses on one question must leave a single record entry, both in the list and in the
    // window's view. The right answer afterwards draws from praises(true), the set used after a
    // miss.
    void rightAfterMiss() {
        for (const char* wrong : {"b", "c", "d"}) {
            answer(wrong);
            QCOMPARE(firstMessage()->text(), kOneLetterMissed);
            QVERIFY2(isOneOf(consolations(), secondMessage()->text()), qPrintable(secondMessage()->text()));
            // The selection is what lets the next answer replace the wrong one; without it, typing
            // c after b would give BC instead of C.
            QCOMPARE(answerBox()->selectedText(), QString::fromLatin1(wrong).toUpper());
        }
        QCOMPARE(lists->record().items, QList<ExItem>{itemOfBig5Line(B5("日A"))});
        QCOMPARE(part<QListWidget>(recordWindow, "recordView")->count(), 1);
        answer("a");
        QVERIFY2(isOneOf(praises(true), firstMessage()->text()), qPrintable(firstMessage()->text()));
        QCOMPARE(secondMessage()->text(), QString());
    }

    // Enter again in the pause grades the empty box (a miss, recorded); the pause goes on.
    void enterDuringPauseIsWrong() {
        // The right answer empties the box but leaves it active, so a second Enter is graded
        // against 日, whose character is already hidden.
        answer("a");
        enter();  // the box is empty now
        QCOMPARE(firstMessage()->text(), kOneLetterMissed);
        QCOMPARE(part<QListWidget>(recordWindow, "recordView")->count(), 1);
        QVERIFY(pauseTimer()->isActive());
        QVERIFY(questionChar()->isHidden());
    }

    void hiddenLettersStillGrade() {
        // Hiding the letters only paints them white; the text stays in the box, so grading still
        // reads it.
        w->setKeyLettersShown(false);
        QCOMPARE(answerBox()->palette().color(QPalette::Text), QColor(Qt::white));
        w->setRadicalsShown(false);
        QVERIFY(radicalEcho()->isHidden() && part<QLabel>(w, "radicalsCaption")->isHidden());
        type("a");
        // The echo is updated even while hidden, so it is already correct when the radicals are
        // shown again.
        QCOMPARE(radicalEcho()->text(), QStringLiteral("日"));
        enter();
        QCOMPARE(w->session().rightCount(), 1);
        w->setKeyLettersShown(true);
        w->setRadicalsShown(true);
        QVERIFY(!radicalEcho()->isHidden());
        QVERIFY(answerBox()->palette().color(QPalette::Text) != QColor(Qt::white));
    }

    // --- the pause and the next question -------------------------------------------------------------

    void pauseThenNextInOrder() {
        answer("a");
        w->endPause();
        QVERIFY(!pauseTimer()->isActive());
        QCOMPARE(questionChar()->text(), QStringLiteral("月"));
        QVERIFY(!questionChar()->isHidden() && !openLadybird()->isHidden());
        QCOMPARE(questionNumber()->text(), QStringLiteral("第2題"));
        // A miss followed by a give-up on the same question must advance by one only: from 月 to 金,
        // and from number 2 to 3.
        answer("x");  // wrong
        w->giveUp();
        w->endPause();
        QCOMPARE(questionChar()->text(), QStringLiteral("金"));
        QCOMPARE(questionNumber()->text(), QStringLiteral("第3題"));
        QCOMPARE(answerBox()->text(), QString());
    }

    // In random mode the number goes from the status bar; back in order it comes again.
    void randomModeHidesNumber() {
        w->setRandomMode(true);
        QVERIFY(w->session().randomMode());
        // The random pick cannot be predicted, so the label is compared with the session's own
        // current character on each of the twenty draws.
        for (int i = 0; i < 20; ++i) {
            w->nextQuestion();
            QVERIFY(questionNumber()->isHidden());
            QCOMPARE(questionChar()->text(), w->session().questionChar());
        }
        w->setRandomMode(false);
        QVERIFY(!w->session().randomMode());
        w->nextQuestion();
        QVERIFY(questionNumber()->isVisible());
        // Numbering starts afresh on the return to list order; the twenty random questions are not
        // counted.
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
    }

    void endOfList_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("sheets");
        QTest::newRow("Yes") << int(Prompter::Answer::Yes) << 1;
        QTest::newRow("No") << int(Prompter::Answer::No) << 0;
    }
    // Runs a two-item list to its end under a time limit. Whatever the reply, the countdown stops,
    // the list goes back to 日 and the answer box gets the keys; only Yes opens the score sheet.
    void endOfList() {
        QFETCH(int, reply);
        QFETCH(int, sheets);
        ExList two;
        two.items = itemsOfBig5Lines({B5("日A"), B5("卜Y")});
        // The session is given the address of a list that lives only until this method returns, so
        // keep chooseBasic() as the closing call.
        w->session().chooseList(&two);
        P().texts.enqueue(QStringLiteral("3"));
        w->setTimeLimit();
        w->nextQuestion();  // 卜, the last item
        QCOMPARE(questionChar()->text(), QStringLiteral("卜"));
        // The number counts questions asked, not places in the list: 卜 is the second item but is
        // question 1 here.
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        w->giveUp();
        // The reply has to be queued before endPause(), because that call finds no item left and
        // asks about the score sheet straight away.
        P().answers.enqueue(Prompter::Answer(reply));
        w->endPause();
        QCOMPARE(P().shown.size(), 1);
        QCOMPARE(P().shown[0].caption, QStringLiteral("你已完成了這個練習"));
        QCOMPARE(P().shown[0].text, QStringLiteral("想看看成績單嗎？"));
        QCOMPARE(P().shown[0].buttons, Prompter::Buttons::YesNo);
        QCOMPARE(P().execs.size(), sheets);
        if (sheets) QCOMPARE(P().execs[0], scoreSheet);
        if (sheets) QCOMPARE(part<QLabel>(scoreSheet, "triedValue")->text(), QStringLiteral("1"));
        QCOMPARE(questionChar()->text(), QStringLiteral("日"));
        QCOMPARE(timeLeft()->text(), QStringLiteral("停止計時"));
        QVERIFY(!countdownTimer()->isActive());
        // 卜 was the test's first question; the list starts again with its second, not with 卜's number
        QCOMPARE(questionNumber()->text(), QStringLiteral("第2題"));
        QVERIFY(answerBox()->hasFocus());
        chooseBasic();
    }

    // --- hints and giving up --------------------------------------------------------------------

    void hints_data() {
        // An item is one Big5 line, the character followed by its code letters. The button column
        // is an index into kHintButtons: 1 first letter, 2 last, 3 first two, 4 whole code.
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("l1");
        QTest::addColumn<QString>("l2");
        QTest::addColumn<QString>("l3");
        QTest::newRow("棘 first two") << B5("棘DBDB") << 3 << "棘的首二碼是" << "DB" << "(木月)";
        QTest::newRow("棘 whole") << B5("棘DBDB") << 4 << "棘的倉頡碼是" << "DBDB" << "(木月木月)";
        QTest::newRow("棘 last") << B5("棘DBDB") << 2 << "棘的尾碼是" << "B" << "(月)";
        // With a one-letter code, all four hints come down to the same letter, so 日 gives A each
        // time, even for the first two. Entry 0 of the phrases is a filler, since the buttons
        // count from 1.
        for (int b = 1; b <= 4; ++b) {
            const char* phrase[] = {"", "的首碼是", "的尾碼是", "的首二碼是", "的倉頡碼是"};
            QTest::newRow(qPrintable(QStringLiteral("日A button %1").arg(b)))
                << B5("日A") << b << QStringLiteral("日") + QString::fromUtf8(phrase[b]) << "A" << "(日)";
        }
        // The code is padded with blanks, so the last letter has to be the last non-blank one, I,
        // and the whole code must come out as OMI without the padding.
        QTest::newRow("乓 last") << B5("乓OMI   ") << 2 << "乓的尾碼是" << "I" << "(戈)";
        QTest::newRow("乓 whole") << B5("乓OMI   ") << 4 << "乓的倉頡碼是" << "OMI" << "(人一戈)";
        // With no character and no code, the hint keeps its fixed phrase and empty brackets.
        QTest::newRow("empty item") << QByteArray() << 1 << "的首碼是" << "" << "()";
    }
    void hints() {
        QFETCH(QByteArray, item);
        QFETCH(int, button);
        QFETCH(QString, l1);
        QFETCH(QString, l2);
        QFETCH(QString, l3);
        ExList one;
        one.append(itemOfBig5Line(item));
        w->session().chooseList(&one);
        part<QAction>(w, "hintAction")->trigger();
        QVERIFY(hintWindow->isVisible());
        auto* b = hintWindow->findChild<QToolButton*>(QLatin1String(kHintButtons[button]));
        QVERIFY(b);
        b->click();
        QCOMPARE(part<QLabel>(hintWindow, "phraseLabel")->text(), l1);
        QCOMPARE(part<QLabel>(hintWindow, "codeLabel")->text(), l2);
        QCOMPARE(part<QLabel>(hintWindow, "radicalsLabel")->text(), l3);
        // Asking for a hint is not a miss and puts nothing in the record.
        QVERIFY(!w->session().missed());
        QCOMPARE(lists->record().count(), 0);
        hintWindow->close();
        QVERIFY(hintWindow->isHidden());
        QCOMPARE(part<QLabel>(hintWindow, "codeLabel")->text(), l2);  // closing keeps the last hint
        chooseBasic();
    }

    void hintThenRightCountsFirstTry() {
        part<QToolButton>(hintWindow, "wholeCodeButton")->click();
        answer("a");
        QCOMPARE(w->session().rightCount(), 1);
        QCOMPARE(lists->record().count(), 0);
    }

    // Each give-up counts, but a miss has already recorded the item, so later give-ups add
    // nothing: 1 entry after a miss however often the button is clicked. Without a miss, two
    // clicks add two.
    void giveUp_data() {
        QTest::addColumn<bool>("missFirst");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("recorded");
        QTest::newRow("once") << false << 1 << 1;
        QTest::newRow("twice in one pause") << false << 2 << 2;
        QTest::newRow("after a miss") << true << 1 << 1;
        QTest::newRow("after a miss, twice") << true << 2 << 1;
    }
    void giveUp() {
        QFETCH(bool, missFirst);
        QFETCH(int, times);
        QFETCH(int, recorded);
        if (missFirst) answer("b");
        for (int i = 0; i < times; ++i) part<QToolButton>(w, "giveUpButton")->click();
        QCOMPARE(w->session().giveUpCount(), times);
        QCOMPARE(lists->record().count(), recorded);
        QCOMPARE(part<QListWidget>(recordWindow, "recordView")->count(), recorded);
        QVERIFY(questionChar()->isHidden() && openLadybird()->isHidden());
        QVERIFY(pauseTimer()->isActive());
        QVERIFY(answerBox()->hasFocus());
        w->endPause();
        // Two give-ups in one pause still move on by a single question, from 日 to 月.
        QCOMPARE(questionChar()->text(), QStringLiteral("月"));
    }

    // The praise for the answer before must not read as praise for giving up.
    void giveUpAfterPraiseReplacesIt() {
        answer("a");  // 日, right at the first try
        // The two message lines are joined, so the check does not depend on how a text is split
        // between them.
        const QString praise = firstMessage()->text() + secondMessage()->text();
        QVERIFY(!praise.isEmpty());
        w->endPause();
        part<QToolButton>(w, "giveUpButton")->click();
        QCOMPARE(firstMessage()->text() + secondMessage()->text(), QStringLiteral("這題放棄了，下一題繼續努力吧！"));
    }

    // While the answer box is disabled, the give-up action must do nothing at all: no count, no
    // record entry and no pause.
    void giveUpWithBoxDisabled() {
        answerBox()->setEnabled(false);
        part<QAction>(w, "giveUpAction")->trigger();
        QCOMPARE(w->session().giveUpCount(), 0);
        QCOMPARE(lists->record().count(), 0);
        QVERIFY(!pauseTimer()->isActive());
        answerBox()->setEnabled(true);
    }
};

QTEST_MAIN(GradingTest)
#include "test_grading.moc"
