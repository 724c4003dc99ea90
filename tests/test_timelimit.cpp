// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's time limit and its score sheet.
#include "support/ClassroomCases.h"

// Drives the main window through scripted prompts and checks what the timed test and its score
// sheet then show. Replies queued in P() stand in for a person typing, and P() records the
// prompts, warning boxes and opened dialogs for the checks. The tests call tickCountdown()
// themselves, one call for each second of the test, so a full minute needs no waiting. Answers and
// ticks both feed the session, and the score sheet works out its counts, rates and speed from
// them.
class TimeLimitTest : public ClassroomCases {
    Q_OBJECT

private slots:
    // --- time limit and score sheet -------------------------------------------------------------

    void timeLimitPrompt_data() {
        QTest::addColumn<QVariant>("reply");  // a string, or nothing for Cancel
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("scoreReset");
        const QString tooLong = QStringLiteral("分鐘太久了電腦也吃不消！");
        const QString notInt = QStringLiteral("請輸入整數");
        // 500 is the longest limit accepted. A new limit starts a fresh score, so the earlier
        // answer and second are cleared.
        QTest::newRow("500") << QVariant("500") << QStringList{} << true << 500 << true;
        QTest::newRow("501") << QVariant("501") << QStringList{"501" + tooLong} << true << 5 << false;
        // A refused reply leaves the running test as it was: still timed, limit 5, score kept.
        QTest::newRow("12abc") << QVariant("12abc") << QStringList{notInt} << true << 5 << false;
        // With no leading digits the reply ends as 0 does, after the warning: timing stops and the
        // score is cleared.
        QTest::newRow("abc") << QVariant("abc") << QStringList{notInt} << false << 0 << true;
        // One reply can raise two warnings, in this order: 600x is not a whole number, and its
        // leading 600 is over 500.
        QTest::newRow("600x") << QVariant("600x") << QStringList{notInt, "600x" + tooLong} << true << 5 << false;
        QTest::newRow("0") << QVariant("0") << QStringList{} << false << 0 << true;
        QTest::newRow("Cancel") << QVariant() << QStringList{} << true << 5 << false;
        QTest::newRow("negative") << QVariant("-3") << QStringList{QStringLiteral("時限不可以是負數！")} << true << 5
                                  << false;
    }
    void timeLimitPrompt() {
        QFETCH(QVariant, reply);
        QFETCH(QStringList, warnings);
        QFETCH(bool, timed);
        QFETCH(int, limit);
        QFETCH(bool, scoreReset);
        // Each row starts from a five-minute test with one second used and one answer done, so a
        // kept score reads 1 and a cleared one 0.
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        w->tickCountdown();
        answer("a");
        // Drops the prompt from the set-up, so that the check below sees only the second one.
        P().prompts.clear();
        if (reply.isValid())
            P().texts.enqueue(reply.toString());
        w->setTimeLimit();
        QCOMPARE(P().prompts, QList<QString>{QStringLiteral("請輸入測驗時限|你需要多少分鐘？  輸入０可終止計時！")});
        QCOMPARE(boxTexts(), warnings);
        for (const auto& s : P().shown) QCOMPARE(s.icon, Prompter::Icon::Warning);
        QCOMPARE(w->session().timedTest(), timed);
        QCOMPARE(w->session().timeLimit(), limit);
        QCOMPARE(countdownTimer()->isActive(), timed);
        // isHidden() tells whether the panel itself was hidden, even if its window is not on
        // screen.
        QCOMPARE(part<QFrame>(w, "timePanel")->isHidden(), !timed);
        QCOMPARE(w->session().doneCount(), scoreReset ? 0 : 1);
        QCOMPARE(w->session().timeUsed(), scoreReset ? 0 : 1);
    }

    void oneMinuteLimit() {
        P().texts.enqueue(QStringLiteral("1"));
        w->setTimeLimit();
        QCOMPARE(timeLeft()->text(), QString());
        answer("a");
        w->tickCountdown();
        QCOMPARE(timeLeft()->text(), QStringLiteral("0分59秒"));
        // Starts at 2 because one tick has already run: 60 in all, which brings the label to zero
        // without ending the test.
        for (int i = 2; i <= 60; ++i) w->tickCountdown();
        QCOMPARE(timeLeft()->text(), QStringLiteral("0分0秒"));
        QVERIFY(P().execs.isEmpty());
        // The 61st tick ends the test and opens the sheet, yet the time reported stays at one
        // minute; one answer in it gives speed 1.0000.
        w->tickCountdown();
        QCOMPARE(P().execs.size(), 1);
        QCOMPARE(P().execs[0], scoreSheet);
        QCOMPARE(timeLeft()->text(), QStringLiteral("時間夠了"));
        QVERIFY(!countdownTimer()->isActive());
        QCOMPARE(part<QLabel>(scoreSheet, "timeValue")->text(), QStringLiteral("1分0秒"));
        QCOMPARE(part<QLabel>(scoreSheet, "speedValue")->text(), QStringLiteral("    1.0000"));
        QVERIFY(!part<QLabel>(scoreSheet, "pausedNote")->isHidden());
        QVERIFY(!part<QFrame>(w, "timePanel")->isHidden());
    }

