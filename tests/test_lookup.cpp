// SPDX-License-Identifier: GPL-3.0-or-later
// 查碼: the lookup window opened from each place it is offered, what it shows for typed, pasted
// and bad text, the reverse search, and the ways from a character into its rule exercise and the
// flow chart.
#include "support/ClassroomFixture.h"

#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/ExerciseLists.h"
#include "core/Big5.h"
#include "core/CodeLookup.h"
#include "data/CodeRules.h"
#include "data/Lists.h"
#include "windows/Classroom.h"
#include "windows/FlowChart.h"
#include "windows/HintWindow.h"
#include "windows/KeyLetterBox.h"
#include "windows/Fonts.h"
#include "windows/LookupWindow.h"
#include "windows/Pictures.h"
#include "windows/RecordWindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace {
// Columns of the code table from left to right. The numbers are used as positions, so they must
// follow the order in which the window lays its columns out.
enum { CharColumn, CodeColumn, RadicalsColumn, QuickColumn, V5Column };

// A cell that was never given an item reads as an empty string, so a test comparing it fails with
// a readable message and does not touch a null pointer.
QString cell(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* it = t->item(row, col);
    return it ? it->text() : QString();
}
}  // namespace

// One classroom and one lookup window serve all the tests, so what a test leaves open, typed or
// chosen would reach the next one; init() puts that state back before each. QObject has to stay
// the first base, as moc requires.
class TestLookup : public QObject, ClassroomFixture {
    Q_OBJECT

    Classroom* room = nullptr;
    // Both pointers are borrowed from the fixture and stay null until initTestCase has run, and
    // the accessors below go through them.
    LookupWindow* lookup = nullptr;
    // Comparing the window with this table shows that it displays what the table returns. Whether
    // the table itself is right is checked only where a test spells a code out, such as OIAR for
    // 倉.
    CodeLookup table;  // the same table, read here to know what the window should show

    QLineEdit* textBox() const { return part<QLineEdit>(lookup, "textBox"); }
    QTableWidget* codeTable() const { return part<QTableWidget>(lookup, "codeTable"); }
    QLabel* noticeLabel() const { return part<QLabel>(lookup, "noticeLabel"); }
    QLabel* ruleLabel() const { return part<QLabel>(lookup, "ruleLabel"); }
    QPushButton* exerciseButton() const { return part<QPushButton>(lookup, "exerciseButton"); }
    QPushButton* flowChartButton() const { return part<QPushButton>(lookup, "flowChartButton"); }
    QLineEdit* searchBox() const { return part<QLineEdit>(lookup, "searchBox"); }
    QLabel* searchMessage() const { return part<QLabel>(lookup, "searchMessage"); }
    QListWidget* searchResults() const { return part<QListWidget>(lookup, "searchResults"); }
    QLineEdit* answerBox() const { return part<QLineEdit>(room, "answerBox"); }
    QLabel* questionChar() const { return part<QLabel>(room, "questionChar"); }

    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand. That also makes the choice count when index 0 was already
    // current.
    void chooseBasic() {
        auto* c = part<QComboBox>(room, "basicSelector");
        c->setCurrentIndex(0);
        emit c->activated(0);
    }
    // Hides the window and empties both boxes, so that a later check of visibility or text can
    // only be met by the action just tried, not by what an earlier one left.
    void resetLookup() {
        lookup->hide();
        textBox()->clear();
        searchBox()->clear();
    }
    // The row of the table shows the character's codes as the table holds them.
    void checkRow(int row, const CharCodes& want) {
        // A character with several codes has them one to a line within its cell, hence the joins.
        // A failed comparison normally returns from this helper only: the test is marked as
        // failed, but its caller carries on.
        QCOMPARE(cell(codeTable(), row, CharColumn), want.text);
        QCOMPARE(cell(codeTable(), row, CodeColumn), want.v3.join('\n'));
        QCOMPARE(cell(codeTable(), row, RadicalsColumn), want.v3Radicals.join('\n'));
        QCOMPARE(cell(codeTable(), row, QuickColumn), want.quick.join('\n'));
        const QString v5 = cell(codeTable(), row, V5Column);
        // When version 5 differs, the cell puts the radicals beside each code, as in TMLC（廿一中金）,
        // so each code is looked for inside the text. When it does not differ, the cell holds just
        // the word 相同.
        if (want.v5Differs)
            for (const QString& code : want.v5) QVERIFY2(v5.contains(code), qPrintable(v5));
        else
            QCOMPARE(v5, QStringLiteral("相同"));
    }
    // The first character of an exercise list's items whose first rule exercise is `entry`.
    QString characterOfRule(int entry) {
        // Walks the built-in list behind the entry and tries the first character of each item.
        // Only a character whose first rule is this entry will do, because the first exercise
        // button belongs to the first rule. An empty result means that none was found, and the
        // caller checks for it.
        const int list = listFor(Selector::Advanced, entry);
        for (const QByteArray& item : builtinList(list)) {
            const QString text = big5::decode(item);
            // at(0) may not be called on an empty string, so an item that decodes to nothing is
            // passed over.
            if (text.isEmpty()) continue;
            const CharCodes c = table.lookupChar(text.at(0).unicode());
            if (c.kind == CharKind::Found && !c.rules.isEmpty() && c.rules.first().entry == entry) return c.text;
        }
        return {};
    }

private slots:
    // The order matters: classroom and owner are read only after buildClassroom. A failure here,
    // for example when the code table does not load, makes Qt Test skip all the tests.
    void initTestCase() {
        buildClassroom();
        room = classroom;
        lookup = &owner->lookupWindow();
        QVERIFY(table.load(CodeLookup::defaultPath()));
        QVERIFY(showClassroom());
    }

