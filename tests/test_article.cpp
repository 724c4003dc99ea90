// SPDX-License-Identifier: GPL-3.0-or-later
// The article window: passages in the grid, the typing grid's cell rules with committed input,
// the time limit, the countdown and the report as the window shows them. The rules themselves
// (passage layout, cell splitting, grid comparison, the time limit and the report's figures) are
// tested without a window.
#include "core/Big5.h"
#include "core/TimeRules.h"
#include "data/Comments.h"
#include "data/Passages.h"
#include "data/Simplified.h"
#include "support/TestSupport.h"
#include "windows/ArticleWindow.h"
#include "windows/StringGrid.h"
#include "windows/TypingReport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QString comment(int n) { return big5::decode(commentLine(n)); }

// What an input method does when it commits text into the focused editor.
void commit(QWidget* editor, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(editor, &e);
}

// Non-empty cells of a grid row.
int filledInRow(const StringGrid* g, int row) {
    int n = 0;
    for (int c = 0; c < g->colCount(); ++c) n += g->cell(c, row).isEmpty() ? 0 : 1;
    return n;
}

QPushButton* exerciseButton(const ArticleWindow* w, int k) {
    return part<QPushButton>(w, qPrintable(QStringLiteral("exercise%1Button").arg(k)));
}

// Types the passage into the first `n` passage cells (column by column, as the report counts),
// and `wrong` more passage cells with a wrong character.
void typePassage(ArticleWindow* w, int right, int wrong = 0) {
    for (int c = 0; c < 20; ++c) {
        for (int r = 0; r < 7; ++r) {
            const QString want = part<StringGrid>(w, "passageGrid")->cell(c, r);
            if (want.isEmpty()) continue;
            if (right > 0) {
                part<StringGrid>(w, "typingGrid")->setCell(c, r, want);
                --right;
            } else if (wrong > 0) {
                part<StringGrid>(w, "typingGrid")->setCell(c, r, want == QStringLiteral("錯") ? QStringLiteral("對") : QStringLiteral("錯"));
                --wrong;
            }
        }
    }
}

}  // namespace

