// SPDX-License-Identifier: GPL-3.0-or-later
// The reference windows: flow chart, manual, shape chart and About.
#include "support/TestSupport.h"

#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/BoundedFile.h"
#include "windows/AboutBox.h"
#include "windows/Classroom.h"
#include "windows/FlowChart.h"
#include "windows/HelpWindow.h"
#include "windows/Manual.h"
#include "windows/OnDemand.h"
#include "windows/Pictures.h"
#include "windows/ShapeChart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Saves a picture of the window when QUARB_GRAB_DIR is set, for looking at by eye.
void grabFor(QWidget* w, const QString& name) {
    // An unset variable reads as an empty array, so an ordinary run writes nothing. Otherwise the
    // window is rendered off screen and stored under the given name, for instance flow_車.png for
    // the example of 車.
    const QByteArray dir = qgetenv("QUARB_GRAB_DIR");
    if (dir.isEmpty()) return;
    w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
}

// The flow chart's label numbered i, and its example button numbered k.
QLabel* mark(const FlowChart* f, int i) { return part<QLabel>(f, qPrintable(QStringLiteral("mark%1").arg(i))); }
// The number becomes part of the object name: k = 3 looks up "exampleButton3". The object names in
// the window and the numbers in the tests must therefore stay in step.
QPushButton* exampleButton(const FlowChart* f, int k) {
    return part<QPushButton>(f, qPrintable(QStringLiteral("exampleButton%1").arg(k)));
}

// Labels are numbered 2 to 14, so a label added beyond 14 needs a wider range here. isVisibleTo()
// asks whether a label would show if the chart itself were shown, so the answer does not depend on
// the chart being on screen at that moment.
QSet<int> visibleLabels(FlowChart* f) {
    QSet<int> s;
    for (int i = 2; i <= 14; ++i)
        if (mark(f, i)->isVisibleTo(f)) s.insert(i);
    return s;
}

// Five recognisable frames (frame n is filled with grey level 40 n) in a folder of their own.
void writeFrames(const QString& root, QList<int> which) {
    // The caller chooses which frames exist, so a gap can be made on purpose: {1, 2, 4, 5} leaves
    // out book03.Bmp. A QVERIFY that fails in here returns from this function only; the failure is
    // recorded, but the calling test runs on.
    QDir().mkpath(root + "/Resource/Image");
    for (int n : which) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(QColor(40 * n, 40 * n, 40 * n));
        QVERIFY(img.save(root + QStringLiteral("/Resource/Image/book0%1.Bmp").arg(n), "BMP"));
    }
}

// grab() makes the book area paint itself, so this reads the frame that is due now, not the one
// the last tick drew. Frame 3 is filled with grey 120, and 120 / 40 gives 3. The pixel must lie
// inside the picture but away from anything drawn over it.
int frameOnScreen(AboutBox* a) {
    // Frames are grey; anything else is the panel's yellow showing through (0).
    const QRgb px = part<QWidget>(a, "bookArea")->grab().toImage().pixel(5, 5);
    return qRed(px) == qBlue(px) ? qRed(px) / 40 : 0;
}

// A file that cannot be opened gives an empty string, which looks the same as an empty file.
// Callers have to check for that before they search the text.
QString helpText() {
    QFile f(appDir() + "QUARB16.html");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
// No window of type W is left open or alive.
template <class W>
bool noneOpen() {
    // topLevelWidgets() lists hidden windows as well, so a window that was closed but not freed is
    // still found. The cast tells types apart by their meta-object, so W needs Q_OBJECT.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<W*>(top)) return false;
    return true;
}

}  // namespace

// The tests share one help viewer, so its help file, topic, place and visibility carry over from
// one test to the next. A test that depends on any of these sets it first, and one that points the
// viewer at another file puts the usual one back. The application folder is shared in the same
// way: tests that change it with setAppDir() restore the saved value.
class TestReference : public QObject {
    Q_OBJECT
    std::unique_ptr<HelpWindow> help;

private slots:
    void initTestCase() {
        initTestEnvironment();
        help = std::make_unique<HelpWindow>(appDir() + "QUARB16.html");
    }
    // Frees whichever viewer is held at the end, since helpOpensBesideTheManual() replaces the one
    // made in initTestCase().
    void cleanupTestCase() { help.reset(); }