    // Qt Test runs this before each test and again before each data row. Choosing the basic
    // exercise undoes a rule exercise started by the test before, and the focus goes to the answer
    // box because several tests type there or check that it keeps the focus.
    void init() {
        freshPrompter();
        resetLookup();
        chooseBasic();
        room->activateWindow();
        answerBox()->setFocus();
    }

    void cleanupTestCase() { tearDownClassroom(); }

    // --- where it opens from -----------------------------------------------------------------

    void opensFromMenuShortcut() {
        // The text is set first and the window then hidden, so that opening it from the menu can
        // be seen to bring back the old text.
        textBox()->setText(QStringLiteral("倉"));
        lookup->hide();
        QCOMPARE(part<QAction>(room, "lookupAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QTest::keyClick(answerBox(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(lookup->isVisible());
        QCOMPARE(textBox()->text(), QStringLiteral("倉"));  // what it showed last
        QVERIFY(answerBox()->text().isEmpty());         // the key did not type into the answer
        // This is the classroom's own focus widget, which a window remembers even while another
        // window is the active one. QApplication::focusWidget() would not answer the question
        // here.
        QCOMPARE(room->focusWidget(), answerBox());

        // Esc puts it away again.
        lookup->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(lookup));
        QTest::keyClick(textBox(), Qt::Key_Escape);
        QVERIFY(!lookup->isVisible());
    }

    void opensFromQuestionCharacter() {
        const QString ch = questionChar()->text();
        QVERIFY(!ch.isEmpty());
        QTest::mouseDClick(questionChar(), Qt::LeftButton);
        QVERIFY(lookup->isVisible());
        QCOMPARE(textBox()->text(), ch);
        QCOMPARE(cell(codeTable(), 0, CharColumn), ch);
        // The answer box keeps the classroom's focus, and the label never takes it.
        QCOMPARE(room->focusWidget(), answerBox());
        QCOMPARE(questionChar()->focusPolicy(), Qt::NoFocus);

        // The second way in starts again from a hidden, empty window; otherwise the double click
        // above would already have met the checks below.
        resetLookup();
        part<QAction>(questionChar(), "questionLookupAction")->trigger();
        QVERIFY(lookup->isVisible());
        QCOMPARE(textBox()->text(), ch);
        // Being a child of the label is not enough for the action to be offered there: it must
        // also be in the label's list of actions.
        QVERIFY(questionChar()->actions().contains(part<QAction>(questionChar(), "questionLookupAction")));
    }

    void opensFromHintWindow() {
        HintWindow& hint = owner->hintWindow();
        const QString ch = room->session().questionChar();
        part<QAction>(&hint, "lookupAction")->trigger();
        QVERIFY(lookup->isVisible());
        QCOMPARE(textBox()->text(), ch);

        resetLookup();
        // The action above was triggered without showing the hint window, but a double click needs
        // the window on the screen.
        hint.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hint));
        QTest::mouseDClick(&hint, Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(lookup->isVisible());
        QCOMPARE(textBox()->text(), ch);
        hint.hide();
    }

