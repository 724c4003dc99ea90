// SPDX-License-Identifier: GPL-3.0-or-later
// What the classroom opens beside itself: the view options, the help, the other windows and
// their focus, the pictures it uses and reports missing, and a look at the windows.
#include "support/ClassroomCases.h"

class ClassroomWindowsTest : public ClassroomCases {
    Q_OBJECT

private slots:
    // --- view options, help, other windows --------------------------------------------------------

    void onDemandWindows_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("window");
        QTest::newRow("manual") << "manualAction" << "Manual";
        QTest::newRow("flow chart") << "flowChartAction" << "FlowChart";
        QTest::newRow("about") << "aboutAction" << "AboutBox";
    }
    void onDemandWindows() {
        QFETCH(QString, trigger);
        QFETCH(QString, window);
        QStringList names;
        P().onExec = [&](QDialog* d) {
            names << QString::fromLatin1(d->metaObject()->className());
            return 0;
        };
        for (int i = 0; i < 2; ++i) w->findChild<QAction*>(trigger)->trigger();
        QCOMPARE(names, (QStringList{window, window}));
        for (QWidget* top : qApp->topLevelWidgets()) QVERIFY(!top->inherits(qPrintable(window)));  // released
    }

    // Each opening of the article window builds a fresh one; the time limit entered in one is
    // kept by the classroom for the next, which starts untimed.
    void articleWindowsShareTheClassroomsTimeLimit() {
        QList<QPointer<ArticleWindow>> opened;
        QStringList countdowns;
        bool secondStill = false;
        P().onExec = [&](QDialog* d) {
            auto* article = qobject_cast<ArticleWindow*>(d);
            if (!article) return 0;
            opened << article;
            countdowns << part<QLabel>(article, "timeLeft")->text();
            if (opened.size() == 1) {
                P().texts.enqueue(QStringLiteral("3"));
                article->setTimeLimit();
                article->tickCountdown();
                countdowns << part<QLabel>(article, "timeLeft")->text();
            } else {
                secondStill = !part<QTimer>(article, "countdownTimer")->isActive();
                article->tickCountdown();  // counts down from the limit kept
                countdowns << part<QLabel>(article, "timeLeft")->text();
            }
            return 0;
        };
        part<QPushButton>(w, "articleButton")->click();
        part<QPushButton>(w, "articleButton")->click();
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0].isNull() && opened[1].isNull());  // released after each opening
        QVERIFY(secondStill);
        QCOMPARE(countdowns, (QStringList{QStringLiteral("沒有計時"), QStringLiteral("3分0秒"), QStringLiteral("沒有計時"),
                                          QStringLiteral("3分0秒")}));
    }

    void modelessWindowsAndFocus() {
        part<QToolButton>(w, "shapeChartButton")->click();
        QVERIFY(shapeChart->isVisible());
        // Above the classroom as its transient, not above every window (the help viewer, a list).
        QCOMPARE(shapeChart->windowHandle()->transientParent(), w->windowHandle());
        QVERIFY(!(shapeChart->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(P().execs.isEmpty());
        shapeChart->hide();
        part<QToolButton>(w, "hintButton")->click();
        QVERIFY(hintWindow->isVisible());
        QCOMPARE(hintWindow->windowTitle(), QStringLiteral("答案提示"));
        QCOMPARE(hintWindow->size(), QSize(263, 83));
        QVERIFY(hintWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        hintWindow->hide();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        answerBox()->clearFocus();
        randomModeAction()->trigger();
        QVERIFY(answerBox()->hasFocus());
        randomModeAction()->trigger();
    }

    // Opened from the keyboard and closed again, the quiz and the article window hand the keys
    // back to the answer box, not to the button that opened them.
    void modalWindowsGiveTheKeysBackToTheAnswer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("quiz") << "shapeQuizButton" << "ShapeQuiz";
        QTest::newRow("article") << "articleButton" << "ArticleWindow";
    }
    void modalWindowsGiveTheKeysBackToTheAnswer() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* opener = part<QPushButton>(w, qPrintable(button));
        opener->setFocus();
        QTRY_VERIFY(opener->hasFocus());
        QString opened;
        P().onExec = [&](QDialog* d) {
            opened = QString::fromLatin1(d->metaObject()->className());
            return 0;
        };
        QTest::keyClick(opener, Qt::Key_Space);
        QCOMPARE(opened, window);
        QTRY_VERIFY(answerBox()->hasFocus());
    }

    // The hint floats above everything but never covers a window that wants an answer: it steps
    // aside while the record window (and the save dialog over it) or any other modal window is
    // up, and comes back after; a hint the learner closed stays closed.
    // The windows that float above the classroom never cover one that wants an answer.
    void floatingWindowsStepAsideForModalWindows_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("hint") << "hint";
        QTest::newRow("shape chart") << "chart";
    }
    void floatingWindowsStepAsideForModalWindows() {
        QFETCH(QString, which);
        const bool hint = which == QLatin1String("hint");
        if (hint)
            w->showHintWindow();
        else
            w->showShapeChart();
        QWidget* floating = hint ? static_cast<QWidget*>(hintWindow) : static_cast<QWidget*>(shapeChart);
        QVERIFY(floating->isVisible());
        recordWindow->open();
        QVERIFY(recordWindow->isVisible());
        QVERIFY(floating->isHidden());
        {
            QDialog save(recordWindow);
            save.setModal(true);
            save.show();
            QVERIFY(floating->isHidden());
        }
        QVERIFY(floating->isHidden());  // the record window is still up
        recordWindow->returnToExercise();
        QVERIFY(!recordWindow->isVisible());
        QVERIFY(floating->isVisible());
        QVERIFY(floating->testAttribute(Qt::WA_ShowWithoutActivating));
        // A box of the classroom's own.
        QMessageBox box(QMessageBox::NoIcon, appTitle(), QStringLiteral("下課回家嗎？"), QMessageBox::Ok, w);
        box.open();
        QVERIFY(floating->isHidden());
        box.accept();
        QVERIFY(floating->isVisible());
        floating->close();
        recordWindow->open();
        recordWindow->returnToExercise();
        QVERIFY(floating->isHidden());  // closed by the learner, it stays closed
    }

    void help_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("topic");
        QTest::newRow("contents") << "helpContentsAction" << anchorOf(HelpTopic::Contents);
        QTest::newRow("notes") << "notesAction" << anchorOf(HelpTopic::Notes);
    }
    void help() {
        QFETCH(QString, trigger);
        QFETCH(QString, topic);
        if (!QFile::exists(owner->helpWindow().helpFile())) QSKIP("help file not built");
        w->findChild<QAction*>(trigger)->trigger();
        QVERIFY(P().shown.isEmpty());
        QCOMPARE(owner->helpWindow().currentTopic(), topic);
        QVERIFY(owner->helpWindow().isVisible());
        owner->helpWindow().hide();
    }

    void picturesInUse() {
        QTemporaryDir dir;
        const QString img = dir.path() + "/Resource/Image/";
        QDir().mkpath(img);
        auto save = [&](const QString& name, QSize size, QColor c) {
            QImage i(size, QImage::Format_RGB32);
            i.fill(c);
            QVERIFY(i.save(img + name));
        };
        save("Classroom.bmp", {638, 305}, QColor(0, 120, 0));
        save("LadyOpen.bmp", {300, 257}, QColor(200, 0, 0));
        save("Band.bmp", {632, 66}, QColor(0, 0, 120));
        save("Title.png", {220, 50}, QColor(200, 200, 0));
        save("BeeBG.Bmp", {257, 305}, QColor(0, 100, 0));
        for (int i = 0; i < 10; ++i) {
            save(QStringLiteral("ToolGrey%1.png").arg(i, 2, 10, QLatin1Char('0')), {52, 42}, QColor(128, 128, 128));
            save(QStringLiteral("ToolHot%1.png").arg(i, 2, 10, QLatin1Char('0')), {52, 42}, QColor(255, 128, 0));
        }
        for (int n = 1; n <= 5; ++n) save(QStringLiteral("book0%1.Bmp").arg(n), {32, 32}, QColor(n * 50, 0, 0));
        save("Bee1.png", {30, 20}, QColor(255, 255, 0));  // the whole frame is bee
        save("Bee2.png", {30, 20}, QColor(255, 200, 0));
        QDir().mkpath(dir.path() + "/Resource/Music");
        QFile::copy(appDir() + "Resource/Music/CJBG.wav", dir.path() + "/Resource/Music/CJBG.wav");
        const QString savedDir = appDir();
        setAppDir(dir.path() + "/");
        WindowOwner picWindows;
        picWindows.build();
        Classroom* pic = &picWindows.classroom();
        setAppDir(savedDir);
        QVERIFY2(P().shown.isEmpty(), qPrintable(boxTexts().join('|')));
        QCOMPARE(part<QLabel>(pic, "classroomPicture")->pixmap().size(), QSize(638, 305));
        QCOMPARE(sceneOf(pic)->beeSize(), QSize(30, 20));
        // Grey normally, coloured under the mouse.
        const QIcon icon = part<QToolButton>(pic, "hintButton")->icon();
        QCOMPARE(QColor(icon.pixmap(QSize(52, 42), QIcon::Normal).toImage().pixel(5, 5)), QColor(128, 128, 128));
        QCOMPARE(QColor(icon.pixmap(QSize(52, 42), QIcon::Active).toImage().pixel(5, 5)), QColor(255, 128, 0));
        pic->show();
        QVERIFY(QTest::qWaitForWindowExposed(pic));
        auto centre = [&](QToolButton* b) { return QColor(b->grab().toImage().pixel(b->width() / 2, b->height() / 2)); };
        QToolButton* shapeChartButton = part<QToolButton>(pic, "shapeChartButton");
        QCOMPARE(centre(shapeChartButton), QColor(128, 128, 128));
        QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), shapeChartButton->mapToGlobal(QPointF(30, 30)));
        QApplication::sendEvent(shapeChartButton, &enter);
        QCOMPARE(centre(shapeChartButton), QColor(255, 128, 0));
        sceneOf(pic)->moveBee();
        QCOMPARE(QColor(sceneOf(pic)->beeCanvas().pixel(10, sceneOf(pic)->beePosition().y() + 10)), QColor(255, 255, 0));
        sceneOf(pic)->moveBee();
        QCOMPARE(QColor(sceneOf(pic)->beeCanvas().pixel(10, sceneOf(pic)->beePosition().y() + 10)), QColor(255, 200, 0));
        QCOMPARE(QColor(sceneOf(pic)->beeCanvas().pixel(100, 200)), QColor(0, 100, 0));
    }

    void missingPictures() {
        QTemporaryDir empty;
        const QString savedDir = appDir();
        setAppDir(empty.path() + "/");
        WindowOwner bareWindows;
        bareWindows.build();
        Classroom* bare = &bareWindows.classroom();
        setAppDir(savedDir);
        QCOMPARE(P().shown.size(), 1);
        const QString text = P().shown[0].text;
        QCOMPARE(P().shown[0].icon, Prompter::Icon::Error);
        // The whole Resource folder is missing: it is named once, not each of its files.
        QCOMPARE(text.split('\n'), (QStringList{QStringLiteral("無法開啟以下檔案："),
                                                empty.path() + "/Resource/（整個資料夾都找不到）"}));
        // Set-up finished: music path, help file, working animations and exercises.
        QCOMPARE(sceneOf(bare)->musicFile(), empty.path() + "/Resource/Music/CJBG.wav");
        for (int i = 0; i < 50; ++i) {
            sceneOf(bare)->moveBee();
            sceneOf(bare)->turnBookPage();
            QVERIFY(sceneOf(bare)->beePosition().y() >= 0 && sceneOf(bare)->beePosition().y() <= 40);
        }
        bare->show();
        QVERIFY(!bare->grab().isNull());
        QComboBox* selector = part<QComboBox>(bare, "basicSelector");
        selector->setCurrentIndex(1);
        emit selector->activated(1);
        QCOMPARE(part<QLabel>(bare, "questionChar")->text(), QStringLiteral("日"));
        QLineEdit* box = part<QLineEdit>(bare, "answerBox");
        QTest::keyClicks(box, QStringLiteral("a"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(bare->session().rightCount(), 1);
        QCOMPARE(P().shown.size(), 1);
    }

    // A picture cut short, a damaged tune, a named pipe and a link to an endless device in place
    // of pictures are reported with a missing one, in one box, and none of them stalls the
    // start or shows as a black picture.
    void damagedFilesReportedLikeMissing() {
        QTemporaryDir dir;
        const QString to = dir.path() + '/';
        for (const QString sub : {QStringLiteral("Resource/Image/"), QStringLiteral("Resource/Music/")}) {
            QDir().mkpath(to + sub);
            for (const QString& f : QDir(appDir() + sub).entryList(QDir::Files)) QFile::copy(appDir() + sub + f, to + sub + f);
        }
        const QString img = to + "Resource/Image/";
        {
            QFile cut(img + "Classroom.bmp");
            QVERIFY(cut.resize(cut.size() / 2));
            QFile wav(to + "Resource/Music/CJBG.wav");
            QVERIFY(wav.open(QIODevice::ReadWrite));
            wav.seek(20);
            wav.write("\x55\0", 2);  // a sample format the player cannot read
        }
        QVERIFY(QFile::remove(img + "Bee1.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(img + "Bee1.png").constData(), 0600), 0);
        QVERIFY(QFile::remove(img + "LadyOpen.bmp"));
        QVERIFY(QFile::link("/dev/zero", img + "LadyOpen.bmp"));
        QVERIFY(QFile::remove(img + "Band.bmp"));

        const QString savedDir = appDir();
        setAppDir(to);
        WindowOwner damagedWindows;
        damagedWindows.build();
        Classroom* damaged = &damagedWindows.classroom();
        setAppDir(savedDir);
        QCOMPARE(P().shown.size(), 1);
        QStringList named = P().shown[0].text.split('\n').mid(1);
        named.sort();
        QStringList expected = {img + "Band.bmp", img + "Bee1.png", img + "Classroom.bmp", img + "LadyOpen.bmp",
                                to + "Resource/Music/CJBG.wav"};
        expected.sort();
        QCOMPARE(named, expected);
        QVERIFY(part<QLabel>(damaged, "classroomPicture")->pixmap().isNull());
        QVERIFY(part<QLabel>(damaged, "openLadybird")->pixmap().isNull());
        QVERIFY(sceneOf(damaged)->beePicture(1).isNull());
        // The tune is not handed to a player that would play nothing.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(sceneOf(damaged)->musicPlaying());
        QVERIFY(!sceneOf(damaged)->musicPlayer());
    }

    // A picture reported when the classroom started is not reported again by a window that
    // opens later and misses it too; a file that window alone misses is.
    void picturesReportedAtStartNotAgain() {
        QTemporaryDir dir;
        const QString to = dir.path() + '/';
        const QString sub = QStringLiteral("Resource/Image/");
        for (const QString folder : {sub, QStringLiteral("Resource/Music/")}) {
            QDir().mkpath(to + folder);
            for (const QString& f : QDir(appDir() + folder).entryList(QDir::Files))
                QFile::copy(appDir() + folder + f, to + folder + f);
        }
        QVERIFY(QFile::remove(to + sub + "Title.png"));
        const QString savedDir = appDir();
        setAppDir(to);
        WindowOwner anotherWindows;
        anotherWindows.build();
        Classroom* another = &anotherWindows.classroom();
        QCOMPARE(boxTexts(), QStringList{"無法開啟以下檔案：\n" + to + sub + "Title.png"});
        // The About window shows the same title picture.
        delete new AboutBox;
        QCOMPARE(P().shown.size(), 1);
        QVERIFY(QFile::remove(to + sub + "book03.Bmp"));
        delete new AboutBox;
        setAppDir(savedDir);
        QCOMPARE(boxTexts().size(), 2);
        QCOMPARE(boxTexts().last(), "無法開啟以下檔案：\n" + to + sub + "book03.Bmp");
    }

    // --- a look at the windows ----------------------------------------------------------------

    void renderWindows() {
        const QString out = qEnvironmentVariable("QUARB_RENDER_DIR");
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        w->tickCountdown();
        sceneOf(w)->tickClock();
        answer("h");
        const QPixmap main = w->grab();
        QCOMPARE(timeLeft()->text(), QStringLiteral("4分59秒"));
        QCOMPARE(main.size(), w->size());
        if (!out.isEmpty()) {
            main.save(out + "/classroom.png");
            lists->addMissed(itemOfBig5Line(B5("日A")));
            lists->addMissed(itemOfBig5Line(B5("銷CFB")));
            lists->addMissed(itemOfBig5Line(B5("乓OMI   ")));
            recordWindow->refreshOnActivate();
            recordWindow->grab().save(out + "/record.png");
            part<QLabel>(scoreSheet, "triedValue")->setText("3");
            part<VerticalGauge>(scoreSheet, "hitRateGauge")->setProgress(66);
            part<VerticalGauge>(scoreSheet, "giveUpRateGauge")->setProgress(33);
            scoreSheet->grab().save(out + "/score.png");
            part<QToolButton>(hintWindow, "firstTwoKeysButton")->click();
            hintWindow->grab().save(out + "/hint.png");
            // The status bar with the longest exercise name and question numbers of many digits.
            for (int number : {1401, 123456}) {
                choose(advancedSelector(), 7);
                w->showQuestionNumber(number);
                part<QFrame>(w, "statusStrip")->grab().save(out + QStringLiteral("/statusbar-%1.png").arg(number));
            }
        }
    }
};

QTEST_MAIN(ClassroomWindowsTest)
#include "test_classroom_windows.moc"
