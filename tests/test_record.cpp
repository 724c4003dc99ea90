// SPDX-License-Identifier: GPL-3.0-or-later
// The record of missed characters: how it grows, its review, the record window, saving and
// clearing.
#include "support/ClassroomCases.h"

class RecordTest : public ClassroomCases {
    Q_OBJECT

private slots:
    // --- the record and its review ------------------------------------------------------------

    void reviewGrows() {
        w->startReview();
        QCOMPARE(boxTexts(), QList<QString>{QStringLiteral("沒有錯字記錄！")});
        QCOMPARE(w->session().activeList(), &lists->first());
        answer("b");      // 日 missed
        w->giveUp();  // already recorded
        w->endPause();
        w->giveUp();  // 月 given up
        QCOMPARE(lists->record().count(), 2);
        part<QAction>(w, "startReviewAction")->trigger();
        QCOMPARE(w->session().activeList(), &lists->record());
        QCOMPARE(exerciseName()->text(), QStringLiteral("錯字重溫"));
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QCOMPARE(questionChar()->text(), QStringLiteral("日"));
        QCOMPARE(w->session().doneCount(), 0);
        answer("c");
        QCOMPARE(lists->record().count(), 3);
        QCOMPARE(lists->record().items.last(), itemOfBig5Line(B5("日A")));
        answer("a");
        w->endPause();
        QCOMPARE(questionChar()->text(), QStringLiteral("月"));
        answer("b");
        w->endPause();
        QCOMPARE(questionChar()->text(), QStringLiteral("日"));  // the entry added during the review
    }

    // A review in order numbers its questions from 第1題, also after random mode had hidden the
    // number.
    void reviewInOrderShowsNumber() {
        w->setRandomMode(true);
        chooseBasic();
        QVERIFY(questionNumber()->isHidden());
        w->setRandomMode(false);
        lists->addMissed(itemOfBig5Line(B5("銷CFB")));
        w->startReview();
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QVERIFY(questionNumber()->isVisible());
        w->setRandomMode(true);
        w->startReview();
        QVERIFY(questionNumber()->text().isEmpty());
    }

    void recordWindowLooksAndWorks() {
        QCOMPARE(recordWindow->size(), QSize(280, 329));
        QCOMPARE(recordWindow->windowTitle(), QStringLiteral("錯字記錄"));
        QCOMPARE(part<QLabel>(recordWindow, "saveNote")->text(), QStringLiteral("你可將錯字儲存至一文字檔中，"));
        QCOMPARE(part<QLabel>(recordWindow, "printNote")->text(), QStringLiteral("然後利用任何文字編輯器檢視及列印。"));
        QVERIFY(part<QPushButton>(recordWindow, "returnButton")->isDefault());
        for (int n = 1; n <= 3; ++n) {
            lists->addMissed(itemOfBig5Line(B5("日A")));
            recordWindow->refreshOnActivate();
            QCOMPARE(part<QLabel>(recordWindow, "luckyNote")->isHidden(), n < 3);
        }
        QCOMPARE(part<QListWidget>(recordWindow, "recordView")->item(0)->text(), QStringLiteral("日A"));
        w->viewRecord();
        QCOMPARE(P().execs, QList<QDialog*>{recordWindow});
        recordWindow->clearRecord();
        QCOMPARE(lists->record().count(), 0);
        QCOMPARE(part<QListWidget>(recordWindow, "recordView")->count(), 0);
        QVERIFY(!part<QLabel>(recordWindow, "luckyNote")->isHidden());  // until the window is next activated
    }

    // UTF-8 with plain line ends unless the learner chooses Big5 in the dialog (the second filter).
    void saveRecord_data() {
        QTest::addColumn<QList<QByteArray>>("items");
        QTest::addColumn<QString>("filter");  // how the name of the filter chosen begins
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QList<QByteArray>{} << QStringLiteral("文字檔") << QByteArray();
        QTest::newRow("日A, 銷CFB") << QList<QByteArray>{B5("日A"), B5("銷CFB")} << QStringLiteral("文字檔") << QByteArray("日A\n銷CFB\n");
        QTest::newRow("trailing blanks") << QList<QByteArray>{B5("銷CFB"), B5("乒OMH  ")} << QStringLiteral("文字檔")
                                         << QByteArray("銷CFB\n乒OMH  \n");
        QTest::newRow("Big5") << QList<QByteArray>{B5("日A"), B5("銷CFB")} << QStringLiteral("Big5") << B5("日A\r\n銷CFB\r\n");
        QTest::newRow("Big5, empty") << QList<QByteArray>{} << QStringLiteral("Big5") << QByteArray();
    }
    void saveRecord() {
        QFETCH(QList<QByteArray>, items);
        QFETCH(QString, filter);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString file = dir.path() + "/error1.txt";
        writeFile(file, "an older, longer file that is replaced");
        for (const auto& it : items) lists->addMissed(itemOfBig5Line(it));
        P().files.enqueue(file);
        P().filterChoices.enqueue(filter);
        part<QPushButton>(recordWindow, "saveButton")->click();
        QCOMPARE(readAll(file), bytes);
        QCOMPARE(P().saveRequests.size(), 1);
        QCOMPARE(P().saveFilters[0].split(";;").size(), 2);
        QVERIFY(P().saveFilters[0].split(";;").contains(QStringLiteral("文字檔 (*.txt)")));
        QVERIFY(P().shown.isEmpty());
        QCOMPARE(lists->record().items, itemsOfBig5Lines(items));
        // The next save proposes the name and the encoding chosen last.
        recordWindow->saveRecord();
        QCOMPARE(P().saveRequests.last(), file);
        QVERIFY(P().saveFilters.last().startsWith(filter));
    }