    void opensFromRecordWindow() {
        RecordWindow& record = owner->recordWindow();
        ExerciseLists& lists = owner->exerciseLists();
        // The record is emptied first so that 車 is row 0 and 鳥 is row 1, and emptied again at the
        // end so that these two do not stay behind as missed characters for later tests.
        lists.clearRecord();
        lists.addMissed(ExItem{QStringLiteral("車")});
        lists.addMissed(ExItem{QStringLiteral("鳥")});
        record.show();
        QVERIFY(QTest::qWaitForWindowExposed(&record));
        auto* view = part<QListWidget>(&record, "recordView");
        const QRect second = view->visualItemRect(view->item(1));
        // Mouse events go to the viewport, whose coordinates visualItemRect uses. The single click
        // comes first because an item view takes a double click only on the item that was pressed
        // last.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(!record.isVisible());  // the modal record steps out of the lookup's way
        QVERIFY(lookup->isVisible());
        QCOMPARE(textBox()->text(), QStringLiteral("鳥"));

        resetLookup();
        // The double click above closed the record, so it is shown again. The current row decides
        // which character the action looks up: row 0 gives 車.
        record.show();
        view->setCurrentRow(0);
        part<QAction>(view, "lookupAction")->trigger();
        QCOMPARE(textBox()->text(), QStringLiteral("車"));
        lists.clearRecord();
    }

    // --- what it shows -------------------------------------------------------------------------