class TestArticle : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedPrompter> sp;
    // The time limit outlives the window, as the classroom keeps it.
    TypingTime time;
    std::unique_ptr<TypingReport> report;
    TypingReport* typingReport = nullptr;
    ArticleWindow* w = nullptr;

    ScriptedPrompter& P() { return sp->p; }
    // The window's two grids.
    StringGrid* typingGrid() const { return part<StringGrid>(w, "typingGrid"); }
    StringGrid* passageGrid() const { return part<StringGrid>(w, "passageGrid"); }
    CellEditor* ed() { return typingGrid()->editor(); }
    void at(int c, int r) { typingGrid()->setCurrent(c, r); }
    QPoint cur() { return QPoint(typingGrid()->col(), typingGrid()->row()); }
    void setLimit(const QString& minutes) {
        P().texts.enqueue(minutes);
        w->setTimeLimit();
    }
    QStringList warnings() {
        QStringList l;
        for (const auto& s : P().shown) l << s.text;
        return l;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }

    void init() {
        sp = std::make_unique<ScopedPrompter>();
        time = TypingTime();
        report = std::make_unique<TypingReport>();
        typingReport = report.get();
        w = new ArticleWindow(nullptr, time, *report);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup() {
        delete w;
        report.reset();
        typingReport = nullptr;
        sp.reset();
    }

    void startsWithTheInstructionAndEmptyGrids() {
        QCOMPARE(w->windowTitle(), QStringLiteral("文章練習"));
        QCOMPARE(w->size(), QSize(541, 403));
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(w->windowModality(), Qt::WindowModal);  // the report window stays usable
        QVERIFY(part<QFrame>(w, "switchNotice")->isVisible());
        QCOMPARE(part<QFrame>(w, "switchNotice")->geometry(), part<QFrame>(w, "displayPanel")->rect());
        QCOMPARE(part<QLabel>(w, "passageTitle")->text(), QStringLiteral("請選擇練習"));
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("沒有計時"));
        QVERIFY(!part<QTimer>(w, "countdownTimer")->isActive());
        QCOMPARE(part<QTimer>(w, "countdownTimer")->interval(), 1000);
        QCOMPARE(passageGrid()->rowCount(), 8);
        QCOMPARE(passageGrid()->fixedRows(), 7);
        QCOMPARE(typingGrid()->rowCount(), 7);
        QCOMPARE(typingGrid()->colCount(), 20);
        QVERIFY(passageGrid()->height() < 8 * passageGrid()->cellHeight());  // the eighth row is out of sight
        for (int r = 0; r < 8; ++r) QCOMPARE(filledInRow(passageGrid(), r), 0);
        for (int r = 0; r < 7; ++r) QCOMPARE(filledInRow(typingGrid(), r), 0);
        QVERIFY(typingGrid()->editor()->testAttribute(Qt::WA_InputMethodEnabled));
        // Controls carry their names; exercise buttons their tags.
        for (const char* name : {"displayPanel", "passageTitle", "timeLeft", "passageGrid", "typingGrid", "switchNotice", "exercisePanel", "toolBar",
                                 "timeLimitButton", "reportButton", "leaveButton", "keyLegend", "countdownTimer"})
            QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)), name);
        for (int k = 1; k <= 5; ++k) QCOMPARE(exerciseButton(w, k)->property("passageNumber").toInt(), k);
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("exercise3Button")));
        QCOMPARE(part<QToolButton>(w, "timeLimitButton")->text(), QStringLiteral("設定時限"));
        QCOMPARE(part<QToolButton>(w, "reportButton")->toolTip(), QStringLiteral("成績表"));
        QCOMPARE(part<QToolButton>(w, "leaveButton")->text(), QStringLiteral("離開"));
        for (const char* name : {"timeLimitButton", "reportButton", "leaveButton"})
            QVERIFY2(!part<QToolButton>(w, name)->icon().isNull(), name);
        QVERIFY(P().shown.isEmpty());  // every picture was found
    }

    // The instruction names the key this desktop's input method switches with, whole on its line.
    void instructionNamesTheSwitchKey_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("key");
        QTest::newRow("ibus") << QByteArray("ibus") << QStringLiteral("Super+Space");
        QTest::newRow("fcitx5") << QByteArray("fcitx") << QStringLiteral("Ctrl+Space");
    }
    void instructionNamesTheSwitchKey() {
        QFETCH(QByteArray, module);
        QFETCH(QString, key);
        const QByteArray saved = qgetenv("QT_IM_MODULE");
        qputenv("QT_IM_MODULE", module);
        auto* fresh = new ArticleWindow(nullptr, time, *report);
        qputenv("QT_IM_MODULE", saved);
        auto* line = fresh->findChild<QLabel*>(QStringLiteral("switchKeyNote"));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("請切換至倉頡輸入狀態 ( 可按%1)，").arg(key));
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
        delete fresh;
    }

    void exerciseLaysOutItsPassage_data() {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("1") << 1 << QStringLiteral("送友人    李白") << QList<int>{12, 12, 12, 12, 0, 0, 0, 0};
        QTest::newRow("2") << 2 << QStringLiteral("節錄於本軟體試版輔助說明") << QList<int>{20, 20, 20, 20, 20, 4, 0, 0};
        QTest::newRow("3") << 3 << big5::decode(passageLine(18)) << QList<int>{20, 20, 20, 20, 20, 11, 0, 0};
        QTest::newRow("4") << 4 << QStringLiteral("節錄於教育統籌委員會第六號報告書") << QList<int>{20, 20, 20, 20, 20, 20, 5, 0};
        QTest::newRow("5") << 5 << QStringLiteral("哥林多前書第十四章4-7節") << QList<int>{12, 16, 15, 13, 12, 20, 0, 0};
    }
    void exerciseLaysOutItsPassage() {
        QFETCH(int, exercise);
        QFETCH(QString, title);
        QFETCH(QList<int>, rows);
        exerciseButton(w, exercise)->click();
        QVERIFY(!part<QFrame>(w, "switchNotice")->isVisible());
        QCOMPARE(part<QLabel>(w, "passageTitle")->text(), title);
        // The whole title shows, none of it cut off at the panel's edge.
        const QLabel* shownTitle = part<QLabel>(w, "passageTitle");
        QVERIFY2(shownTitle->fontMetrics().horizontalAdvance(title) <= shownTitle->contentsRect().width(),
                 qPrintable(title));
        QVERIFY(shownTitle->font().pixelSize() >= 14);
        for (int r = 0; r < 8; ++r) QCOMPARE(filledInRow(passageGrid(), r), rows[r]);
        const PassageSpan span = passageSpan(exercise);
        QCOMPARE(passageGrid()->cell(0, 0), big5::decode(passageLine(span.first + 2).left(2)));
        QVERIFY(passageGrid()->cell(rows[0], 0).isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typingGrid()->editor()));
    }

    void anotherExerciseReplacesThePassageButKeepsTheTyping() {
        part<QPushButton>(w, "exercise4Button")->click();
        QCOMPARE(filledInRow(passageGrid(), 6), 5);
        typingGrid()->setCell(3, 6, QStringLiteral("字"));
        part<QPushButton>(w, "exercise1Button")->click();
        QCOMPARE(part<QLabel>(w, "passageTitle")->text(), QStringLiteral("送友人    李白"));
        for (int r = 0; r < 8; ++r) QCOMPARE(filledInRow(passageGrid(), r), r < 4 ? 12 : 0);
        part<QPushButton>(w, "exercise2Button")->click();
        QCOMPARE(passageGrid()->cell(0, 0), QStringLiteral("文"));
        int total = 0;
        for (int r = 0; r < 8; ++r) total += filledInRow(passageGrid(), r);
        QCOMPARE(total, 104);
        QCOMPARE(filledInRow(passageGrid(), 5), 4);
        QCOMPARE(typingGrid()->cell(3, 6), QStringLiteral("字"));
        // A passage number outside 1..5 lays out nothing but still hides the instruction.
        part<QFrame>(w, "switchNotice")->show();
        w->choosePassage(9);
        QVERIFY(!part<QFrame>(w, "switchNotice")->isVisible());
        QCOMPARE(passageGrid()->cell(0, 0), QStringLiteral("文"));
    }

    void committedCharactersOnePerCell_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QStringList>("commits");
        QTest::addColumn<QList<QPoint>>("cells");     // where the characters end up, in order
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QPoint>("cursor");
        QTest::newRow("one stays") << QPoint(0, 0) << QStringList{"你"} << QList<QPoint>{{0, 0}} << QStringList{"你"}
                                   << QPoint(0, 0);
        QTest::newRow("second moves on") << QPoint(0, 0) << QStringList{"你", "好"} << QList<QPoint>{{0, 0}, {1, 0}}
                                         << QStringList{"你", "好"} << QPoint(2, 0);
        QTest::newRow("straight on") << QPoint(4, 2) << QStringList{"青", "山", "橫"}
                                     << QList<QPoint>{{4, 2}, {5, 2}, {6, 2}} << QStringList{"青", "山", "橫"}
                                     << QPoint(6, 2);
        QTest::newRow("end of a row") << QPoint(19, 0) << QStringList{"你", "好"} << QList<QPoint>{{19, 0}, {0, 1}}
                                      << QStringList{"你", "好"} << QPoint(1, 1);
        QTest::newRow("next to the end of a row")
            << QPoint(18, 3) << QStringList{"你", "好"} << QList<QPoint>{{18, 3}, {19, 3}} << QStringList{"你", "好"}
            << QPoint(0, 4);
        QTest::newRow("several at once") << QPoint(0, 0) << QStringList{"你好嗎"} << QList<QPoint>{{0, 0}, {1, 0}}
                                         << QStringList{"你", "好嗎"} << QPoint(2, 0);
        // Characters Big5 lacks (the cangjie3 table offers some) still take one cell each.
        QTest::newRow("not in Big5, one by one") << QPoint(0, 0) << QStringList{"咗", "兹"}
                                                 << QList<QPoint>{{0, 0}, {1, 0}} << QStringList{"咗", "兹"} << QPoint(2, 0);
        QTest::newRow("not in Big5, at once") << QPoint(0, 0) << QStringList{"咗兹"} << QList<QPoint>{{0, 0}, {1, 0}}
                                              << QStringList{"咗", "兹"} << QPoint(2, 0);
        QTest::newRow("beside a Big5 character") << QPoint(3, 1) << QStringList{"你", "咗", "好"}
                                                 << QList<QPoint>{{3, 1}, {4, 1}, {5, 1}} << QStringList{"你", "咗", "好"}
                                                 << QPoint(5, 1);
        // The last cell has nothing after it: it keeps its first character, the rest is dropped.
        QTest::newRow("last cell") << QPoint(19, 6) << QStringList{"你", "好"} << QList<QPoint>{{19, 6}, {0, 0}}
                                   << QStringList{"你", ""} << QPoint(19, 6);
    }
    void committedCharactersOnePerCell() {
        QFETCH(QPoint, start);
        QFETCH(QStringList, commits);
        QFETCH(QList<QPoint>, cells);
        QFETCH(QStringList, contents);
        QFETCH(QPoint, cursor);
        part<QPushButton>(w, "exercise1Button")->click();
        at(start.x(), start.y());
        for (const QString& c : commits) {
            commit(ed(), c);
            QTest::keyRelease(ed(), Qt::Key_Space);  // the key that committed it
        }
        for (int i = 0; i < cells.size(); ++i) QCOMPARE(typingGrid()->cell(cells[i].x(), cells[i].y()), contents[i]);
        QCOMPARE(cur(), cursor);
        QCOMPARE(ed()->text(), typingGrid()->cell(cursor.x(), cursor.y()));
        int filled = 0;
        for (int r = 0; r < 7; ++r) filled += filledInRow(typingGrid(), r);
        int expected = 0;
        for (const QString& s : contents) expected += s.isEmpty() ? 0 : 1;
        QCOMPARE(filled, expected);
    }

    void theLastCellShowsWhatItRefuses() {
        QSignalSpy dropped(w, &ArticleWindow::typingDropped);
        const QColor white = ed()->palette().color(QPalette::Base);
        // Reaching the last cell by a split refuses nothing.
        at(18, 6);
        commit(ed(), QStringLiteral("你"));
        commit(ed(), QStringLiteral("好"));
        QCOMPARE(cur(), QPoint(19, 6));
        QCOMPARE(dropped.count(), 0);
        QCOMPARE(typingGrid()->flashedCell(), QPoint(-1, -1));
        // A second character there has nowhere to go: it is dropped, and the cell lights up.
        ed()->deselect();
        ed()->end(false);
        commit(ed(), QStringLiteral("嗎"));
        QTest::keyRelease(ed(), Qt::Key_Space);  // the release that follows splits nothing more
        QCOMPARE(typingGrid()->cell(19, 6), QStringLiteral("好"));
        QCOMPARE(cur(), QPoint(19, 6));
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.at(0).at(0).toString(), QStringLiteral("嗎"));
        QCOMPARE(typingGrid()->flashedCell(), QPoint(19, 6));
        QVERIFY(ed()->palette().color(QPalette::Base) != white);  // the editor covers that cell
        QTRY_COMPARE_WITH_TIMEOUT(typingGrid()->flashedCell(), QPoint(-1, -1), 2000);
        QCOMPARE(ed()->palette().color(QPalette::Base), white);
        // Several at once: all after the first are dropped, in one go.
        ed()->setText(QStringLiteral("好"));
        ed()->end(false);
        commit(ed(), QStringLiteral("青山"));
        QCOMPARE(typingGrid()->cell(19, 6), QStringLiteral("好"));
        QCOMPARE(dropped.count(), 2);
        QCOMPARE(dropped.at(1).at(0).toString(), QStringLiteral("青山"));
        // Two characters typed without an input method, split by the key release.
        ed()->setText(QStringLiteral("好嗎"));
        QTest::keyRelease(ed(), Qt::Key_Space);
        QCOMPARE(typingGrid()->cell(19, 6), QStringLiteral("好"));
        QCOMPARE(dropped.count(), 3);
        // Elsewhere a second character moves on, without a flash.
        at(4, 4);
        commit(ed(), QStringLiteral("你"));
        commit(ed(), QStringLiteral("好"));
        QCOMPARE(dropped.count(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(typingGrid()->flashedCell(), QPoint(-1, -1), 2000);
        QCOMPARE(ed()->palette().color(QPalette::Base), white);
    }

    void composingLeavesTheCellAlone() {
        at(0, 0);
        commit(ed(), QStringLiteral("你"));
        // Composing the next character: preedit shows in the editor but is not the cell's text,
        // and the releases of the composing keys split nothing.
        QInputMethodEvent pre(QStringLiteral("月"), {});
        QApplication::sendEvent(ed(), &pre);
        QTest::keyRelease(ed(), Qt::Key_B);
        QCOMPARE(typingGrid()->cell(0, 0), QStringLiteral("你"));
        QCOMPARE(cur(), QPoint(0, 0));
        QInputMethodEvent pre2(QStringLiteral("朋"), {});
        QApplication::sendEvent(ed(), &pre2);
        QTest::keyRelease(ed(), Qt::Key_B);
        QCOMPARE(typingGrid()->cell(0, 0), QStringLiteral("你"));
        commit(ed(), QStringLiteral("朋"));
        QTest::keyRelease(ed(), Qt::Key_Space);
        QCOMPARE(typingGrid()->cell(0, 0), QStringLiteral("你"));
        QCOMPARE(typingGrid()->cell(1, 0), QStringLiteral("朋"));
        QCOMPARE(cur(), QPoint(2, 0));
    }

    void characterComposedBeforeAClickStaysInItsCell() {
        auto clickCell = [&](int c, int r) {
            const QRect cell(1 + c * 21, 1 + r * 21, 20, 20);
            QTest::mouseClick(typingGrid(), Qt::LeftButton, {}, cell.center());
        };
        // One character in cell 3, the next being composed there when the learner clicks
        // another cell; the input method empties its preedit and only then commits.
        at(3, 0);
        commit(ed(), QStringLiteral("青"));
        QInputMethodEvent pre(QStringLiteral("你"), {});
        QApplication::sendEvent(ed(), &pre);
        clickCell(10, 2);
        QCOMPARE(cur(), QPoint(10, 2));
        QInputMethodEvent cleared(QString(), {});
        QApplication::sendEvent(ed(), &cleared);
        commit(ed(), QStringLiteral("你"));
        // It joined 青 and moved on as typed there; the cursor stays where the click put it.
        QCOMPARE(typingGrid()->cell(3, 0), QStringLiteral("青"));
        QCOMPARE(typingGrid()->cell(4, 0), QStringLiteral("你"));
        QVERIFY(typingGrid()->cell(10, 2).isEmpty());
        QCOMPARE(cur(), QPoint(10, 2));
        // The next character goes where the cursor is.
        commit(ed(), QStringLiteral("一"));
        QCOMPARE(typingGrid()->cell(10, 2), QStringLiteral("一"));
        QCOMPARE(cur(), QPoint(10, 2));
        // A composition the input method drops leaves nothing behind: a later commit with no
        // preedit, after a key has reached the editor, lands where the cursor is.
        QInputMethodEvent pre2(QStringLiteral("好"), {});
        QApplication::sendEvent(ed(), &pre2);
        clickCell(0, 5);
        QApplication::sendEvent(ed(), &cleared);
        QTest::keyClick(ed(), Qt::Key_Right);
        QCOMPARE(cur(), QPoint(1, 5));
        commit(ed(), QStringLiteral("。"));
        QCOMPARE(typingGrid()->cell(1, 5), QStringLiteral("。"));
        QCOMPARE(typingGrid()->cell(10, 2), QStringLiteral("一"));
    }

    void tabCommittedByTheInputMethodMovesOn() {
        // Punctuation is composed too; a Tab then commits it and comes back as text.
        at(5, 0);
        QInputMethodEvent pre(QStringLiteral("，"), {});
        QApplication::sendEvent(ed(), &pre);
        commit(ed(), QStringLiteral("，"));
        commit(ed(), QStringLiteral("\t"));
        QCOMPARE(typingGrid()->cell(5, 0), QStringLiteral("，"));
        QVERIFY(typingGrid()->cell(6, 0).isEmpty());
        QCOMPARE(cur(), QPoint(6, 0));
        commit(ed(), QStringLiteral("白"));
        QCOMPARE(typingGrid()->cell(6, 0), QStringLiteral("白"));
        // From the last cell it wraps to the first, as the key does.
        at(19, 6);
        commit(ed(), QStringLiteral("。\t"));
        QCOMPARE(typingGrid()->cell(19, 6), QStringLiteral("。"));
        QCOMPARE(cur(), QPoint(0, 0));
    }

    void secondCharacterReplacesTheNextCell() {
        typingGrid()->setCell(1, 0, QStringLiteral("舊"));
        typingGrid()->setCell(2, 0, QStringLiteral("留"));
        at(0, 0);
        commit(ed(), QStringLiteral("你"));
        commit(ed(), QStringLiteral("好"));
        QCOMPARE(typingGrid()->cell(1, 0), QStringLiteral("好"));
        QCOMPARE(cur(), QPoint(2, 0));
        // Arriving in a cell selects its text, so the next character replaces it.
        QCOMPARE(ed()->selectedText(), QStringLiteral("留"));
        commit(ed(), QStringLiteral("新"));
        QCOMPARE(typingGrid()->cell(2, 0), QStringLiteral("新"));
        QCOMPARE(cur(), QPoint(2, 0));
    }

    void onlyCharacterKeysSplitACell_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("splits");
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("letter") << int(Qt::Key_O) << true;
        QTest::newRow("digit") << int(Qt::Key_1) << true;
        QTest::newRow("comma") << int(Qt::Key_Comma) << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false;
        QTest::newRow("left") << int(Qt::Key_Left) << false;
        QTest::newRow("right") << int(Qt::Key_Right) << false;
        QTest::newRow("up") << int(Qt::Key_Up) << false;
        QTest::newRow("down") << int(Qt::Key_Down) << false;
        QTest::newRow("tab") << int(Qt::Key_Tab) << false;
        QTest::newRow("enter") << int(Qt::Key_Return) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
    }
    void onlyCharacterKeysSplitACell() {
        QFETCH(int, key);
        QFETCH(bool, splits);
        at(5, 1);
        ed()->setText(QStringLiteral("你好"));  // two characters in one cell, no commit
        QCOMPARE(typingGrid()->cell(5, 1), QStringLiteral("你好"));
        QTest::keyRelease(ed(), Qt::Key(key));
        if (splits) {
            QCOMPARE(typingGrid()->cell(5, 1), QStringLiteral("你"));
            QCOMPARE(typingGrid()->cell(6, 1), QStringLiteral("好"));
            QCOMPARE(cur(), QPoint(7, 1));
        } else {
            QCOMPARE(typingGrid()->cell(5, 1), QStringLiteral("你好"));
            QVERIFY(typingGrid()->cell(6, 1).isEmpty());
            QCOMPARE(cur(), QPoint(5, 1));
        }
    }

    void movingKeysNeverSplit() {
        at(5, 1);
        ed()->setText(QStringLiteral("你好"));
        ed()->setCursorPosition(2);
        QTest::keyClick(ed(), Qt::Key_Backspace);
        QCOMPARE(typingGrid()->cell(5, 1), QStringLiteral("你"));
        ed()->setText(QStringLiteral("你好"));
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(cur(), QPoint(6, 1));
        QCOMPARE(typingGrid()->cell(5, 1), QStringLiteral("你好"));
        QVERIFY(typingGrid()->cell(6, 1).isEmpty());
        QTest::keyClick(ed(), Qt::Key_Down);
        QCOMPARE(cur(), QPoint(6, 2));
        QTest::keyClick(ed(), Qt::Key_Up);
        QTest::keyClick(ed(), Qt::Key_Up);
        QCOMPARE(cur(), QPoint(6, 0));
        QTest::keyClick(ed(), Qt::Key_Up);
        QCOMPARE(cur(), QPoint(6, 0));  // no row above
        QCOMPARE(typingGrid()->cell(5, 1), QStringLiteral("你好"));
    }

    void clicksAndArrowsMoveTheCursor() {
        const int step = typingGrid()->cellWidth() + 1;
        QTest::mouseClick(typingGrid(), Qt::LeftButton, {}, QPoint(1 + 5 * step + 10, 1 + 3 * step + 10));
        QCOMPARE(cur(), QPoint(5, 3));
        QTest::mouseClick(passageGrid(), Qt::LeftButton, {}, QPoint(30, 30));  // the passage grid takes no cursor
        QCOMPARE(cur(), QPoint(5, 3));
        // Left and Right move within the cell's text first, then to the next cell in the row.
        typingGrid()->setCell(5, 3, QStringLiteral("你"));
        at(5, 3);
        ed()->deselect();
        ed()->setCursorPosition(1);
        QTest::keyClick(ed(), Qt::Key_Left);
        QCOMPARE(cur(), QPoint(5, 3));
        QTest::keyClick(ed(), Qt::Key_Left);
        QCOMPARE(cur(), QPoint(4, 3));
        at(19, 3);
        ed()->deselect();
        QTest::keyClick(ed(), Qt::Key_Right);
        QCOMPARE(cur(), QPoint(19, 3));  // no wrapping with the arrows
        QCOMPARE(typingGrid()->cell(5, 3), QStringLiteral("你"));
    }

    void tabAndShiftTabWrap_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("tab") << QPoint(3, 2) << true << QPoint(4, 2);
        QTest::newRow("tab at a row end") << QPoint(19, 2) << true << QPoint(0, 3);
        QTest::newRow("tab at the last cell") << QPoint(19, 6) << true << QPoint(0, 0);
        QTest::newRow("shift-tab") << QPoint(3, 2) << false << QPoint(2, 2);
        QTest::newRow("shift-tab at a row start") << QPoint(0, 3) << false << QPoint(19, 2);
        QTest::newRow("shift-tab at the first cell") << QPoint(0, 0) << false << QPoint(19, 6);
    }
    void tabAndShiftTabWrap() {
        QFETCH(QPoint, start);
        QFETCH(bool, forward);
        QFETCH(QPoint, end);
        typingGrid()->setCell(end.x(), end.y(), QStringLiteral("字"));
        at(start.x(), start.y());
        if (forward) QTest::keyClick(ed(), Qt::Key_Tab);
        else QTest::keyClick(ed(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(cur(), end);
        QCOMPARE(ed()->text(), QStringLiteral("字"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed()));  // the focus stays in the grid
    }

    void reportWithNothingTypedAndNoLimit() {
        part<QPushButton>(w, "exercise1Button")->click();
        part<QToolButton>(w, "reportButton")->click();
        QCOMPARE(part<QLabel>(typingReport, "passageCharsValue")->text(), QStringLiteral("48"));
        QCOMPARE(part<QLabel>(typingReport, "rightValue")->text(), QStringLiteral("0"));
        QCOMPARE(part<QLabel>(typingReport, "missedValue")->text(), QStringLiteral("48"));
        QCOMPARE(part<QLabel>(typingReport, "wrongValue")->text(), QStringLiteral("0"));
        QCOMPARE(part<QLabel>(typingReport, "timeValue")->text(), QStringLiteral("沒有計時"));
        QVERIFY(!part<QLabel>(typingReport, "speedValue")->isVisible());
        QVERIFY(part<QLabel>(typingReport, "speedComment")->text().isEmpty());
        QCOMPARE(part<QLabel>(typingReport, "secondComment")->text(), QStringLiteral("沒有計時，不能評定你的速度。"));
        QVERIFY(typingReport->isVisible());
        QVERIFY(!typingReport->isModal());
        QVERIFY(typingReport->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(typingReport->windowTitle(), QStringLiteral("成績表"));
        QCOMPARE(typingReport->size(), QSize(256, 341));
        // The same report window is used again: no second one appears.
        w->showReport();
        int reports = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) reports += qobject_cast<TypingReport*>(top) ? 1 : 0;
        QCOMPARE(reports, 1);
        QVERIFY(typingReport->isVisible());
    }

    // The learner types on while the report is shown: it must not take the keyboard.
    void theReportLeavesTheFocusInTheGrid() {
        part<QPushButton>(w, "exercise1Button")->click();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed()));
        at(0, 0);
        setLimit(QStringLiteral("1"));
        for (int round = 0; round < 3; ++round) {
            if (round < 2) {
                part<QToolButton>(w, "reportButton")->click();  // shown the first time, brought forward the second
            } else {
                for (int i = 0; i <= 60; ++i) w->tickCountdown();  // time-up opens it by itself
                QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("沒有計時"));
            }
            QVERIFY(typingReport && typingReport->isVisible());
            QVERIFY(typingReport->testAttribute(Qt::WA_ShowWithoutActivating));
            QTest::qWait(50);
            QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed()));
            // The next character goes where the learner is typing.
            QInputMethodEvent e;
            e.setCommitString(QStringLiteral("青"));
            QApplication::sendEvent(QApplication::focusObject(), &e);
            QCOMPARE(typingGrid()->cell(round, 0), QStringLiteral("青"));
            at(round + 1, 0);
        }
    }

    // The learner reads the report while typing on: it opens beside the window, covering
    // neither grid when the screen has room, else over the buttons at the window's right.
    void reportPlacement_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("report");
        QTest::newRow("room on the right") << QRect(0, 0, 1280, 1024) << QRect(100, 50, 545, 430) << QPoint(645, 50);
        QTest::newRow("room on the left only") << QRect(0, 0, 1280, 1024) << QRect(700, 50, 545, 430) << QPoint(440, 50);
        QTest::newRow("just fits on the right") << QRect(0, 0, 805, 600) << QRect(0, 0, 545, 430) << QPoint(545, 0);
        QTest::newRow("centred on 1024 x 768") << QRect(0, 0, 1024, 768) << QRect(239, 169, 545, 430) << QPoint(764, 169);
        QTest::newRow("low on the screen") << QRect(0, 0, 1280, 1024) << QRect(100, 900, 545, 430) << QPoint(645, 659);
        QTest::newRow("screen with an offset") << QRect(1280, 24, 1024, 744) << QRect(1519, 10, 545, 430)
                                               << QPoint(2044, 24);
        QTest::newRow("screen narrower than the report") << QRect(0, 0, 200, 600) << QRect(0, 0, 545, 430) << QPoint(0, 0);
    }
    void reportPlacement() {
        QFETCH(QRect, screen);
        QFETCH(QRect, window);
        QFETCH(QPoint, report);
        QCOMPARE(placeBeside(window, QSize(260, 365), screen), report);
    }

    void theReportOpensBesideTheGrids() {
        // The offscreen screen is too narrow for both side by side: the report goes right.
        const QRect screen = w->screen()->availableGeometry();
        w->move(screen.left() + (screen.width() - w->frameGeometry().width()) / 2, screen.top());
        QTRY_VERIFY(w->frameGeometry().left() > screen.left());
        w->showReport();
        const QRect r = typingReport->frameGeometry();
        QVERIFY(screen.contains(r));
        QCOMPARE(r.top(), w->frameGeometry().top());
        QCOMPARE(r.topLeft(), placeBeside(w->frameGeometry(), r.size(), screen));
        // It covers at most the grids' last columns.
        const QPoint gridLeft = typingGrid()->mapToGlobal(QPoint(0, 0));
        QVERIFY(r.left() > gridLeft.x() + typingGrid()->width() * 3 / 4);
        // Moved by the learner, it stays there when asked for again.
        typingReport->move(screen.left() + 10, screen.top() + 10);
        const QPoint moved = typingReport->pos();
        w->showReport();
        QCOMPARE(typingReport->pos(), moved);
        // Closed and asked for again, it opens beside the window once more.
        typingReport->close();
        w->showReport();
        QCOMPARE(typingReport->frameGeometry(), r);
    }

    void wrongCellsAreCountedThenEmptied() {
        part<QPushButton>(w, "exercise1Button")->click();
        typingGrid()->setCell(0, 0, QStringLiteral("青"));  // right
        typingGrid()->setCell(1, 0, QStringLiteral("錯"));
        typingGrid()->setCell(0, 2, QStringLiteral("錯"));
        typingGrid()->setCell(11, 3, QStringLiteral("你好"));  // two characters where one belongs
        w->showReport();
        QCOMPARE(part<QLabel>(typingReport, "rightValue")->text(), QStringLiteral("1"));
        QCOMPARE(part<QLabel>(typingReport, "missedValue")->text(), QStringLiteral("44"));
        QCOMPARE(part<QLabel>(typingReport, "wrongValue")->text(), QStringLiteral("3"));
        QVERIFY(typingGrid()->cell(1, 0).isEmpty());
        QVERIFY(typingGrid()->cell(0, 2).isEmpty());
        QVERIFY(typingGrid()->cell(11, 3).isEmpty());
        QCOMPARE(typingGrid()->cell(0, 0), QStringLiteral("青"));
        w->showReport();
        QCOMPARE(part<QLabel>(typingReport, "rightValue")->text(), QStringLiteral("1"));
        QCOMPARE(part<QLabel>(typingReport, "missedValue")->text(), QStringLiteral("47"));
        QCOMPARE(part<QLabel>(typingReport, "wrongValue")->text(), QStringLiteral("0"));
    }

    void typingWherethePassageIsEmptyIsIgnored() {
        part<QPushButton>(w, "exercise1Button")->click();
        typingGrid()->setCell(12, 0, QStringLiteral("多"));
        typingGrid()->setCell(0, 4, QStringLiteral("餘"));
        typingGrid()->setCell(19, 6, QStringLiteral("字"));
        w->showReport();
        QCOMPARE(part<QLabel>(typingReport, "passageCharsValue")->text(), QStringLiteral("48"));
        QCOMPARE(part<QLabel>(typingReport, "missedValue")->text(), QStringLiteral("48"));
        QCOMPARE(part<QLabel>(typingReport, "wrongValue")->text(), QStringLiteral("0"));
        QCOMPARE(typingGrid()->cell(12, 0), QStringLiteral("多"));
        QCOMPARE(typingGrid()->cell(0, 4), QStringLiteral("餘"));
        QCOMPARE(typingGrid()->cell(19, 6), QStringLiteral("字"));
    }

    // The figures for every speed and count are tested without a window; here, that they reach
    // the report's rows.
    void timedReportComments_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("7 wrong") << 20 << 7 << 60 << QStringLiteral(" 20.00") << comment(4) << comment(11);
        // Over 80: the fastest comment with the line that completes its sentence.
        QTest::newRow("speed 80.67") << 121 << 0 << 90 << QStringLiteral(" 80.67") << comment(7) + "\n" + comment(8)
                                     << QString();
    }
    void timedReportComments() {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, seconds);
        QFETCH(QString, speed);
        QFETCH(QString, first);
        QFETCH(QString, second);
        part<QPushButton>(w, "exercise4Button")->click();
        typePassage(w, right, wrong);
        setLimit(QStringLiteral("5"));
        for (int i = 0; i < seconds; ++i) w->tickCountdown();
        w->showReport();
        QCOMPARE(part<QLabel>(typingReport, "passageCharsValue")->text(), QStringLiteral("125"));
        QCOMPARE(part<QLabel>(typingReport, "rightValue")->text(), QString::number(right));
        QCOMPARE(part<QLabel>(typingReport, "missedValue")->text(), QString::number(125 - right - wrong));
        QCOMPARE(part<QLabel>(typingReport, "wrongValue")->text(), QString::number(wrong));
        QVERIFY(part<QLabel>(typingReport, "speedValue")->isVisible());
        QCOMPARE(part<QLabel>(typingReport, "speedValue")->text(), speed);
        QCOMPARE(part<QLabel>(typingReport, "speedComment")->text(), first);
        QCOMPARE(part<QLabel>(typingReport, "secondComment")->text(), second);
        QCOMPARE(part<QLabel>(typingReport, "timeValue")->text(), QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60));
        // A report while counting does not stop the countdown.
        QVERIFY(part<QTimer>(w, "countdownTimer")->isActive());
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), minSecText(300 - seconds + 1));
    }

    void oneMinuteRunEndsWithTheReport() {
        part<QPushButton>(w, "exercise1Button")->click();
        typePassage(w, 45);
        setLimit(QStringLiteral("1"));
        QVERIFY(part<QTimer>(w, "countdownTimer")->isActive());
        QVERIFY(part<QLabel>(w, "timeLeft")->text().isEmpty());
        w->tickCountdown();
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("1分0秒"));
        for (int i = 2; i <= 60; ++i) w->tickCountdown();
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("0分1秒"));
        QVERIFY(!typingReport || !typingReport->isVisible());
        w->tickCountdown();  // the 61st tick: time is up
        QVERIFY(!part<QTimer>(w, "countdownTimer")->isActive());
        QVERIFY(typingReport && typingReport->isVisible());
        QCOMPARE(part<QLabel>(typingReport, "timeValue")->text(), QStringLiteral("1分0秒"));
        QCOMPARE(part<QLabel>(typingReport, "rightValue")->text(), QStringLiteral("45"));
        QCOMPARE(part<QLabel>(typingReport, "speedValue")->text(), QStringLiteral(" 45.00"));
        QCOMPARE(part<QLabel>(typingReport, "speedComment")->text(), comment(6));
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("沒有計時"));
        // A later report in the same run is untimed.
        w->showReport();
        QCOMPARE(part<QLabel>(typingReport, "timeValue")->text(), QStringLiteral("沒有計時"));
        QVERIFY(!part<QLabel>(typingReport, "speedValue")->isVisible());
    }

    void theTimerDrivesTheCountdown() {
        setLimit(QStringLiteral("1"));
        QCOMPARE(part<QTimer>(w, "countdownTimer")->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("1分0秒"), 3000);
        QVERIFY(w->typingTime().secondsUsed() >= 1);
    }

    void timeLimitPrompt_data() {
        QTest::addColumn<QString>("answer");  // "<cancel>" for Cancel
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("next");  // the countdown after one more tick; empty: no clock
        // Every row starts from a running 7-minute limit two ticks on. What each entry does to the
        // limit and the count is tested without a window; here, the boxes, the clock and the
        // countdown it shows.
        const QString running = QStringLiteral("6分59秒");
        const QString goesOn = QStringLiteral("6分58秒");
        const QString noTime = QStringLiteral("沒有計時");
        QTest::newRow("500") << "500" << QStringList{} << QString() << QStringLiteral("500分0秒");
        QTest::newRow("501") << "501" << QStringList{QStringLiteral("501分鐘太久了電腦也吃不消！")} << running << goesOn;
        QTest::newRow("200x") << "200x" << QStringList{QStringLiteral("請輸入整數")} << running << goesOn;
        QTest::newRow("negative") << "-5" << QStringList{QStringLiteral("時限不可以是負數！")} << running << goesOn;
        QTest::newRow("blanks then digits") << "  12" << QStringList{} << QString() << QStringLiteral("12分0秒");
        QTest::newRow("hex") << "$1F" << QStringList{} << QString() << QStringLiteral("31分0秒");
        QTest::newRow("0 stops") << "0" << QStringList{} << noTime << QString();
        QTest::newRow("not a number stops") << "abc" << QStringList{QStringLiteral("請輸入整數")} << noTime << QString();
        QTest::newRow("cancel") << "<cancel>" << QStringList{} << running << goesOn;
    }
    void timeLimitPrompt() {
        QFETCH(QString, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, label);
        QFETCH(QString, next);
        setLimit(QStringLiteral("7"));
        w->tickCountdown();
        w->tickCountdown();
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("6分59秒"));
        P().shown.clear();
        if (answer == QStringLiteral("<cancel>")) P().texts.enqueue(std::nullopt);
        else P().texts.enqueue(answer);
        w->setTimeLimit();
        QCOMPARE(P().prompts.last(), QStringLiteral("請輸入測驗時限|你需要多少分鐘？"));
        QCOMPARE(warnings(), boxes);
        for (const auto& s : P().shown) QCOMPARE(s.icon, Prompter::Icon::Warning);
        QCOMPARE(part<QTimer>(w, "countdownTimer")->isActive(), !next.isEmpty());
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), label);
        if (!next.isEmpty()) {
            w->tickCountdown();
            QCOMPARE(part<QLabel>(w, "timeLeft")->text(), next);
        }
    }

    void closingAndReopeningStartsAfresh() {
        setLimit(QStringLiteral("3"));
        part<QPushButton>(w, "exercise2Button")->click();
        at(0, 0);
        commit(ed(), QStringLiteral("文"));
        QVERIFY(part<QTimer>(w, "countdownTimer")->isActive());
        QPointer<ArticleWindow> old = w;
        part<QToolButton>(w, "leaveButton")->click();
        QVERIFY(!part<QTimer>(old, "countdownTimer")->isActive());
        QCOMPARE(part<QLabel>(old, "timeLeft")->text(), QStringLiteral("沒有計時"));
        QTRY_VERIFY(old.isNull());  // freed on closing
        QCOMPARE(time.limitMinutes(), 3);  // kept by the owner of the time limit
        w = new ArticleWindow(nullptr, time, *report);
        w->show();
        QVERIFY(part<QFrame>(w, "switchNotice")->isVisible());
        QCOMPARE(part<QLabel>(w, "passageTitle")->text(), QStringLiteral("請選擇練習"));
        for (int r = 0; r < 7; ++r) {
            QCOMPARE(filledInRow(passageGrid(), r), 0);
            QCOMPARE(filledInRow(typingGrid(), r), 0);
        }
        QVERIFY(!time.timed());
        QCOMPARE(time.secondsUsed(), 0);
        QCOMPARE(time.limitMinutes(), 3);
        QVERIFY(!part<QTimer>(w, "countdownTimer")->isActive());
        QCOMPARE(part<QLabel>(w, "timeLeft")->text(), QStringLiteral("沒有計時"));
    }

    void escapeAndEnterDoNotCloseTheWindow() {
        part<QPushButton>(w, "exercise1Button")->click();
        QTest::keyClick(ed(), Qt::Key_Escape);
        QTest::keyClick(ed(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        QCOMPARE(part<QLabel>(w, "passageTitle")->text(), QStringLiteral("送友人    李白"));
    }

    // Pictures of the window for looking at it (set ARTICLE_SHOT_DIR).
    void grabForReview() {
        const QString dir = qEnvironmentVariable("ARTICLE_SHOT_DIR");
        if (dir.isEmpty()) QSKIP("ARTICLE_SHOT_DIR not set");
        w->grab().save(dir + QStringLiteral("/article_start.png"));
        part<QPushButton>(w, "exercise1Button")->click();
        at(0, 0);
        for (const QString& c : {QStringLiteral("青"), QStringLiteral("山"), QStringLiteral("黃"), QStringLiteral("北")})
            commit(ed(), c);
        QInputMethodEvent pre(QStringLiteral("一月"), {});
        QApplication::sendEvent(ed(), &pre);
        w->grab().save(dir + QStringLiteral("/article_typing.png"));
        QInputMethodEvent done;
        QApplication::sendEvent(ed(), &done);
        setLimit(QStringLiteral("1"));
        for (int i = 0; i < 30; ++i) w->tickCountdown();
        w->showReport();
        w->tickCountdown();
        w->grab().save(dir + QStringLiteral("/article_timed.png"));
        typingReport->grab().save(dir + QStringLiteral("/article_report.png"));
        part<QPushButton>(w, "exercise4Button")->click();
        typePassage(w, 118, 7);
        setLimit(QStringLiteral("2"));
        for (int i = 0; i < 88; ++i) w->tickCountdown();
        w->showReport();
        typingReport->grab().save(dir + QStringLiteral("/article_report_fast.png"));
        QCOMPARE(part<QLabel>(typingReport, "secondComment")->text(), comment(11));
    }

    // An input method that gives Simplified characters is named once, in the window, without a
    // box that would take the next key; the Simplified character still counts as wrong.
    void simplifiedTypingIsNotedOnce() {
        // The first passage cells that have a Simplified form (東 among them, in some passage).
        QList<QPoint> cells;
        bool sawEast = false;
        for (int k = 1; k <= 5 && !sawEast; ++k) {
            cells.clear();
            QTest::mouseClick(exerciseButton(w, k), Qt::LeftButton);
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 20; ++c) {
                    const QList<uint> ch = passageGrid()->cell(c, r).toUcs4();
                    if (ch.size() != 1 || !simplifiedFormOf(ch[0])) continue;
                    cells << QPoint(c, r);
                    sawEast = sawEast || ch[0] == U'東';
                }
        }
        QVERIFY(sawEast);
        QVERIFY(cells.size() >= 2);
        auto* note = part<QLabel>(w, "simplifiedNote");
        auto simplifiedAt = [this](QPoint p) {
            const char32_t s = simplifiedFormOf(passageGrid()->cell(p.x(), p.y()).toUcs4().at(0));
            return QString::fromUcs4(&s, 1);
        };

        // The right character says nothing.
        at(cells[0].x(), cells[0].y());
        commit(ed(), passageGrid()->cell(cells[0].x(), cells[0].y()));
        QVERIFY(note->isHidden());
        QCOMPARE(w->size(), QSize(541, 403));

        // Its Simplified form shows the note, naming the pair, and the window grows to show it.
        int east = -1;
        for (int i = 0; i < cells.size(); ++i)
            if (passageGrid()->cell(cells[i].x(), cells[i].y()) == QStringLiteral("東")) east = i;
        at(cells[east].x(), cells[east].y());
        commit(ed(), QStringLiteral("东"));
        QTest::keyRelease(ed(), Qt::Key_Space);
        QCOMPARE(typingGrid()->cell(cells[east].x(), cells[east].y()), QStringLiteral("东"));
        QVERIFY(note->isVisible());
        QVERIFY(P().shown.isEmpty());  // no box
        const QString said = note->text();
        QVERIFY(said.startsWith(QStringLiteral("你的輸入法輸出簡體字")));
        QVERIFY(said.contains(QStringLiteral("「东」應為「東」")));
        for (const char* how : {"cangjie3", "cangjie5", "rime-data-cangjie5", "fcitx5-rime", "倉頡五代"})
            QVERIFY2(said.contains(QString::fromUtf8(how)), how);
        QVERIFY(w->rect().contains(note->geometry()));
        // The note took neither the focus nor the cell the learner types in.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed()));
        QCOMPARE(cur(), cells[east]);

        // A second one does not say it again.
        const QPoint other = cells[east == 0 ? 1 : 0];
        at(other.x(), other.y());
        commit(ed(), simplifiedAt(other));
        QCOMPARE(note->text(), said);

        // The Simplified character still counts as wrong: the report empties its cell.
        w->showReport();
        QCOMPARE(typingGrid()->cell(cells[east].x(), cells[east].y()), QString());
    }

};

QTEST_MAIN(TestArticle)
#include "test_article.moc"