    // The record is first offered to the learner's documents folder (the desktop's, or home).
    void saveProposesDocumentsFolder() {
        QCOMPARE(recordWindow->saveDir(), documentsFolder());
        RecordWindow fresh(*lists);
        fresh.setSaveDir(documentsFolder());
        fresh.saveRecord();  // cancelled
        QCOMPARE(P().saveRequests, QList<QString>{QDir(documentsFolder()).filePath("error1.txt")});
        QVERIFY(P().shown.isEmpty());
    }

    void saveFailure() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/error1.txt";
        writeFile(file, "old\r\n");
        for (int i = 0; i < 200; ++i) lists->addMissed(itemOfBig5Line(B5("銷CFB")));
        // A disk that fills up half way through.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 256;
        setrlimit(RLIMIT_FSIZE, &small);
        P().files.enqueue(file);
        recordWindow->saveRecord();
        setrlimit(RLIMIT_FSIZE, &saved);
        QCOMPARE(P().shown.size(), 1);
        QCOMPARE(P().shown[0].icon, Prompter::Icon::Error);
        QVERIFY2(P().shown[0].text.contains(file), qPrintable(P().shown[0].text));
        QCOMPARE(readAll(file), QByteArray("old\r\n"));
        QCOMPARE(lists->record().count(), 200);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"error1.txt"});
        // A folder that does not exist.
        const QString nowhere = dir.path() + "/no/such/folder/error1.txt";
        P().files.enqueue(nowhere);
        recordWindow->saveRecord();
        QCOMPARE(P().shown.size(), 2);
        QVERIFY(P().shown[1].text.contains(nowhere));
        QVERIFY(!QFile::exists(nowhere));
    }

    // Saving through the toolkit's real save dialog leaves nothing in the learner's configuration
    // folder (no QtProject.conf), while the settings in general still live there.
    void saveDialogLeavesNoToolkitSettings() {
        QTemporaryDir home;
        const QString config = home.path() + "/.config";
        QVERIFY(QDir().mkpath(config));
        const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // The folder the toolkit's settings use when nothing interferes.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        sp.reset();  // the real dialogs
        lists->addMissed(itemOfBig5Line(B5("日A")));
        const QString file = home.path() + "/error1.txt";
        int polls = 0;
        QTimer answerDialog;
        answerDialog.setInterval(20);
        connect(&answerDialog, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (d) {
                d->selectFile(file);
                d->selectNameFilter(QStringLiteral("文字檔 (*.txt)"));
                QMetaObject::invokeMethod(d, "accept");  // the Save button
            } else if (++polls > 250 && QApplication::activeModalWidget()) {
                QApplication::activeModalWidget()->close();
            }
        });
        answerDialog.start();
        recordWindow->saveRecord();
        answerDialog.stop();
        sp = std::make_unique<ScopedPrompter>();
        QCOMPARE(readAll(file), QByteArray("日A\n"));  // the filter chosen in the dialog: UTF-8
        QVERIFY2(!QFile::exists(config + "/QtProject.conf"), "the toolkit's settings file was written");
        {
            QSettings probe(QSettings::UserScope, QStringLiteral("probe-maker"), QStringLiteral("probe"));
            probe.setValue(QStringLiteral("answer"), 42);
            probe.sync();
            QCOMPARE(probe.status(), QSettings::NoError);
        }
        QVERIFY(QFile::exists(config + "/probe-maker/probe.conf"));
        qputenv("HOME", savedHome);
        if (savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        w->activateWindow();  // the dialog took the activation with it
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void clearing_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("menu") << true;
        QTest::newRow("record window") << false;
    }
    void clearing() {
        QFETCH(bool, fromMenu);
        choose(advancedSelector(), 5);
        answer("x");
        w->giveUp();
        w->endPause();
        answer("x");
        part<QAction>(w, "startReviewAction")->trigger();
        QCOMPARE(w->session().activeList(), &lists->record());
        answer("q");
        w->giveUp();
        pauseTimer()->stop();
        if (fromMenu)
            part<QAction>(w, "clearRecordAction")->trigger();
        else
            part<QPushButton>(recordWindow, "clearButton")->click();
        QVERIFY(P().execs.isEmpty());
        QCOMPARE(lists->record().count(), 0);
        QCOMPARE(w->session().activeList(), &lists->first());
        QCOMPARE(questionChar()->text(), QStringLiteral("日"));
        QCOMPARE(exerciseName()->text(), QStringLiteral("基本字形練習"));
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QCOMPARE(advancedSelector()->currentIndex(), 0);
        QCOMPARE(basicSelector()->currentIndex(), 0);
        answer("a");
        QVERIFY(pauseTimer()->isActive());  // 日A was asked
    }

    // Clearing the record puts "第1題" back in the status bar, also when random mode had hidden
    // the number.
    void clearingShowsNumberAfterRandom_data() { clearing_data(); }
    void clearingShowsNumberAfterRandom() {
        QFETCH(bool, fromMenu);
        w->setRandomMode(true);
        choose(advancedSelector(), 2);
        QVERIFY(questionNumber()->isHidden());
        answer("x");
        if (fromMenu)
            part<QAction>(w, "clearRecordAction")->trigger();
        else
            part<QPushButton>(recordWindow, "clearButton")->click();
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QVERIFY(questionNumber()->isVisible());
        QCOMPARE(exerciseName()->text(), QStringLiteral("基本字形練習"));
        // Random mode is still on: the next question hides the number again.
        w->nextQuestion();
        QVERIFY(questionNumber()->isHidden());
    }
};

QTEST_MAIN(RecordTest)
#include "test_record.moc"