    void pastedSentenceShowsEveryCharacter() {
        const QString sentence = QStringLiteral("倉頡輸入法很好用，我每天練習。");
        lookup->showFor();
        QGuiApplication::clipboard()->setText(sentence);
        QTest::keyClick(textBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(textBox()->text(), sentence);
        const LookupResult want = table.lookup(sentence);
        QCOMPARE(codeTable()->rowCount(), int(want.chars.size()));
        // size() counts UTF-16 units, so this equality holds because each character and
        // punctuation mark of the sentence takes one unit. A character from the CJK extensions
        // takes two and would break it.
        QCOMPARE(want.chars.size(), sentence.size());
        for (int row = 0; row < want.chars.size(); ++row) {
            const CharCodes& c = want.chars[row];
            if (c.kind == CharKind::Found) {
                checkRow(row, c);
            } else {
                // What has no codes still keeps its row, with an explanation standing where the
                // code would be.
                QCOMPARE(cell(codeTable(), row, CodeColumn), c.answer);
                QVERIFY(!c.answer.isEmpty());
            }
        }
        // Known codes, as letters and radicals.
        QCOMPARE(cell(codeTable(), 0, CodeColumn), QStringLiteral("OIAR"));
        QCOMPARE(cell(codeTable(), 0, RadicalsColumn), QStringLiteral("人戈日口"));
        // The quick code is the first and last letter of the full one: OIAR gives OR.
        QCOMPARE(cell(codeTable(), 0, QuickColumn), QStringLiteral("OR"));
        QCOMPARE(cell(codeTable(), 1, CodeColumn), QStringLiteral("GRMBC"));
        // isHidden() tells whether the label itself was hidden, whatever the state of its window,
        // whereas isVisible() would also be false for a label in a closed window.
        QVERIFY(noticeLabel()->isHidden());
    }

    void chineseThroughInputMethod() {
        lookup->showFor();
                QVERIFY(takesInputMethods(textBox()));
        QVERIFY(!takesInputMethods(searchBox()));  // code letters, whatever mode the learner left on
        // Text still being composed is not part of the box's text; only the commit string is
        // inserted. After both events the box must hold 車 alone and the table one row, not three
        // for 十田車.
        QInputMethodEvent preedit(QStringLiteral("十田"), {});
        QCoreApplication::sendEvent(textBox(), &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("車"));
        QCoreApplication::sendEvent(textBox(), &commit);
        QCOMPARE(textBox()->text(), QStringLiteral("車"));
        QCOMPARE(codeTable()->rowCount(), 1);
        checkRow(0, table.lookupChar(U'車'));
        QCOMPARE(cell(codeTable(), 0, RadicalsColumn), QStringLiteral("十田十"));
        QVERIFY(flowChartButton()->isVisible());

        // A character typed over the one shown is shown in detail, with its own buttons.
        textBox()->clear();
        // Each commit replaces the selected text, so the box goes from 你 to 取 and the table stays
        // at one row. 你 has no flow chart example and 取 has one, so the button has to appear on
        // the second round.
        for (const QString& ch : {QStringLiteral("你"), QStringLiteral("取")}) {
            textBox()->selectAll();
            QInputMethodEvent typed;
            typed.setCommitString(ch);
            QCoreApplication::sendEvent(textBox(), &typed);
        }
        QCOMPARE(textBox()->text(), QStringLiteral("取"));
        QCOMPARE(codeTable()->rowCount(), 1);
        QVERIFY(flowChartButton()->isVisible());
        QCOMPARE(flowChartButton()->text(), QStringLiteral("看流程圖字例「取」"));
    }

    void badInput_data() {
        QTest::addColumn<QString>("text");
        // rows is the number of table rows expected, and notice tells whether the line of advice
        // is to be seen.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("notice");
        QTest::newRow("latin") << QStringLiteral("Zoë") << 3 << false;
        // Four Latin letters get their four rows like any other text, but because together they
        // could be a code, the notice is shown as well.
        QTest::newRow("looks like a code") << QStringLiteral("OIAR") << 4 << true;
        QTest::newRow("digits") << QStringLiteral("42３") << 3 << false;
        QTest::newRow("symbols") << QStringLiteral("！@♥") << 3 << false;
        // Half of a surrogate pair is no character, yet it must still get a row with an answer.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 1 << false;
        QTest::newRow("private use") << QString(QChar(0xE000)) << 1 << false;
        // Blanks alone make no rows, so the notice is all the learner has to go by.
        QTest::newRow("blanks only") << QStringLiteral("   ") << 0 << true;
        // With 57 characters over the limit the table stops at kMaxLookupChars rows, and the
        // notice must name the 57, which the last line of the test looks for.
        QTest::newRow("too long") << QString(kMaxLookupChars + 57, QChar(0x4E2D)) << kMaxLookupChars << true;
    }
    void badInput() {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(bool, notice);
        lookup->showFor();
        QGuiApplication::clipboard()->setText(text);
        textBox()->clear();
        QTest::keyClick(textBox(), Qt::Key_V, Qt::ControlModifier);
        // The expected result is worked out from what the box holds after the paste, not from the
        // pasted string, so any change the box makes to the text counts on both sides.
        const LookupResult want = table.lookup(textBox()->text());
        QCOMPARE(codeTable()->rowCount(), rows);
        QCOMPARE(noticeLabel()->isVisible(), notice);
        if (notice) QCOMPARE(noticeLabel()->text(), want.notice);
        for (int row = 0; row < rows; ++row) {
            const CharCodes& c = want.chars[row];
            if (c.kind == CharKind::Found) continue;
            // A clear answer in place of the codes, and nothing that looks like a code.
            QVERIFY(!c.answer.isEmpty());
            QCOMPARE(cell(codeTable(), row, CodeColumn), c.answer);
            // The answer is spread over the code, radicals, quick and version 5 columns, which
            // makes the four.
            QCOMPARE(codeTable()->columnSpan(row, CodeColumn), 4);
            QVERIFY(!cell(codeTable(), row, CharColumn).isEmpty());
            // The rule text belongs to the current row, so it may be showing only if some other
            // row is current.
            QVERIFY(ruleLabel()->isHidden() || row != codeTable()->currentRow());
        }
        if (text.size() > kMaxLookupChars) QVERIFY(noticeLabel()->text().contains(QString::number(57)));
    }

    void reverseSearch_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");  // a character the results must hold, or none
        QTest::addColumn<bool>("ok");
        QTest::newRow("whole code") << "JWJ" << "車" << true;
        QTest::newRow("lower case") << "oiar" << "倉" << true;
        // A question mark stands for one letter: GRMB? finds 頡, whose code is GRMBC. A star stands
        // for a run of letters: OI* finds OIAR, and *WJ finds JWJ.
        QTest::newRow("one unknown") << "GRMB?" << "頡" << true;
        QTest::newRow("unknown run") << "OI*" << "倉" << true;
        QTest::newRow("run in front") << "*WJ" << "車" << true;
        QTest::newRow("many, capped") << "A*" << "" << true;
        QTest::newRow("no letters") << "??" << "" << false;
        QTest::newRow("too long") << "ABCDEF" << "" << false;
        QTest::newRow("digits") << "12" << "" << false;
        // Here the letters are acceptable but match nothing, and that counts as not ok too, just
        // like keys that cannot be searched.
        QTest::newRow("nothing has it") << "ZZ" << "" << false;
        QTest::newRow("characters of the CJK extensions") << "HQ?U" << "" << true;
    }
    // The check behind that note: a face draws 日, none draws a private character of plane 16.
    void facesThatDraw() {
        QVERIFY(someFaceDraws(U'日'));
        QVERIFY(someFaceDraws(U'A'));
        QVERIFY(!someFaceDraws(0x10FFFD));
    }

