// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's scene: the clock, the music, the flying bee and the turning book.
#include "support/ClassroomFixture.h"

#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "windows/Classroom.h"
#include "windows/ClassroomScene.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

ClassroomScene* sceneOf(const QObject* classroom) { return part<ClassroomScene>(classroom, "scene"); }

}  // namespace

class SceneTest : public QObject, ClassroomFixture {
    Q_OBJECT

    Classroom* w = nullptr;

    QLineEdit* answerBox() const { return part<QLineEdit>(w, "answerBox"); }
    QFrame* clockHeader() const { return part<QFrame>(w, "clockHeader"); }
    QAction* musicAction() const { return part<QAction>(w, "musicAction"); }

private slots:
    void initTestCase() {
        buildClassroom();
        w = classroom;
        QVERIFY(showClassroom());
        // An exercise under way, so the answer box can take the focus back from the options.
        QVERIFY(w->chooseExercise(Selector::Basic, 0));
        stopAnimations();
    }

    void init() {
        freshPrompter();
        setAppDir(resourceDir);
    }

    void cleanupTestCase() { tearDownClassroom(); }

    // --- clock and music ---------------------------------------------------------------------------

    void clock() {
        sceneOf(w)->tickClock();
        const QDate d = QDate::currentDate();
        QCOMPARE(sceneOf(w)->clockDate(), QStringLiteral("%1年 %2月 %3日").arg(d.year()).arg(d.month()).arg(d.day()));
        QVERIFY(!sceneOf(w)->clockTime().trimmed().isEmpty());
        QVERIFY(!clockHeader()->isHidden());
        part<QAction>(w, "showClockAction")->trigger();
        QVERIFY(!part<QAction>(w, "showClockAction")->isChecked());
        QVERIFY(!clockHeader()->isHidden());  // only the next tick hides it
        sceneOf(w)->tickClock();
        QVERIFY(clockHeader()->isHidden());
        w->setClockShown(true);
        sceneOf(w)->tickClock();
        QVERIFY(!clockHeader()->isHidden());
    }