    void scoreSheetCounts() {
        answer("a");
        w->endPause();
        // A miss followed by the right key counts as tried but not as right. With the first answer
        // and the give-up that makes 3 tried, 1 right and 1 given up, so both gauges show 33.
        answer("x");
        answer("b");
        w->endPause();
        w->giveUp();
        part<QToolButton>(w, "scoreSheetButton")->click();
        QCOMPARE(P().execs.size(), 1);
        ScoreSheet* s = scoreSheet;
        QCOMPARE(part<QLabel>(s, "triedValue")->text(), QStringLiteral("3"));
        QCOMPARE(part<QLabel>(s, "rightValue")->text(), QStringLiteral("1"));
        QCOMPARE(part<QLabel>(s, "givenUpValue")->text(), QStringLiteral("1"));
        QCOMPARE(part<VerticalGauge>(s, "hitRateGauge")->progress(), 33);
        QCOMPARE(part<VerticalGauge>(s, "giveUpRateGauge")->progress(), 33);
        QCOMPARE(part<QLabel>(s, "timeValue")->text(), QStringLiteral("沒有設定時限"));
        QVERIFY(part<QLabel>(s, "speedCaption")->isHidden() && part<QLabel>(s, "speedValue")->isHidden() &&
                part<QLabel>(s, "pausedNote")->isHidden());
    }

    void scoreSheetEdges() {
        w->showScoreSheet();
        QCOMPARE(boxTexts(), QList<QString>{QStringLiteral("沒有成績可以公佈！")});
        QVERIFY(P().execs.isEmpty());
        // A wrong key alone already counts as a tried character, which is enough for the sheet to
        // open.
        answer("b");
        part<QAction>(w, "scoreSheetAction")->trigger();
        QCOMPARE(P().execs.size(), 1);
        QCOMPARE(part<QLabel>(scoreSheet, "triedValue")->text(), QStringLiteral("1"));
        QCOMPARE(part<VerticalGauge>(scoreSheet, "hitRateGauge")->progress(), 0);
        QCOMPARE(part<VerticalGauge>(scoreSheet, "giveUpRateGauge")->progress(), 0);
    }

    void scoreSheetDuringTest() {
        P().texts.enqueue(QStringLiteral("10"));
        w->setTimeLimit();
        answer("a");
        w->endPause();
        answer("b");
        for (int i = 0; i < 16; ++i) w->tickCountdown();
        w->showScoreSheet();
        ScoreSheet* s = scoreSheet;
        QCOMPARE(part<QLabel>(s, "timeValue")->text(), QStringLiteral("0分16秒"));
        // Two answers in 16 seconds: 2 × 60 / 16 = 7.5 a minute.
        QCOMPARE(part<QLabel>(s, "speedValue")->text(), QStringLiteral("    7.5000"));
        QCOMPARE(part<QLabel>(s, "pausedNote")->text(), QStringLiteral("暫停計時!"));
        // Opening the sheet stops the countdown, and the next answer is given without restarting
        // it.
        QVERIFY(!countdownTimer()->isActive());
        // Answers after the countdown stopped make an overtime test.
        w->endPause();
        answer("c");
        w->showScoreSheet();
        QCOMPARE(part<QLabel>(s, "timeValue")->text(), QStringLiteral("超時測驗"));
        QVERIFY(part<QLabel>(s, "pausedNote")->isHidden());
        QVERIFY(part<QLabel>(s, "speedValue")->isHidden());
    }

    void scoreSheetLooks() {
        ScoreSheet* s = scoreSheet;
        QCOMPARE(s->size(), QSize(549, 384));
        QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(part<QPushButton>(s, "okButton")->text(), QStringLiteral("確定"));
        // At 66 the fill ends about a third of the way down, so a pixel near each end is enough to
        // show that it rises from the bottom.
        part<VerticalGauge>(s, "hitRateGauge")->setProgress(66);
        const QImage g = part<VerticalGauge>(s, "hitRateGauge")->grab().toImage();
        // Blue fills the lower two thirds, white stays above.
        QCOMPARE(QColor(g.pixel(3, g.height() - 4)), QColor(0, 0, 255));
        QCOMPARE(QColor(g.pixel(3, 4)), QColor(Qt::white));
    }
};

QTEST_MAIN(TimeLimitTest)
#include "test_timelimit.moc"
