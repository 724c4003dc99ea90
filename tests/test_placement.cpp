// SPDX-License-Identifier: GPL-3.0-or-later
// Where the classroom's other windows open: at their offset from the classroom wherever it stands,
// inside the screen, with the classroom as their transient parent.
#include "support/ClassroomFixture.h"

#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/Placement.h"
#include "windows/RecordWindow.h"
#include "windows/ShapeChart.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<void()>)

class TestPlacement : public QObject, ClassroomFixture {
    Q_OBJECT
    Classroom* room = nullptr;

    QRect available() const { return room->screen()->availableGeometry(); }

    // The frame a window opened by `open` stands in, and whether the classroom is its parent or
    // transient parent. Modal windows are caught as the prompter shows them; the others are
    // looked for among the windows shown.
    struct Opened {
        QString title;
        QRect frame;
        bool tiedToClassroom = false;
    };
    Opened openWith(const std::function<void()>& open, QWidget* modeless = nullptr) {
        Opened o;
        auto catchIt = [&](QWidget* d) {
            d->show();
            if (!QTest::qWaitForWindowExposed(d)) return;
            o.title = d->windowTitle();
            o.frame = d->frameGeometry();
            // The window manager hears of a transient parent only for these kinds of window (X11's
            // WM_TRANSIENT_FOR): a plain window's stays inside the toolkit, and the manager puts
            // it under the classroom as soon as the classroom is activated.
            const Qt::WindowType kind = d->windowType();
            const bool toldTransient = kind == Qt::Dialog || kind == Qt::Sheet || kind == Qt::Tool || kind == Qt::Drawer;
            const bool tied = d->parentWidget() == room ||
                              (d->windowHandle() && d->windowHandle()->transientParent() == room->windowHandle());
            o.tiedToClassroom = (tied && toldTransient) || d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        };
        sp->p.onExec = [&](QDialog* d) {
            catchIt(d);
            d->hide();
            return 0;
        };
        open();
        if (modeless) {
            catchIt(modeless);
            modeless->close();
        }
        sp->p.onExec = nullptr;
        return o;
    }

    QAction* action(const char* name) { return part<QAction>(room, name); }

private slots:
    void initTestCase() {
        buildClassroom();
        room = classroom;
        QVERIFY(showClassroom(false));
    }

    void cleanupTestCase() { tearDownClassroom(); }

    void placement_data() {
        QTest::addColumn<QPoint>("designOffset");  // (-1, -1): centred on the classroom
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("modeless");
        const QPoint centred(-1, -1);
        auto trigger = [this](const char* name) { return std::function<void()>([this, name] { action(name)->trigger(); }); };
        auto click = [this](const char* name) { return std::function<void()>([this, name] { part<QPushButton>(room, name)->click(); }); };
        QTest::newRow("record") << kRecordWindowOffset << QStringLiteral("錯字記錄") << trigger("viewRecordAction") << QString();
        QTest::newRow("hint") << kHintWindowOffset << QStringLiteral("答案提示") << trigger("hintAction") << QStringLiteral("hint");
        QTest::newRow("shape chart") << centred << QString() << trigger("shapeChartAction") << QStringLiteral("chart");
        QTest::newRow("about") << centred << QString() << trigger("aboutAction") << QString();
        QTest::newRow("manual") << centred << QString() << trigger("manualAction") << QString();
        QTest::newRow("flow chart") << centred << QString() << trigger("flowChartAction") << QString();
        QTest::newRow("article") << centred << QStringLiteral("文章練習") << click("articleButton") << QString();
        QTest::newRow("shape quiz") << centred << QString() << click("shapeQuizButton") << QString();
    }