    void reverseSearch() {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(bool, ok);
        lookup->showFor();
        searchBox()->setFocus();
        QTest::keyClicks(searchBox(), keys);
        QTest::keyClick(searchBox(), Qt::Key_Return);
        const SearchResult want = table.search(keys);
        QCOMPARE(want.ok, ok);
        QVERIFY(!want.message.isEmpty());
        // Characters no installed face can draw show as boxes: the message says so, and how many.
        int undrawable = 0;
        // The count depends on the fonts of the machine running the test, so it is worked out here
        // and not written as a fixed number. toUcs4 gives the whole code point of characters that
        // take two UTF-16 units.
        for (const CodeMatch& m : want.matches) undrawable += someFaceDraws(m.character.toUcs4().value(0)) ? 0 : 1;
        const QString note = QStringLiteral("有%1個字這部電腦沒有字型可以顯示").arg(undrawable);
        QVERIFY(searchMessage()->text().startsWith(want.message));
        QCOMPARE(searchMessage()->text().contains(note), undrawable > 0);
        QCOMPARE(searchMessage()->text() == want.message, undrawable == 0);
        QCOMPARE(searchResults()->count(), int(want.matches.size()));
        QStringList shown;
        for (int i = 0; i < searchResults()->count(); ++i)
            shown << searchResults()->item(i)->data(Qt::UserRole).toString();
        if (!expected.isEmpty()) QVERIFY2(shown.contains(expected), qPrintable(shown.join(' ')));
        if (QTest::currentDataTag() == QByteArray("many, capped")) {
            // total counts all the matches while the list stops at kMaxSearchResults, so the
            // message has to give the larger number.
            QVERIFY(want.total > kMaxSearchResults);
            QCOMPARE(searchResults()->count(), kMaxSearchResults);
            QVERIFY(searchMessage()->text().contains(QString::number(want.total)));
        }
        if (!expected.isEmpty()) {
            // A result double-clicked is looked up above.
            const int row = int(shown.indexOf(expected));
            // The signal is emitted directly, since whether one click or two activates an item
            // depends on the platform's style. The row is valid, because the check above has
            // already returned if the character was absent.
            emit searchResults()->itemActivated(searchResults()->item(row));
            QCOMPARE(textBox()->text(), expected);
        }
    }

    // --- the rule and the flow chart ---------------------------------------------------------------

    void ruleExerciseStarts_data() {
        QTest::addColumn<int>("entry");
        // The rows come from the catalogue, so a built-in rule exercise added there is tested
        // without a change here. Entries beyond the last built-in list are left out, as
        // characterOfRule reads built-in lists only.
        for (const CatalogueEntry& e : catalogue())
            if (e.selector == Selector::Advanced && e.list <= exercise_id::kLastBuiltIn)
                QTest::newRow(e.name) << e.entry;
    }
    void ruleExerciseStarts() {
        QFETCH(int, entry);
        const QString ch = characterOfRule(entry);
        QVERIFY2(!ch.isEmpty(), "no character of the exercise has it as its first rule");
        lookup->showFor(ch);
        QVERIFY(ruleLabel()->isVisible());
        QVERIFY2(ruleLabel()->text().contains(codeRuleSentence(entry)), qPrintable(ruleLabel()->text()));
        QVERIFY(exerciseButton()->isVisible());
        const int list = listFor(Selector::Advanced, entry);
        // The exercise must not be running already, or the click would prove nothing; init() sees
        // to that by choosing the basic one. Lists are compared by address, so this asks whether
        // it is the very same list.
        QVERIFY(room->session().activeList() != &owner->exerciseLists().list(list));
        QTest::mouseClick(exerciseButton(), Qt::LeftButton);
        QVERIFY(!lookup->isVisible());
        QString name;
        for (const CatalogueEntry& e : catalogue())
            if (e.selector == Selector::Advanced && e.entry == entry) name = QString::fromUtf8(e.name);
        QCOMPARE(part<QLabel>(room, "exerciseName")->text(), name);
        QCOMPARE(part<QComboBox>(room, "advancedSelector")->currentIndex(), entry);
        QCOMPARE(room->session().activeList(), &owner->exerciseLists().list(list));
        QVERIFY(answerBox()->isEnabled());
    }