    // The time is written in the learner's own long format, whole in the header; Taiwan's has a
    // day period ("B") that must come out as 上午 / 下午, never as a stray letter.
    void clockTimeInLearnersLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Taiwan") << "zh_TW";
        QTest::newRow("Hong Kong") << "zh_HK";
        QTest::newRow("United States") << "en_US";
        QTest::newRow("C") << "C";
    }

    void clockTimeInLearnersLocale() {
        QFETCH(QString, locale);
        const QLocale l(locale);
        QLocale::setDefault(l);
        sceneOf(w)->tickClock();
        QLocale::setDefault(QLocale::system());
        const QString t = sceneOf(w)->clockTime();
        const QTime now = QTime::currentTime();
        QVERIFY2(!t.contains(QLatin1Char('B')), qPrintable(t));
        QVERIFY2(t.contains(now.toString(QStringLiteral(":mm:"))) || now.second() == 0, qPrintable(t));
        if (l.timeFormat(QLocale::LongFormat).contains(QLatin1Char('B')) ||
            l.timeFormat(QLocale::LongFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive))
            QVERIFY2(t.contains(now.hour() < 12 ? l.amText() : l.pmText()), qPrintable(t));
        // Whole within the part of the section that the header shows.
        const QLabel* headerTime = part<QLabel>(w, "headerTime");
        QVERIFY2(headerTime->x() + headerTime->indent() + headerTime->fontMetrics().horizontalAdvance(t) <
                     clockHeader()->width(),
                 qPrintable(t));
    }

    void music() {
        QVERIFY(musicAction()->isChecked());
        musicAction()->trigger();
        QVERIFY(!musicAction()->isChecked());
        QVERIFY(!sceneOf(w)->musicPlaying());
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!sceneOf(w)->musicPlaying());
        w->setMusic(true);
        QVERIFY(sceneOf(w)->musicPlaying());
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!sceneOf(w)->musicPlaying());
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(sceneOf(w)->musicPlaying());
        QVERIFY(answerBox()->hasFocus());
    }

    // Every return to the classroom starts the tune from its beginning on a player of its own:
    // one player stopped and started again falls silent on some sound servers. Nothing here
    // needs a sound device: what is checked is which player exists and what it was given.
    void musicStartsAfreshOnEveryReturn() {
        QVERIFY(musicAction()->isChecked());
        QPointer<QSoundEffect> last;
        auto returnToClassroom = [&] {
            emit qApp->applicationStateChanged(Qt::ApplicationActive);
            QSoundEffect* now = sceneOf(w)->musicPlayer();
            QVERIFY(now);
            QVERIFY2(last.isNull(), "the previous player is gone");
            QCOMPARE(now->source(), QUrl::fromLocalFile(appDir() + "Resource/Music/CJBG.wav"));
            QCOMPARE(now->loopCount(), int(QSoundEffect::Infinite));
            last = now;
        };
        for (int i = 0; i < 6; ++i) {
            returnToClassroom();
            emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            QVERIFY(!sceneOf(w)->musicPlayer());
            QVERIFY(last.isNull());
        }
        // Coming back twice without leaving, or switching the sound on while it plays, also
        // starts afresh.
        returnToClassroom();
        returnToClassroom();
        w->setMusic(false);
        QVERIFY(!musicAction()->isChecked());
        QVERIFY(!sceneOf(w)->musicPlayer() && last.isNull());
        w->setMusic(true);
        QVERIFY(sceneOf(w)->musicPlayer());
        // With the sound option off nothing plays on a return.
        w->setMusic(false);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!sceneOf(w)->musicPlayer());
        w->setMusic(true);
        QVERIFY(musicAction()->isChecked());
    }

    // --- the bee and the book ------------------------------------------------------------------------

    void beeStaysInRange() {
        WindowOwner freshWindows;
        freshWindows.build();
        Classroom* fresh = &freshWindows.classroom();
        QCOMPARE(sceneOf(fresh)->beePosition(), QPoint(0, 0));  // a new classroom's bee starts at the top
        QCOMPARE(sceneOf(fresh)->beeFrame(), 1);
        sceneOf(fresh)->moveBee();
        QCOMPARE(sceneOf(fresh)->beePosition().y(), 1);  // from the top the first move is always down
        sceneOf(fresh)->moveBee();
        QCOMPARE(sceneOf(fresh)->beePosition().y(), 1);  // the second wing position does not move
        QSet<int> seen;
        for (int i = 0; i < 20000; ++i) {
            sceneOf(fresh)->moveBee();
            QVERIFY(sceneOf(fresh)->beePosition().y() >= 0 && sceneOf(fresh)->beePosition().y() <= 40);
            QCOMPARE(sceneOf(fresh)->beePosition().x(), 0);
            seen << sceneOf(fresh)->beePosition().y();
        }
        QVERIFY(seen.contains(0) && seen.contains(40));
    }

    void beeIsMaskedOntoBackground() {
        QTemporaryDir dir;
        const QString img = dir.path() + "/Resource/Image/";
        QDir().mkpath(img);
        QImage back(257, 305, QImage::Format_RGB32);
        back.fill(QColor(0, 0, 200));
        QImage pic(20, 20, QImage::Format_ARGB32);
        pic.fill(Qt::transparent);
        for (int y = 5; y < 15; ++y)
            for (int x = 5; x < 15; ++x) pic.setPixel(x, y, qRgb(250, 200, 0));
        QVERIFY(back.save(img + "BeeBG.Bmp"));
        QVERIFY(pic.save(img + "Bee1.png") && pic.save(img + "Bee2.png"));
        const std::unique_ptr<WindowOwner> windows = windowsFrom(dir.path() + "/");
        Classroom* room = &windows->classroom();
        QCOMPARE(sceneOf(room)->beeSize(), QSize(20, 20));
        sceneOf(room)->moveBee();
        const int y = sceneOf(room)->beePosition().y();
        QCOMPARE(QColor(sceneOf(room)->beeCanvas().pixel(10, y + 10)), QColor(250, 200, 0));  // the bee
        QCOMPARE(QColor(sceneOf(room)->beeCanvas().pixel(2, y + 2)), QColor(0, 0, 200));     // around it
        QCOMPARE(QColor(sceneOf(room)->beeCanvas().pixel(100, 200)), QColor(0, 0, 200));
        // A repaint shows the last frame and moves nothing.
        const int frame = sceneOf(room)->beeFrame();
        const QImage shown = part<QWidget>(room, "beeArea")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, sceneOf(room)->beeCanvas().copy(0, 0, 257, 305));
        QCOMPARE(sceneOf(room)->beePosition().y(), y);
        QCOMPARE(sceneOf(room)->beeFrame(), frame);
    }

    // Each move repaints only the bee's old and new places, yet after any number of moves the
    // window shows what a full repaint shows: the backdrop with one bee on it.
    void beeMovesLikeAFullRepaint() {
        QVERIFY(!sceneOf(w)->beePicture(1).isNull() && !sceneOf(w)->beeBackdrop().isNull());
        QSet<int> heights;
        for (int i = 0; i < 240; ++i) {
            sceneOf(w)->moveBee();
            QEvent paintNow(QEvent::UpdateRequest);  // the window paints what the move changed
            QCoreApplication::sendEvent(w, &paintNow);
            heights << sceneOf(w)->beePosition().y();
        }
        QVERIFY(heights.size() > 3);
        // The frame last drawn, put on a fresh copy of the backdrop.
        const int wings = sceneOf(w)->beeFrame() == 2 ? 1 : 2;  // the tick before drew the first frame
        QImage fresh = sceneOf(w)->beeBackdrop().copy();
        {
            QPainter p(&fresh);
            p.drawImage(sceneOf(w)->beePosition(), sceneOf(w)->beePicture(wings));
        }
        QVERIFY(fresh != sceneOf(w)->beeBackdrop());
        QCOMPARE(sceneOf(w)->beeCanvas(), fresh);
        // What the window holds after the partial repaints against a repaint of everything.
        const QWidget* beeArea = part<QWidget>(w, "beeArea");
        const QRect area(beeArea->mapTo(w, QPoint(0, 0)), beeArea->size());
        const QImage onScreen =
            w->screen()->grabWindow(w->winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage full = w->grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), area.size());
        QCOMPARE(onScreen, full);
    }

    // Nobody sees the bee or the book of a hidden or minimised classroom: they rest until it is
    // back.
    void animationsRestWhileHidden() {
        WindowOwner freshWindows;
        freshWindows.build();
        Classroom* fresh = &freshWindows.classroom();
        const QTimer* beeTimer = part<QTimer>(fresh, "beeTimer");
        const QTimer* bookTimer = part<QTimer>(fresh, "bookTimer");
        auto running = [&] { return beeTimer->isActive() && bookTimer->isActive(); };
        auto resting = [&] { return !beeTimer->isActive() && !bookTimer->isActive(); };
        QVERIFY(resting());  // not shown yet
        fresh->show();
        QVERIFY(running());
        fresh->hide();
        QVERIFY(resting());
        fresh->show();
        QVERIFY(running());
        fresh->showMinimized();
        QVERIFY(fresh->isMinimized());
        QVERIFY(resting());
        fresh->showNormal();
        QVERIFY(running());
        QCOMPARE(beeTimer->interval(), 100);
        QCOMPARE(bookTimer->interval(), 200);
        fresh->hide();
    }

    // The tool band lies over the top rows of the bee's area; the bee pictures leave those rows
    // empty, so its wings are never hidden, even at the top of its flight.
    void beeClearOfToolBand() {
        const QRect toolBand = part<QFrame>(w, "toolBand")->geometry();
        const QRect beeArea = part<QWidget>(w, "beeArea")->geometry();
        const int covered = toolBand.bottom() - beeArea.y() + 1;
        QVERIFY(covered > 0);
        QVERIFY(toolBand.intersects(beeArea));
        for (const QImage* frame : {&sceneOf(w)->beePicture(1), &sceneOf(w)->beePicture(2)}) {
            QVERIFY(!frame->isNull());
            for (int y = 0; y < covered; ++y)
                for (int x = 0; x < frame->width(); ++x)
                    QVERIFY2(qAlpha(frame->pixel(x, y)) == 0, qPrintable(QStringLiteral("bee at %1,%2").arg(x).arg(y)));
        }
    }

    // The turning book shows no square of its own on the answer panel: the pictures' backdrop is
    // the panel's colour, in every frame.
    void bookOnAnswerPanel() {
        const QRect book = part<QWidget>(w, "bookArea")->geometry();  // in the panel
        // Every frame in turn; five turns bring the book back to the frame it showed.
        for (int turn = 0; turn < 5; ++turn) {
            const int n = sceneOf(w)->bookFrame();
            QVERIFY(!sceneOf(w)->bookPage(n).isNull());
            const QImage panel = part<QFrame>(w, "answerPanel")->grab().toImage();
            const QRgb around = panel.pixel(book.left() - 3, book.top() + 1);
            for (const QPoint& p : {book.topLeft(), book.topRight(), QPoint(book.center().x(), book.top()),
                                    QPoint(book.left(), book.center().y())})
                QVERIFY2(panel.pixel(p) == around, qPrintable(QStringLiteral("frame %1 at %2,%3: %4 against %5")
                                                                 .arg(n)
                                                                 .arg(p.x())
                                                                 .arg(p.y())
                                                                 .arg(QColor(panel.pixel(p)).name(), QColor(around).name())));
            sceneOf(w)->turnBookPage();
        }
    }

    void bookFrames() {
        QTemporaryDir dir;
        const QString img = dir.path() + "/Resource/Image/";
        QDir().mkpath(img);
        for (int n = 1; n <= 5; ++n) {
            QImage page(40, 40, QImage::Format_RGB32);
            page.fill(QColor(n * 40, 0, 0));
            QVERIFY(page.save(img + QStringLiteral("book0%1.Bmp").arg(n)));
        }
        const std::unique_ptr<WindowOwner> windows = windowsFrom(dir.path() + "/");
        Classroom* room = &windows->classroom();
        QCOMPARE(sceneOf(room)->bookFrame(), 1);
        QList<int> order;
        for (int i = 0; i < 7; ++i) {
            sceneOf(room)->turnBookPage();
            order << sceneOf(room)->bookFrame();
        }
        QCOMPARE(order, (QList<int>{2, 3, 4, 5, 1, 2, 3}));
        // A repaint shows the frame the next tick will draw, without advancing.
        const QImage shown = part<QWidget>(room, "bookArea")->grab().toImage();
        QCOMPARE(QColor(shown.pixel(16, 16)), QColor(3 * 40, 0, 0));
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(sceneOf(room)->bookFrame(), 3);
    }

};

QTEST_MAIN(SceneTest)
#include "test_scene.moc"