    // With the classroom in two far-apart places, each window opens at the same offset from it.
    void placement() {
        QFETCH(QPoint, designOffset);
        QFETCH(QString, title);
        QFETCH(std::function<void()>, open);
        QFETCH(QString, modeless);
        const QRect screen = available();
        const QSize roomSize = room->frameGeometry().size();
        QVERIFY(roomSize.width() < screen.width() && roomSize.height() < screen.height());
        const QPoint places[] = {screen.topLeft(), screen.bottomRight() + QPoint(1, 1) - QPoint(roomSize.width(), roomSize.height())};
        QList<QPoint> offsets;
        for (const QPoint& place : places) {
            room->move(place);
            QTRY_COMPARE(room->frameGeometry().topLeft(), place);
            QWidget* shown = modeless == QLatin1String("hint") ? static_cast<QWidget*>(&owner->hintWindow())
                             : modeless == QLatin1String("chart") ? static_cast<QWidget*>(&owner->shapeChart())
                                                                  : nullptr;
            const Opened o = openWith(open, shown);
            QVERIFY2(o.frame.isValid(), "the window did not open");
            if (!title.isEmpty()) QCOMPARE(o.title, title);
            QVERIFY2(screen.contains(o.frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(o.frame.x()).arg(o.frame.y()).arg(o.frame.width()).arg(o.frame.height())));
            QVERIFY(o.tiedToClassroom);
            const QPoint offset = o.frame.topLeft() - place;
            if (designOffset != QPoint(-1, -1)) {
                QCOMPARE(offset, designOffset);
            } else {
                const QPoint centre = place + QPoint(roomSize.width() / 2, roomSize.height() / 2);
                QVERIFY(qAbs(o.frame.center().x() - centre.x()) <= 1 && qAbs(o.frame.center().y() - centre.y()) <= 1);
            }
            offsets << offset;
        }
        QCOMPARE(offsets[0], offsets[1]);
    }

    // Where the offset would leave the screen, the window is moved just inside it.
    void keptOnTheScreen_data() {
        QTest::addColumn<QRect>("classroom");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QRect room(0, 0, 640, 480);
        QTest::newRow("inside") << room.translated(100, 50) << QPoint(198, 68) << QSize(280, 329) << QPoint(298, 118);
        QTest::newRow("past the right and bottom") << room.translated(1500, 700) << QPoint(198, 68) << QSize(280, 329)
                                                   << QPoint(1920 - 280, 1050 - 329);
        QTest::newRow("classroom half off the top left") << room.translated(-300, -100) << QPoint(10, 74) << QSize(263, 83)
                                                         << QPoint(0, 30);
        QTest::newRow("larger than the screen keeps its title bar") << room << QPoint(0, 0) << QSize(3000, 2000) << QPoint(0, 30);
    }

    // 查碼 opens right of the classroom, or over its right side clear of the speech bubble,
    // narrowed when it must be: the screens the classroom was tried on.
    void lookupBesideTheClassroom_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QSize lookup(440, 570);
        // the classroom centred, 650 × 520 with its frame; the bubble ends 452 from its left
        QTest::newRow("1920 × 1080: beside it") << QRect(0, 0, 1920, 1080) << QRect(634 + 650, 279, 440, 570);
        QTest::newRow("1280 × 800: over its right side, clear of the bubble") << QRect(0, 0, 1280, 800)
                                                                            << QRect(1280 - 440, 139, 440, 570);
        QTest::newRow("1024 × 768: narrowed to stay clear of the bubble") << QRect(0, 0, 1024, 768)
                                                                          << QRect(186 + 452, 123, 1024 - 186 - 452, 570);
        QTest::newRow("800 × 600: its least width at the screen's edge") << QRect(0, 0, 800, 600)
                                                                         << QRect(800 - 360, 39, 360, 570);
    }
    void lookupBesideTheClassroom() {
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        const QRect classroom(QRect(0, 0, 650, 520).translated(screen.center() - QPoint(325, 260)));
        const QRect placed = placeBeside(classroom, 452, QSize(440, 570), 360, screen);
        QCOMPARE(placed, expected);
        QVERIFY(placed.left() >= classroom.left() + 452 || placed.width() == 360);
    }

    void keptOnTheScreen() {
        QFETCH(QRect, classroom);
        QFETCH(QPoint, offset);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        const QRect screen(0, 30, 1920, 1020);  // a panel across the top
        QCOMPARE(placeAtOffset(classroom, offset, size, screen), expected);
    }
};


QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