    void characterOfTwoExercises() {
        // 虎 is asked in two rule exercises: each has its sentence and its button.
        const CharCodes c = table.lookupChar(U'虎');
        QCOMPARE(c.rules.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // The window is asked for again on each round, because pressing an exercise button
            // puts it away.
            lookup->showFor(QStringLiteral("虎"));
            QVERIFY(ruleLabel()->text().contains(c.rules[i].rule));
            auto* button = i == 0 ? exerciseButton() : part<QPushButton>(lookup, "secondExerciseButton");
            QVERIFY(button->isVisible());
            QVERIFY(button->text().contains(c.rules[i].exercise));
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(part<QComboBox>(room, "advancedSelector")->currentIndex(), c.rules[i].entry);
            QCOMPARE(part<QLabel>(room, "exerciseName")->text(), c.rules[i].exercise);
        }
    }

    // The table keeps room for a few characters under the longest rule text (為, in three rule
    // exercises), and what is typed never widens it past the window (digits, Latin, a long line);
    // so too in the room it is given beside the classroom on a 1024 × 768 screen.
    void tableKeepsItsRoom_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        const QSize wide(430, 540), small(374, 545);
        QTest::newRow("為, three rules") << QStringLiteral("為") << wide;
        QTest::newRow("為 first of three, at 1024 × 768") << QStringLiteral("為事華") << small;
        QTest::newRow("digits") << QStringLiteral("123") << wide;
        QTest::newRow("Latin") << QStringLiteral("abcdefghijklmnopqrstuvwxyz") << wide;
        QTest::newRow("a sentence") << QStringLiteral("倉頡輸入法是一種中文輸入法，為朱邦復所發明") << wide;
        QTest::newRow("letters and blanks, beside a 1280 × 800 classroom") << QStringLiteral("iknf jlln tmtj")
                                                                          << QSize(427, 545);
        QTest::newRow("letters and blanks, at 1024 × 768") << QStringLiteral("iknf jlln tmtj") << small;
        QTest::newRow("a sentence, at 1024 × 768") << QStringLiteral("為倉頡輸入法是一種中文輸入法") << small;
    }
    void tableKeepsItsRoom() {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        // The size is set before the text, so the rows and the rule text are laid out for the
        // width being tried. The processEvents call below lets pending layout work finish before
        // heights are read.
        lookup->resize(size);
        lookup->showFor(text);
        QVERIFY(QTest::qWaitForWindowExposed(lookup));
        QApplication::processEvents();
        QTableWidget* t = codeTable();
        // The space wanted is the header plus up to three rows. With a header of 24 px and three
        // rows of 30 px it would be 114 px; the viewport's height leaves the header out, so the
        // header is added on that side too.
        const int rows = qMin(3, t->rowCount());
        int needed = t->horizontalHeader()->height();
        for (int r = 0; r < rows; ++r) needed += t->rowHeight(r);
        QVERIFY2(t->viewport()->height() + t->horizontalHeader()->height() >= needed,
                 qPrintable(QStringLiteral("%1 px for %2 rows of %3 px").arg(t->viewport()->height()).arg(rows).arg(needed)));
        QVERIFY2(!t->horizontalScrollBar()->isVisible(), "a column runs past the window");
        // The rule text is whole, every line of it (scrolled to where the window has no room).
        if (ruleLabel()->isVisible())
            QVERIFY2(ruleLabel()->height() >= ruleLabel()->heightForWidth(ruleLabel()->width()),
                     qPrintable(QStringLiteral("%1 px for %2 px of text").arg(ruleLabel()->height())
                                    .arg(ruleLabel()->heightForWidth(ruleLabel()->width()))));
    }

    // In a window too short for all of 為's rule text and buttons, Tab from the table reaches the
    // first rule button, and the rule text scrolls to show it.
    void tabReachesARuleButtonOutOfSight() {
        lookup->resize(374, 545);
        lookup->showFor(QStringLiteral("為事華"));
        QVERIFY(QTest::qWaitForWindowExposed(lookup));
        auto* area = part<QScrollArea>(lookup, "ruleArea");
        auto* first = part<QPushButton>(lookup, "exerciseButton");
        // Translates the button's rectangle into the viewport's coordinates and asks that all of
        // it lies inside; a button cut off at the edge does not count as in sight.
        const auto inSight = [&](QWidget* w) {
            return area->viewport()->rect().contains(QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size()));
        };
        // If larger fonts or margins ever change so that the button fits from the start, the test
        // stops here and does not pass without any scrolling.
        QVERIFY2(!inSight(first), "the window has room for all of it: the case is not tried");
        lookup->activateWindow();
        // QApplication::focusWidget() reports a widget only in the active window, so the focus
        // checks have to wait for the activation.
        QTRY_VERIFY(lookup->isActiveWindow());
        codeTable()->setFocus();
        QCOMPARE(QApplication::focusWidget(), codeTable());
        QTest::keyClick(codeTable(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(inSight(first));
    }

    void flowChartExampleOpens() {
        for (int k = 1; k <= 10; ++k) {
            const QString ch = flowChartExampleChars().at(k - 1);
            lookup->showFor(ch);
            QVERIFY(flowChartButton()->isVisible());
            FlowChart* opened = nullptr;
            QStringList marked;
            // The handler runs while the click below is still being dealt with, so it must be set
            // beforehand. A dialog that is not the flow chart leaves opened null, and the check
            // after the click then fails.
            P().onExec = [&](QDialog* d) {
                opened = qobject_cast<FlowChart*>(d);
                if (!opened) return 0;
                for (int i = 2; i <= 13; ++i) {
                    auto* mark = part<QLabel>(d, qPrintable(QStringLiteral("mark%1").arg(i)));
                    // Marks are gathered here and compared after the click, because QCOMPARE
                    // returns without a value on failure, which a lambda returning int does not
                    // allow.
                    if (!mark->isHidden()) marked << mark->text();
                }
                QTest::keyClick(part<QPushButton>(d, qPrintable(QStringLiteral("exampleButton%1").arg(k))), Qt::Key_Space);
                return 0;
            };
            QTest::mouseClick(flowChartButton(), Qt::LeftButton);
            QVERIFY2(opened, qPrintable(ch));
            QVERIFY(!marked.isEmpty());
            for (const QString& m : marked) QCOMPARE(m, ch);
        }
        // The handler refers to variables local to the loop, so it must not stay in place once
        // they are gone.
        P().onExec = {};
    }

    // The codes shown are the ones the learner's input method types: 犬 IK (not IKXX), 虎 YPHU
    // (YPHN is version 5's), 黃 TMWC with version 5's TMLC, and 扌 its letter Q and XQ.
    void codesAsTheInputMethodTypesThem() {
        lookup->showFor(QStringLiteral("犬虎黃扌"));
        QCOMPARE(codeTable()->rowCount(), 4);
        QCOMPARE(cell(codeTable(), 0, CodeColumn), QStringLiteral("IK"));
        QCOMPARE(cell(codeTable(), 0, QuickColumn), QStringLiteral("IK"));
        QCOMPARE(cell(codeTable(), 0, V5Column), QStringLiteral("相同"));
        QCOMPARE(cell(codeTable(), 1, CodeColumn), QStringLiteral("YPHU"));
        QCOMPARE(cell(codeTable(), 1, QuickColumn), QStringLiteral("YU"));
        // A version 5 cell lists all the codes of that version, even one shared with the column
        // before it: 虎 has YPHN and also YPHU.
        QCOMPARE(cell(codeTable(), 1, V5Column), QStringLiteral("YPHN（卜心竹弓）\nYPHU（卜心竹山）"));
        QCOMPARE(cell(codeTable(), 2, CodeColumn), QStringLiteral("TMWC"));
        QCOMPARE(cell(codeTable(), 2, V5Column), QStringLiteral("TMLC（廿一中金）"));
        QCOMPARE(cell(codeTable(), 3, CodeColumn), QStringLiteral("Q（字形）\nXQ"));
        QCOMPARE(cell(codeTable(), 3, RadicalsColumn), QStringLiteral("手\n難手"));
        // Selecting the row of 扌 brings its explanation into the rule text, which until then need
        // not be about the fourth character.
        codeTable()->setCurrentCell(3, CodeColumn);
        QVERIFY(ruleLabel()->isVisible());
        QVERIFY2(ruleLabel()->text().contains(QStringLiteral("Q 鍵（手）的輔助字形")), qPrintable(ruleLabel()->text()));
        QVERIFY2(ruleLabel()->text().contains(QStringLiteral("XQ")), qPrintable(ruleLabel()->text()));
        for (int row = 0; row < 4; ++row) QVERIFY(!cell(codeTable(), row, CodeColumn).contains(QStringLiteral("可能不收")));

        // A character the input method lacks shows libcangjie's codes, said to be unchecked.
        lookup->showFor(QStringLiteral("𧜲"));
        QCOMPARE(cell(codeTable(), 0, CodeColumn), QStringLiteral("LCOB\n（輸入法可能不收）"));
        QVERIFY2(ruleLabel()->text().contains(QStringLiteral("libcangjie")), qPrintable(ruleLabel()->text()));
        lookup->showFor(QStringLiteral("⺆"));  // no version-5 code
        QCOMPARE(cell(codeTable(), 0, V5Column), QStringLiteral("（無）"));

        // A shape the input method cannot type alone: its letter only, no stroke-by-stroke code.
        lookup->showFor(QStringLiteral("𠄌"));
        QCOMPARE(cell(codeTable(), 0, CodeColumn), QStringLiteral("V（字形）"));
        QVERIFY2(ruleLabel()->text().contains(QStringLiteral("沒有單獨打這個字形的碼")), qPrintable(ruleLabel()->text()));

        // The reverse search no longer finds 犬 under IKXX.
        searchBox()->setText(QStringLiteral("IKXX"));
        QTest::keyClick(searchBox(), Qt::Key_Return);
        for (int i = 0; i < searchResults()->count(); ++i)
            QVERIFY(searchResults()->item(i)->data(Qt::UserRole).toString() != QStringLiteral("犬"));
    }

    void otherCharacterShowsCodesOnly() {
        // These three checks make sure that 你 still suits the test: it has codes but no rule, and
        // a flowExample of 0 stands for no place in the flow chart.
        const CharCodes c = table.lookupChar(U'你');
        QCOMPARE(c.kind, CharKind::Found);
        QVERIFY(c.rules.isEmpty());
        QCOMPARE(c.flowExample, 0);
        lookup->showFor(QStringLiteral("你"));
        checkRow(0, c);
        QVERIFY(ruleLabel()->isHidden());
        QVERIFY(exerciseButton()->isHidden());
        QVERIFY(part<QPushButton>(lookup, "secondExerciseButton")->isHidden());
        QVERIFY(flowChartButton()->isHidden());
    }

    // --- the table ----------------------------------------------------------------------------------

    void unusableTableReportedOnce_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << false;
        QTest::newRow("damaged") << true;
    }
    void unusableTableReportedOnce() {
        QFETCH(bool, present);
        // What has been reported is remembered outside the window, so it is cleared here to let
        // each data row begin with its report still due.
        forgetReportedMissing();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("codes.tbl"));
        if (present) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file exists and can be read, but its content is no code table, so it must be
            // refused for what it holds and not for being absent.
            f.write(QByteArray(4096, 'x'));
        }
        // A separate window with its own path leaves the shared one and its working table alone.
        LookupWindow window(path);
        window.showFor(QStringLiteral("倉"));
        part<QLineEdit>(&window, "searchBox")->setText(QStringLiteral("OIAR"));
        window.searchCode();
        window.showFor(QStringLiteral("頡"));
        // Two lookups and a search all need the table, yet only the first failure may raise a
        // message; afterwards the notice in the window is what tells the learner.
        QCOMPARE(P().shown.size(), 1);
        QCOMPARE(P().shown.first().icon, Prompter::Icon::Error);
        QVERIFY2(P().shown.first().text.contains(QFileInfo(path).fileName()), qPrintable(P().shown.first().text));
        auto* notice = part<QLabel>(&window, "noticeLabel");
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("查碼表無法使用")));
        QCOMPARE(part<QTableWidget>(&window, "codeTable")->rowCount(), 0);
        QCOMPARE(part<QListWidget>(&window, "searchResults")->count(), 0);
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The moc file is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestLookup)
#include "test_lookup.moc"