    // ---- flow chart ----
    void flowOpensClean() {
        // The prompter records message boxes instead of leaving them to wait for an answer. Its
        // empty list at the end of the checks shows that the chart opened without a complaint.
        ScopedPrompter sp;
        FlowChart f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(visibleLabels(&f).isEmpty());
        QVERIFY(part<QLabel>(&f, "exampleCaption")->isVisible());
        QCOMPARE(part<QLabel>(&f, "exampleCaption")->text(), QStringLiteral("字例"));
        // QCOMPARE wants both sides to have the same type, hence the cast from QPushButton* to
        // QWidget*.
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(exampleButton(&f, 3)));
        QCOMPARE(exampleButton(&f, 3)->text(), QStringLiteral("取"));
        QVERIFY(!part<QLabel>(&f, "chart")->pixmap().isNull());
        QCOMPARE(part<QLabel>(&f, "chart")->pixmap().size(), QSize(570, 428));
        QVERIFY(sp.p.shown.isEmpty());
        // Tab runs 取 ... 慚, 車, 鳥, 確定.
        const QStringList order = {"exampleButton4", "exampleButton5", "exampleButton6", "exampleButton7", "exampleButton8", "exampleButton9",
                                   "exampleButton10", "exampleButton1", "exampleButton2", "okButton"};
        // The tab order is read from the focus chain, not by sending key presses. The chain also
        // holds widgets that take no focus, such as labels, and these have to be stepped over as
        // the Tab key would do. It is a ring, so the walk may start at 取 and still reach 車 and 鳥
        // after 慚.
        QWidget* w = exampleButton(&f, 3);
        for (const QString& name : order) {
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
            QCOMPARE(w->objectName(), name);
        }
    }

    // The labels column lists only the marks that repeat the character. Mark 14 holds the code and
    // belongs to every example, so flowExample() adds it: for 取 the row says {5, 6, 8} and the
    // chart must show {5, 6, 8, 14}. Rows with mark 2 are the single-unit characters, those with
    // mark 5 the compound ones.
    void flowExample_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QList<int>>("labels");
        QTest::addColumn<QString>("code");
        QTest::newRow("車") << 1 << "車" << QList<int>{2, 3} << "十田十";
        QTest::newRow("鳥") << 2 << "鳥" << QList<int>{2, 4} << "竹日卜火";
        QTest::newRow("取") << 3 << "取" << QList<int>{5, 6, 8} << "尸十水";
        QTest::newRow("泯") << 4 << "泯" << QList<int>{5, 7, 8} << "水口女心";
        QTest::newRow("語") << 5 << "語" << QList<int>{5, 6, 9, 11, 12} << "卜口一一口";
        QTest::newRow("頡") << 6 << "頡" << QList<int>{5, 6, 9, 10} << "土口一月金";
        QTest::newRow("緹") << 7 << "緹" << QList<int>{5, 6, 9, 11, 13} << "女火日一人";
        QTest::newRow("漲") << 8 << "漲" << QList<int>{5, 7, 9, 11, 13} << "水弓尸女";
        QTest::newRow("搗") << 9 << "搗" << QList<int>{5, 7, 9, 10} << "手竹日山";
        QTest::newRow("慚") << 10 << "慚" << QList<int>{5, 7, 9, 11, 12} << "心十十中";
    }
    void flowExample() {
        QFETCH(int, button);
        QFETCH(QString, character);
        QFETCH(QList<int>, labels);
        QFETCH(QString, code);
        ScopedPrompter sp;
        FlowChart f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(exampleButton(&f, button)->text(), character);
        // Clicked twice: the overlay is the same after the second click.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(exampleButton(&f, button), Qt::LeftButton);
            QSet<int> want(labels.begin(), labels.end());
            want.insert(14);
            // The sets must be equal, so a label left on by mistake fails the test just as a
            // missing one does.
            QCOMPARE(visibleLabels(&f), want);
            for (int i : labels) QCOMPARE(mark(&f, i)->text(), character);
            QCOMPARE(mark(&f, 14)->text(), code);
            QVERIFY(part<QLabel>(&f, "exampleCaption")->isVisible());
            // A character is either single-unit or compound, never both.
            QVERIFY(!(mark(&f, 2)->isVisible() && mark(&f, 5)->isVisible()));
            // Each shown label lies on the chart and is not cut off by the window's edge.
            for (int i : want) {
                QVERIFY(part<QLabel>(&f, "chart")->geometry().contains(mark(&f, i)->geometry()));
                // Lying within the chart does not prove that the text can be read, because a label
                // can be narrower than its caption. horizontalAdvance() gives the width the text
                // needs in the label's own font.
                QVERIFY(mark(&f, i)->width() >= mark(&f, i)->fontMetrics().horizontalAdvance(mark(&f, i)->text()));
            }
        }
        grabFor(&f, "flow_" + character);
    }

    // Example 1 and example 10 have only mark 14 in common, so marks 2 and 3 would stay lit if the
    // second example were laid over the first without clearing it.
    void flowSecondExampleReplacesFirst() {
        ScopedPrompter sp;
        FlowChart f;
        f.show();
        f.showExample1();
        QCOMPARE(visibleLabels(&f), (QSet<int>{2, 3, 14}));
        f.showExample10();
        QCOMPARE(visibleLabels(&f), (QSet<int>{5, 7, 9, 11, 12, 14}));
        for (int i : {5, 7, 9, 11, 12}) QCOMPARE(mark(&f, i)->text(), QStringLiteral("慚"));
        QCOMPARE(mark(&f, 14)->text(), QStringLiteral("心十十中"));
        QVERIFY(!mark(&f, 2)->isVisible());
        QVERIFY(!mark(&f, 3)->isVisible());
        // clearExample leaves the captions as they were.
        f.clearExample();
        // Clearing hides the labels but keeps their text, so visibility is what tells whether an
        // example is shown. A caption alone says nothing about that.
        QVERIFY(visibleLabels(&f).isEmpty());
        QCOMPARE(mark(&f, 14)->text(), QStringLiteral("心十十中"));
    }

    // ---- manual ----
    void manualButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("topic");
        QTest::newRow("1") << "introButton" << "軟體簡介" << anchorOf(HelpTopic::Introduction);
        QTest::newRow("3") << "usageButton" << "使用簡介" << anchorOf(HelpTopic::Usage);
        QTest::newRow("9") << "adviceButton" << "使用建議" << anchorOf(HelpTopic::Advice);
        QTest::newRow("2") << "courseGuideButton" << "課程指引" << anchorOf(HelpTopic::CourseGuide);
        QTest::newRow("6") << "menusButton" << "選單功能" << anchorOf(HelpTopic::Menus);
        QTest::newRow("7") << "exerciseBarButton" << "練習按鈕" << anchorOf(HelpTopic::ExerciseBar);
        QTest::newRow("8") << "toolbarButton" << "工具棒" << anchorOf(HelpTopic::Toolbar);
    }
    void manualButton() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, topic);
        ScopedPrompter sp;
        help->setHelpFile(appDir() + "QUARB16.html");
        // The viewer is shared and may be open from an earlier test. Hiding it first means that
        // finding it visible after the click proves that the click opened it.
        help->hide();
        // The manual frees itself on closing, as manualReturnCloses() checks. A QPointer turns
        // null when that happens, so the check for an open manual never touches a freed window,
        // and the delete at the end does nothing if the window has already gone.
        QPointer<Manual> m = new Manual(nullptr, *help);
        m->show();
        auto* b = m->findChild<QToolButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), caption);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(help->currentTopic(), topic);
        QVERIFY(help->isVisible());
        QVERIFY(sp.p.shown.isEmpty());  // no "topic missing" box
        QVERIFY(m && m->isVisible());   // the manual stays open
        // Modal to the classroom only: the help viewer, a window of its own, takes input.
        QCOMPARE(m->windowModality(), Qt::WindowModal);
        QVERIFY(help->parentWidget() == nullptr);
        if (button == "introButton") grabFor(m, "manual");
        delete m;
    }

    void manualButtonsSitOnTheirBars() {
        Manual m(nullptr, *help);
        QToolBar* const leftBar = part<QToolBar>(&m, "leftBar");
        QToolBar* const rightBar = part<QToolBar>(&m, "rightBar");
        // The left bar covers x = 128 to 198 and the right bar starts at 200, which leaves one
        // pixel between them. Both have the same top and height so that the two columns line up.
        QCOMPARE(leftBar->geometry(), QRect(128, 72, 71, 111));
        QCOMPARE(rightBar->geometry(), QRect(200, 72, 71, 111));
        auto buttons = [&](std::initializer_list<const char*> names) {
            QList<QToolButton*> found;
            for (const char* name : names) found << part<QToolButton>(&m, name);
            return found;
        };
        const QList<QToolButton*> left = buttons({"introButton", "usageButton", "adviceButton", "courseGuideButton"});
        const QList<QToolButton*> right = buttons({"menusButton", "exerciseBarButton", "toolbarButton", "returnButton"});
        // A toolbar's layout puts its buttons in place when the window is shown, so their
        // positions and sizes are compared only after this.
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(left[i]->parentWidget(), static_cast<QWidget*>(leftBar));
            QCOMPARE(right[i]->parentWidget(), static_cast<QWidget*>(rightBar));
            if (i) {
                QVERIFY(left[i]->y() > left[i - 1]->y());
                QVERIFY(right[i]->y() > right[i - 1]->y());
            }
            // Four buttons of height 27 take 108 of the bar's 111 pixels. A taller button would no
            // longer leave room for the fourth one.
            QCOMPARE(left[i]->size(), QSize(71, 27));
        }
    }

    void manualReturnCloses() {
        ScopedPrompter sp;
        help->setHelpFile(appDir() + "QUARB16.html");
        help->hide();
        const QString before = help->currentTopic();
        QPointer<Manual> m = new Manual(nullptr, *help);
        m->show();
        QTest::mouseClick(part<QToolButton>(m, "returnButton"), Qt::LeftButton);
        // The window may be hidden and waiting to be freed, or already gone, and both count as
        // closed. The null test must come first, because m cannot be followed once the window is
        // freed.
        QVERIFY(!m || !m->isVisible());
        QTRY_VERIFY(m.isNull());  // freed on closing
        QVERIFY(!help->isVisible());
        // The return button sits on the same bar as the topic buttons, so this makes sure that it
        // only closes the manual and opens no topic on the way.
        QCOMPARE(help->currentTopic(), before);
        // A topic asked for directly opens as its button does; the manual stays open.
        Manual other(nullptr, *help);
        other.show();
        other.openTopic(HelpTopic::Menus);
        QVERIFY(other.isVisible());
        QCOMPARE(help->currentTopic(), anchorOf(HelpTopic::Menus));
    }

    // ---- help file ----
    void helpHasEveryTopic_data() {
        QTest::addColumn<QString>("topic");
        // Every topic the program opens by itself.
        for (const HelpTopic t : kHelpTopics) QTest::newRow(qPrintable(anchorOf(t))) << anchorOf(t);
    }
    void helpHasEveryTopic() {
        QFETCH(QString, topic);
        const QString html = helpText();
        QVERIFY(!html.isEmpty());
        // The pattern allows any run of blanks, even a line break, between the tag and its name.
        // Exactly one match is wanted: with none the topic cannot be reached, and with two the
        // name would no longer point to one place.
        const QRegularExpression anchor(QStringLiteral("<a\\s+name=\"%1\"").arg(topic));
        QCOMPARE(html.count(anchor), 1);
        // The contents page links to every other topic.
        if (topic != anchorOf(HelpTopic::Contents)) QVERIFY(html.contains(QStringLiteral("href=\"#%1\"").arg(topic)));
        ScopedPrompter sp;
        help->setHelpFile(appDir() + "QUARB16.html");
        QVERIFY(help->showTopic(topic));
        QVERIFY(sp.p.shown.isEmpty());
        QCOMPARE(help->currentTopic(), topic);
        // The topic's heading is visible in the viewer (a real section, not an empty anchor).
        QVERIFY(!part<QTextBrowser>(help.get(), "helpBrowser")->toPlainText().trimmed().isEmpty());
        if (topic == anchorOf(HelpTopic::Notes)) grabFor(help.get(), "help_menuitem3");
    }

    // Where the viewer opens beside a window, on screens of several sizes: to the right, else to
    // the left, else narrowed into the wider side, else narrow against the screen's edge.
    void helpPlacedBeside_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("beside");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("clear");  // the window is wholly in sight
        // The expected places leave a gap of 8 pixels beside the window and start level with its
        // top where there is room below. On the wide screen the window ends at 742 + 434 = 1176,
        // so the viewer starts at 1184.
        const QRect fullHd(0, 0, 1920, 1080), sxga(0, 0, 1280, 1024), xga(0, 0, 1024, 768), svga(0, 0, 800, 600);
        // The manual (with its frame) centred on each screen.
        QTest::newRow("wide screen: right") << fullHd << QRect(742, 378, 434, 323) << QRect(1184, 378, 640, 520) << true;
        // On the right only 1920 - 1900 = 20 pixels are free, so the viewer goes to the left at
        // full width: 1400 - 8 - 640 = 752.
        QTest::newRow("window at the right edge: left") << fullHd << QRect(1400, 100, 500, 400)
                                                        << QRect(752, 100, 640, 520) << true;
        // Neither side has room for 640. After the gap the right side offers 1280 - 864 = 416 and
        // the left side 422 - 8 = 414, so the right one wins by two pixels.
        QTest::newRow("1280 wide: narrowed to the right") << sxga << QRect(422, 350, 434, 323)
                                                          << QRect(864, 350, 416, 520) << true;
        QTest::newRow("narrowed to the left") << sxga << QRect(500, 351, 700, 323) << QRect(0, 351, 492, 520) << true;
        // After the gap the sides offer 288 on the right and 286 on the left, both too narrow. The
        // viewer becomes 340 wide against the right edge, at 1024 - 340 = 684, and covers the last
        // 44 pixels of the window.
        QTest::newRow("1024 wide: narrow at the right edge") << xga << QRect(294, 222, 434, 323)
                                                             << QRect(684, 222, 340, 520) << false;
        QTest::newRow("800 wide: narrow at the right edge") << svga << QRect(182, 138, 434, 323)
                                                            << QRect(460, 80, 340, 520) << false;
        // Level with the window the viewer would end at 900 + 520 = 1420, below the screen. It
        // moves up until it just fits: 1080 - 520 = 560.
        QTest::newRow("low on the screen: moved up") << fullHd << QRect(100, 900, 400, 150)
                                                     << QRect(508, 560, 640, 520) << true;
        // The screen starts at x = 1920, so a placement worked out as if every screen began at 0
        // would fail here.
        QTest::newRow("second screen") << QRect(1920, 0, 1920, 1080) << QRect(2000, 50, 400, 300)
                                       << QRect(2408, 50, 640, 520) << true;
        // Nothing fits, so the viewer takes the whole screen and covers the window. The check on
        // how much of the window stays in sight is skipped for this row.
        QTest::newRow("screen narrower than the viewer") << QRect(0, 0, 300, 400) << QRect(0, 0, 300, 200)
                                                         << QRect(0, 0, 300, 400) << false;
    }
    void helpPlacedBeside() {
        QFETCH(QRect, screen);
        QFETCH(QRect, beside);
        QFETCH(QRect, expected);
        QFETCH(bool, clear);
        // The placement depends only on the three values passed in, so screens of many sizes can
        // be tried without having them.
        const QRect placed = HelpWindow::placeBeside(beside, QSize(640, 520), screen);
        QCOMPARE(placed, expected);
        QVERIFY(screen.contains(placed));
        // When the two overlap, less than half of the window's width may be covered. On the 1024
        // screen that is 44 of 434 pixels; on the 800 screen it is 616 - 460 = 156 of 434, still
        // below 217.
        QCOMPARE(!placed.intersects(beside), clear);
        // Where it must cover part of the window, it leaves the larger part in sight.
        if (!clear && screen.width() >= beside.width() + HelpWindow::kMinWidth)
            QVERIFY((placed & beside).width() < beside.width() / 2);
    }

    // Opened from the manual, the viewer leaves the manual's buttons in sight, so another topic
    // can be chosen; a viewer already open where it does not hide the manual stays put.
    void helpOpensBesideTheManual() {
        ScopedPrompter sp;
        help = std::make_unique<HelpWindow>(appDir() + "QUARB16.html");  // a viewer not yet placed
        auto* m = new Manual(nullptr, *help);
        const QRect screen = m->screen()->availableGeometry();
        m->move(screen.center() - m->rect().center());
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QTest::mouseClick(part<QToolButton>(m, "introButton"), Qt::LeftButton);
        QVERIFY(help->isVisible());
        // The frame geometry includes the title bar and borders, which can hide the manual's
        // buttons just as the viewer's contents can.
        const QRect viewer = help->frameGeometry();
        for (QToolBar* bar : {part<QToolBar>(m, "leftBar"), part<QToolBar>(m, "rightBar")}) {
            const QRect onScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
            QVERIFY2(!viewer.intersects(onScreen), qPrintable(QStringLiteral("%1 over %2,%3 %4x%5")
                                                                  .arg(bar->objectName())
                                                                  .arg(onScreen.x())
                                                                  .arg(onScreen.y())
                                                                  .arg(onScreen.width())
                                                                  .arg(onScreen.height())));
        }
        QVERIFY(screen.contains(viewer));
        // A shift of five pixels keeps the viewer clear of the manual's middle, so the next topic
        // must leave it exactly there. Placing it afresh would undo the learner's move.
        help->move(viewer.topLeft() + QPoint(5, 5));  // the learner moves it a little
        QTest::mouseClick(part<QToolButton>(m, "menusButton"), Qt::LeftButton);
        QCOMPARE(help->currentTopic(), anchorOf(HelpTopic::Menus));
        QCOMPARE(help->frameGeometry().topLeft(), viewer.topLeft() + QPoint(5, 5));
        // Over the manual's middle it is placed beside it again.
        help->move(m->frameGeometry().center() - help->rect().center());
        // The viewer may lie over this button now, but the simulated click is sent straight to the
        // button and still arrives.
        QTest::mouseClick(part<QToolButton>(m, "exerciseBarButton"), Qt::LeftButton);
        QVERIFY(!help->frameGeometry().contains(m->frameGeometry().center()));
        QVERIFY(sp.p.shown.isEmpty());
        delete m;
        help->hide();
    }

    // The window owner makes one viewer for the whole run, on first use, shows the classroom's
    // topics in it and frees it with the other windows.
    void helpViewerIsTheOwners() {
        ScopedPrompter sp;
        // Declared outside the inner block so that it outlives the window owner. When the block
        // ends the owner is destroyed, and the pointer must then have turned null.
        QPointer<HelpWindow> viewer;
        {
            WindowOwner windows;
            windows.build();
            viewer = &windows.helpWindow();
            QCOMPARE(viewer->helpFile(), appDir() + "QUARB16.html");
            part<QAction>(&windows.classroom(), "notesAction")->trigger();
            // The menu action has opened a topic by now, so the same address shows that it used
            // the viewer made earlier and did not build a second one.
            QCOMPARE(&windows.helpWindow(), viewer.data());
            QVERIFY(viewer->isVisible());
            QCOMPARE(viewer->currentTopic(), anchorOf(HelpTopic::Notes));
        }
        QVERIFY(viewer.isNull());
        QVERIFY(sp.p.shown.isEmpty());
    }

    // A help file that is not a regular file of sensible size is refused at once (a named pipe
    // would block for ever, a link to /dev/zero would eat memory) and reported as not found.
    void unusableHelpFileRefused_data() {
        QTest::addColumn<QString>("kind");
        for (const char* k : {"missing", "named pipe", "link to /dev/zero", "folder", "too large"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void unusableHelpFileRefused() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + "/QUARB16.html";
        // The kinds decide what is put at the path. For "missing" none of these branches runs, so
        // nothing is there at all.
        if (kind == "named pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "link to /dev/zero") QVERIFY(QFile::link("/dev/zero", path));
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
        if (kind == "too large") {
            // Starts from the real help file and stretches it to one byte over the limit. Its text
            // stays usable, so only the size can be the reason for refusing it.
            QVERIFY(QFile::copy(appDir() + "QUARB16.html", path));
            QFile f(path);
            QVERIFY(f.resize(kMaxDataFileBytes + 1));
        }
        ScopedPrompter sp;
        help->setHelpFile(path);
        help->hide();
        QVERIFY(!help->showTopic(HelpTopic::Menus));
        // Put back before the checks, because a check that fails leaves the function at once and
        // the later tests would inherit the unusable file.
        help->setHelpFile(appDir() + "QUARB16.html");
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].icon, Prompter::Icon::Error);
        QVERIFY2(sp.p.shown[0].text.startsWith(QStringLiteral("找不到說明檔：") + path), qPrintable(sp.p.shown[0].text));
        QVERIFY(!help->isVisible());
    }

    // ---- shape chart ----
    void chartHidesAndShowsAgain() {
        ScopedPrompter sp;
        auto* c = new ShapeChart;
        QVERIFY(!c->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(c->windowFlags() & Qt::WindowStaysOnTopHint));  // above the classroom only, as its transient
        QCOMPARE(c->size(), QSize(394, 403));
        QCOMPARE(part<QLabel>(c, "chart")->pixmap().size(), QSize(394, 403));
        // The chart is meant to be hidden and shown again as one object. The guard would turn null
        // if any way of closing it also freed it.
        QPointer<ShapeChart> guard = c;
        for (int round = 0; round < 2; ++round) {
            c->show();
            QVERIFY(QTest::qWaitForWindowExposed(c));
            if (round == 0) grabFor(c, "auxchart");
            QTest::mouseDClick(part<QLabel>(c, "chart"), Qt::LeftButton);
            QVERIFY(!c->isVisible());
            QCoreApplication::processEvents();
            QVERIFY(guard);
        }
        // The close box hides it the same way.
        c->show();
        c->close();
        QCoreApplication::processEvents();
        QVERIFY(guard && !c->isVisible());
        c->show();
        QVERIFY(c->isVisible());
        QVERIFY(sp.p.shown.isEmpty());
        delete c;
    }

    // ---- About ----
    void aboutFramesCycle() {
        QTemporaryDir dir;
        writeFrames(dir.path(), {1, 2, 3, 4, 5});
        const QString saved = appDir();
        // The slash at the end is needed because file names are appended directly to appDir(). The
        // frames are found through this folder while the box is being built, so the old folder can
        // be restored straight after, before the first frame is drawn.
        setAppDir(dir.path() + "/");
        ScopedPrompter sp;
        AboutBox a;
        setAppDir(saved);
        QVERIFY(sp.p.shown.isEmpty());
        QCOMPARE(part<QTimer>(&a, "bookTimer")->interval(), 200);
        QVERIFY(part<QTimer>(&a, "bookTimer")->isActive());
        // Stopped before events are handled again, so no tick of its own can move the box on from
        // frame 1.
        part<QTimer>(&a, "bookTimer")->stop();  // the test drives the ticks
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QCOMPARE(a.currentFrame(), 1);
        const QList<int> expect = {1, 2, 3, 4, 5, 1, 2};
        for (int want : expect) {
            // A tick draws the current frame and then makes the next one current. After 2 is
            // drawn, 2 % 5 + 1 makes 3 current; after 5 is drawn, 5 % 5 + 1 goes back to 1.
            a.turnBookPage();
            QCOMPARE(a.shownFrame(), want);
            QCOMPARE(a.currentFrame(), want % 5 + 1);
        }
        // A redraw shows the frame the next tick will draw, and does not move on.
        part<QWidget>(&a, "bookArea")->repaint();
        QCOMPARE(a.shownFrame(), 3);
        QCOMPARE(a.currentFrame(), 3);
        QCOMPARE(frameOnScreen(&a), 3);
        QCOMPARE(frameOnScreen(&a), 3);
        QCOMPARE(a.currentFrame(), 3);
        a.turnBookPage();
        QCOMPARE(frameOnScreen(&a), 4);
        grabFor(&a, "about");
    }

    // The frames carry the classroom panel's grey around the book; the yellow panel shows there.
    void aboutBookHasNoSquareOfItsOwn() {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Image");
        for (int n = 1; n <= 5; ++n) {
            // The book is a 12 by 12 block from 10 to 21 in both directions, with backdrop colour
            // all round it. Point (1, 1) therefore lies in the border and (16, 16) in the block.
            // The five frames are alike, so it does not matter which one is due.
            QImage img(32, 32, QImage::Format_RGB32);
            img.fill(kBookBackdrop);
            for (int y = 10; y < 22; ++y)
                for (int x = 10; x < 22; ++x) img.setPixelColor(x, y, QColor(30, 60, 110));
            QVERIFY(img.save(dir.path() + QStringLiteral("/Resource/Image/book0%1.Bmp").arg(n), "BMP"));
        }
        const QString saved = appDir();
        setAppDir(dir.path() + "/");
        ScopedPrompter sp;
        AboutBox a;
        setAppDir(saved);
        part<QTimer>(&a, "bookTimer")->stop();
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        const QImage shot = part<QWidget>(&a, "bookArea")->grab().toImage();
        const QColor panel = part<QFrame>(&a, "creditsPanel")->palette().color(QPalette::Window);
        // If the panel had the same colour as the backdrop, the next check would pass even with
        // the backdrop still drawn.
        QVERIFY(panel != kBookBackdrop);
        QCOMPARE(shot.pixelColor(1, 1), panel);
        QCOMPARE(shot.pixelColor(16, 16), QColor(30, 60, 110));
    }

    void aboutMissingFrame() {
        QTemporaryDir dir;
        writeFrames(dir.path(), {1, 2, 4, 5});
        const QString saved = appDir();
        setAppDir(dir.path() + "/");
        ScopedPrompter sp;
        bool opened = false;
        int frameAtOpen = 0;
        // Runs in place of the dialog's modal loop. QVERIFY and QCOMPARE contain a plain return,
        // which does not fit a function that returns int, so the results are stored here and
        // checked after openOnDemand() has come back.
        sp.p.onExec = [&](QDialog* d) {
            d->show();
            opened = QTest::qWaitForWindowExposed(d);
            auto* a = static_cast<AboutBox*>(d);
            part<QTimer>(a, "bookTimer")->stop();
            frameAtOpen = a->currentFrame();
            a->turnBookPage();  // 1
            a->turnBookPage();  // 2
            frameOnScreenMissing = frameOnScreen(a);  // frame 3 is due: it is missing
            a->turnBookPage();  // 3
            frameAfter = frameOnScreen(a);            // frame 4 is due
            a->closeWindow();
            return 0;
        };
        openOnDemand<AboutBox>(nullptr);
        setAppDir(saved);
        QVERIFY(opened);
        QCOMPARE(frameAtOpen, 1);
        // A single message is expected however many frames are drawn, and it names only the file
        // that is absent.
        QCOMPARE(sp.p.shown.size(), 1);
        QVERIFY(sp.p.shown[0].text.contains("book03.Bmp"));
        QVERIFY(!sp.p.shown[0].text.contains("book01.Bmp"));
        QCOMPARE(frameOnScreenMissing, 0);  // background only
        QCOMPARE(frameAfter, 4);
        QVERIFY(noneOpen<AboutBox>());  // released
    }

    // ---- windows made on demand ----
    void onDemandTwice() {
        QTemporaryDir dir;
        writeFrames(dir.path(), {1, 2, 3, 4, 5});
        ScopedPrompter sp;
        QStringList log;
        sp.p.onExec = [&](QDialog* d) {
            d->show();
            if (auto* f = qobject_cast<FlowChart*>(d)) {
                // The first round leaves example 5 on the chart and the About box at frame 3. The
                // second round must again log "flow:0" and "about:1", which holds only if new
                // windows are made each time.
                log << QStringLiteral("flow:%1").arg(visibleLabels(f).size());
                f->showExample5();
                f->closeWindow();
            } else if (auto* m = qobject_cast<Manual*>(d)) {
                log << QStringLiteral("book:%1").arg(m->isVisible());
                QTest::mouseClick(part<QToolButton>(m, "returnButton"), Qt::LeftButton);
            } else if (auto* a = qobject_cast<AboutBox*>(d)) {
                part<QTimer>(a, "bookTimer")->stop();
                log << QStringLiteral("about:%1").arg(a->currentFrame());
                a->turnBookPage();
                a->turnBookPage();
                a->closeWindow();
            }
            return 0;
        };
        const QString saved = appDir();
        for (int round = 0; round < 2; ++round) {
            openOnDemand<FlowChart>(nullptr);
            QVERIFY(noneOpen<FlowChart>());  // released
            openOnDemand<Manual>(nullptr, *help);
            QVERIFY(noneOpen<Manual>());  // released
            // Only the About box needs the folder with the made-up frames. The flow chart and the
            // manual are opened with the usual one in force.
            setAppDir(dir.path() + "/");
            openOnDemand<AboutBox>(nullptr);
            setAppDir(saved);
            QVERIFY(noneOpen<AboutBox>());  // released
        }
        QCOMPARE(log, (QStringList{"flow:0", "book:1", "about:1", "flow:0", "book:1", "about:1"}));
        QCOMPARE(sp.p.execs.size(), 6);
        QVERIFY(sp.p.shown.isEmpty());
    }

private:
    int frameOnScreenMissing = -1;
    int frameAfter = -1;
};

// Creates the QApplication before the test object, which these window tests need, and then runs
// the private slots. The .moc file has to be included below because the class with Q_OBJECT is
// declared in a source file, not in a header.
QTEST_MAIN(TestReference)
#include "test_reference.moc"
