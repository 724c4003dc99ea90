// The classroom: choosing exercises, typing and grading, the pause and the next question, hints,
// giving up, the time limit and score sheet, the record and its review.
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/ExerciseLists.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "data/Lists.h"
#include "data/Messages.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/Classroom.h"
#include "windows/ClassroomScene.h"
#include "windows/FlowChart.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/Manual.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/TypingReport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <QInputMethodEvent>

#include <csignal>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The hint window's buttons by number: 1 first key, 2 last key, 3 first two keys, 4 whole code.
const char* const kHintButtons[] = {"", "firstKeyButton", "lastKeyButton", "firstTwoKeysButton", "wholeCodeButton"};

// Whether a label shows one of the lines of a kind (praises, consolations).
bool isOneOf(const QList<QByteArray>& lines, const QString& text) { return lines.contains(big5::encode(text)); }

// The classroom's scene: the bee, the book, the clock and the music.
ClassroomScene* sceneOf(const QObject* classroom) { return part<ClassroomScene>(classroom, "scene"); }

const QString kOneLetterMissed = QStringLiteral("單碼字，再試試吧！");

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class ClassroomTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowOwner> owner;
    Classroom* w = nullptr;
    RecordWindow* recordWindow = nullptr;
    ExerciseLists* lists = nullptr;
    ScoreSheet* scoreSheet = nullptr;
    ShapeChart* shapeChart = nullptr;
    HintWindow* hintWindow = nullptr;
    TypingReport* typingReport = nullptr;
    std::unique_ptr<ScopedPrompter> sp;
    QStringList startupBoxes;
    // The program's folder; cases that read exall.dta from a folder of their own point it there.
    QString resourceDir;

    ScriptedPrompter& P() { return sp->p; }

    // The classroom's controls that most cases use, found by objectName.
    QLineEdit* answerBox() const { return part<QLineEdit>(w, "answerBox"); }
    QLabel* questionChar() const { return part<QLabel>(w, "questionChar"); }
    QLabel* openLadybird() const { return part<QLabel>(w, "openLadybird"); }
    QLabel* firstMessage() const { return part<QLabel>(w, "firstMessage"); }
    QLabel* secondMessage() const { return part<QLabel>(w, "secondMessage"); }
    QLabel* radicalEcho() const { return part<QLabel>(w, "radicalEcho"); }
    QComboBox* basicSelector() const { return part<QComboBox>(w, "basicSelector"); }
    QComboBox* advancedSelector() const { return part<QComboBox>(w, "advancedSelector"); }
    QLabel* exerciseName() const { return part<QLabel>(w, "exerciseName"); }
    QLabel* questionNumber() const { return part<QLabel>(w, "questionNumber"); }
    QFrame* clockHeader() const { return part<QFrame>(w, "clockHeader"); }
    QLabel* timeLeft() const { return part<QLabel>(w, "timeLeft"); }
    QTimer* countdownTimer() const { return part<QTimer>(w, "countdownTimer"); }
    QTimer* pauseTimer() const { return part<QTimer>(w, "pauseTimer"); }
    QAction* musicAction() const { return part<QAction>(w, "musicAction"); }
    QAction* randomModeAction() const { return part<QAction>(w, "randomModeAction"); }

    void choose(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void chooseBasic() { choose(basicSelector(), 0); }  // 日A 月B ... 卜Y
    void type(const char* keys) { QTest::keyClicks(answerBox(), QString::fromLatin1(keys)); }
    void enter() { QTest::keyClick(answerBox(), Qt::Key_Return); }
    void answer(const char* keys) {
        answerBox()->clear();
        type(keys);
        enter();
    }
    // Windows the program builds from the Resource folder in `dir`; the tests' folder is back in
    // force once they stand.
    std::unique_ptr<WindowOwner> windowsFrom(const QString& dir) {
        setAppDir(dir);
        auto windows = std::make_unique<WindowOwner>();
        windows->build();
        setAppDir(resourceDir);
        return windows;
    }
    QList<QString> boxTexts() const {
        QList<QString> out;
        for (const auto& s : sp->p.shown) out << s.text;
        return out;
    }

    // The name, the question number and the clock stand whole, side by side, in the status bar.
    void statusBarReadable() {
        QVERIFY(questionNumber()->isVisible());
        const QRect name = exerciseName()->geometry();
        const QRect number = questionNumber()->geometry();
        QVERIFY2(name.width() >= exerciseName()->fontMetrics().horizontalAdvance(exerciseName()->text()),
                 qPrintable(exerciseName()->text()));
        QVERIFY2(number.width() >= questionNumber()->fontMetrics().horizontalAdvance(questionNumber()->text()),
                 qPrintable(questionNumber()->text()));
        QVERIFY2(name.right() < number.left(), qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                                               .arg(exerciseName()->text())
                                                               .arg(name.right())
                                                               .arg(questionNumber()->text())
                                                               .arg(number.left())));
        QVERIFY(name.left() > part<QLabel>(w, "titlePicture")->geometry().right());
        QVERIFY2(number.right() < clockHeader()->geometry().left(),
                 qPrintable(QStringLiteral("%1 ends at %2, the clock starts at %3")
                                .arg(questionNumber()->text())
                                .arg(number.right())
                                .arg(clockHeader()->geometry().left())));
    }

private slots:
    void initTestCase() {
        initTestEnvironment();
        resourceDir = appDir();
        prepareApplication();  // as the program does: its name, faces, menus, translations
        qApp->setQuitOnLastWindowClosed(false);
        sp = std::make_unique<ScopedPrompter>();
        owner = std::make_unique<WindowOwner>();
        owner->build();
        owner->buildLater();
        w = &owner->classroom();
        recordWindow = &owner->recordWindow();
        lists = &owner->exerciseLists();
        scoreSheet = &owner->scoreSheet();
        shapeChart = &owner->shapeChart();
        hintWindow = &owner->hintWindow();
        typingReport = &owner->typingReport();
        for (const auto& s : P().shown) startupBoxes << s.text;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The animations and the clock are driven by hand here.
        for (const char* timer : {"clockTimer", "beeTimer", "bookTimer"}) part<QTimer>(w, timer)->stop();
    }

    void init() {
        sp.reset();  // the old one must go first: it restores the default prompter
        sp = std::make_unique<ScopedPrompter>();
        pauseTimer()->stop();
        w->session().stopTimeLimit();
        w->setRandomMode(false);
        setAppDir(resourceDir);
        lists->clearRecord();
        chooseBasic();
        P().shown.clear();
    }

    void cleanupTestCase() {
        sp.reset();
        owner.reset();
    }

    // --- start-up and layout --------------------------------------------------------------------

    void startupState() {
        QCOMPARE(w->centralWidget()->size(), QSize(632, 434));
        QCOMPARE(w->size(), QSize(632, 434 + w->menuBar()->height()));
        QCOMPARE(w->windowTitle(), QStringLiteral("雲杉軟體 - 星橋字塾"));
        QCOMPARE(owner->helpWindow().helpFile(), appDir() + "QUARB16.html");
        QCOMPARE(sceneOf(w)->musicFile(), appDir() + "Resource/Music/CJBG.wav");
        // A fresh classroom: nothing chosen yet.
        WindowOwner freshWindows;
        freshWindows.build();
        Classroom* fresh = &freshWindows.classroom();
        QVERIFY(!part<QLineEdit>(fresh, "answerBox")->isEnabled());
        QVERIFY(!part<QToolButton>(fresh, "hintButton")->isEnabled());
        QVERIFY(!part<QToolButton>(fresh, "giveUpButton")->isEnabled());
        QVERIFY(part<QAction>(fresh, "giveUpAction")->isEnabled());
        QVERIFY(part<QAction>(fresh, "hintAction")->isEnabled());
        QVERIFY(part<QLabel>(fresh, "questionChar")->isHidden());
        QVERIFY(part<QLabel>(fresh, "openLadybird")->isHidden());
        QVERIFY(part<QFrame>(fresh, "timePanel")->isHidden());
        QCOMPARE(part<QLabel>(fresh, "firstMessage")->text(), QStringLiteral("同學，請選擇你想做的練習。"));
        QCOMPARE(part<QLabel>(fresh, "secondMessage")->text(), QStringLiteral("並切換掉任何中文輸入模式。"));
        for (const char* option : {"musicAction", "showKeysAction", "showRadicalsAction", "showClockAction"})
            QVERIFY2(part<QAction>(fresh, option)->isChecked(), option);
        QVERIFY(!part<QAction>(fresh, "randomModeAction")->isChecked());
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
        QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name));
    }

    void menus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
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
        QVERIFY(a);
        QCOMPARE(a->text(), text);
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
            m->setMinimumWidth(minimumWidth);
            QEvent relayout(QEvent::StyleChange);
            QApplication::sendEvent(m, &relayout);
            m->resize(m->sizeHint());
            return m->grab().toImage();
        };
        const QImage own = render(0);
        const QImage wide = render(own.width() + 200);
        render(0);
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
        QCOMPARE(b->toolTip(), caption);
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
        w->session().giveUp();
        w->session().grade("X");
        QVERIFY(w->session().missed() && w->session().doneCount() == 1);
        choose(Selector(selector) == Selector::Basic ? basicSelector() : advancedSelector(), entry);
        QCOMPARE(w->session().activeList(), &lists->list(list));
        QCOMPARE(w->session().activeList()->count(), count);
        QCOMPARE(w->session().questionIndex(), 0);
        QCOMPARE(w->session().rightCount() + w->session().doneCount() + w->session().giveUpCount(), 0);
        QVERIFY(!w->session().missed());
        QCOMPARE(exerciseName()->text(), name);
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QCOMPARE(questionChar()->text(), big5::decode(builtinList(list).first().left(2)));
        QVERIFY(!questionChar()->isHidden() && !openLadybird()->isHidden());
        QVERIFY(answerBox()->isEnabled() && part<QToolButton>(w, "hintButton")->isEnabled() &&
                part<QToolButton>(w, "giveUpButton")->isEnabled());
        QCOMPARE(firstMessage()->text(), QStringLiteral("這個練習有%1題，").arg(count));
        QCOMPARE(secondMessage()->text(), QStringLiteral("可以開始練習，亦可按時鐘設定時限。"));
        QVERIFY(answerBox()->hasFocus());
    }

    void chooseInRandomMode() {
        w->setRandomMode(true);
        choose(advancedSelector(), 2);
        QVERIFY(questionNumber()->isHidden());
        QVERIFY(w->session().questionIndex() >= 0 && w->session().questionIndex() < 34);
        QCOMPARE(firstMessage()->text(), QStringLiteral("你已設定隨機出題，任何時間均可停止。"));
    }

    void chooseEndsTimeLimit() {
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        QVERIFY(countdownTimer()->isActive());
        choose(advancedSelector(), 0);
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
        QTest::newRow("basic, down") << 2 << -120;
        QTest::newRow("basic, up") << 2 << 120;
        QTest::newRow("advanced, down") << 1 << -120;
        QTest::newRow("advanced, up") << 1 << 120;
    }
    void wheelOverSelector() {
        QFETCH(int, selector);
        QFETCH(int, delta);
        QComboBox* c = selector == 2 ? basicSelector() : advancedSelector();
        choose(c, 2);
        const ExList* list = w->session().activeList();
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        answer("x");
        const QPointF at(c->width() / 2.0, c->height() / 2.0);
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
        QVERIFY(!countdownTimer()->isActive());
    }

    // --- exall.dta --------------------------------------------------------------------------------

    void exallReadOnce() {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Data");
        const QString file = dir.path() + "/Resource/Data/exall.dta";
        writeFile(file, B5("日A\r\n月B\r\n金C"));
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList(), &lists->endless());
        QCOMPARE(w->session().activeList()->count(), 3);
        QVERIFY(randomModeAction()->isChecked());
        QCOMPARE(w->session().questionIndex(), 0);
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QCOMPARE(firstMessage()->text(), QStringLiteral("這個練習有3題，  自動進入隨機模式！"));
        // A second choice does not read the file again.
        writeFile(file, B5("木D\r\n"));
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList()->count(), 3);
        QCOMPARE(firstMessage()->text(), QStringLiteral("你已設定隨機出題，任何時間均可停止。  自動進入隨機模式！"));
        QVERIFY(P().shown.isEmpty());
        lists->endless().clear();
    }

    void exallUnusable_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("icon");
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
        if (kind == "empty") writeFile(file, QByteArray());
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        if (kind == "zero") QCOMPARE(::symlink("/dev/zero", QFile::encodeName(file).constData()), 0);
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        choose(advancedSelector(), 3);  // 複合字練習
        answerBox()->setText(QStringLiteral("AB"));
        const ExList* before = w->session().activeList();
        choose(advancedSelector(), 12);
        QCOMPARE(P().shown.size(), 1);
        QCOMPARE(int(P().shown[0].icon), icon);
        QVERIFY2(P().shown[0].text.contains(QFileInfo(file).absoluteFilePath()) ||
                     P().shown[0].text.contains(QDir::toNativeSeparators(file)),
                 qPrintable(P().shown[0].text));
        QCOMPARE(w->session().activeList(), before);
        QCOMPARE(advancedSelector()->currentIndex(), 3);
        QCOMPARE(exerciseName()->text(), QStringLiteral("複合字練習"));
        QCOMPARE(answerBox()->text(), QStringLiteral("AB"));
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
        writeFile(file, longLine + "\r\n" + longLine + "\r\n" + B5("日A\r\n"));
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        choose(advancedSelector(), 12);
        QCOMPARE(w->session().activeList(), &lists->endless());
        QCOMPARE(P().shown.size(), 1);  // one report for both lines
        QCOMPARE(P().shown[0].icon, Prompter::Icon::Warning);
        QVERIFY2(P().shown[0].text.contains(QStringLiteral("有 2 行太長")), qPrintable(P().shown[0].text));
        const ExItem cutItem = itemOfBig5Line(B5("字") + QByteArray(kMaxItemBytes - 2, 'Q'));
        QCOMPARE(w->session().activeList()->items, (QList<ExItem>{cutItem, cutItem, itemOfBig5Line(B5("日A"))}));
        QCOMPARE(w->session().questionIndex(), 0);

        // A code of more than five letters has a first line of its own, and its whole code as a hint.
        answer("QQQQQQ");
        QCOMPARE(firstMessage()->text(), QStringLiteral("這個字的碼超過五個，看看答案提示吧！"));
        QCOMPARE(lists->record().items, QList<ExItem>{cutItem});
        part<QAction>(w, "hintAction")->trigger();
        part<QToolButton>(hintWindow, "wholeCodeButton")->click();
        QCOMPARE(part<QLabel>(hintWindow, "codeLabel")->text(), QString(kMaxItemBytes - 2, QLatin1Char('Q')));
        hintWindow->close();
        lists->endless().clear();
    }

    // --- typing and grading --------------------------------------------------------------------------

    void typingShowsLettersAndRadicals() {
        type("hqbu");
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBU"));
        QCOMPARE(radicalEcho()->text(), QStringLiteral("竹手月山"));
        // Z, digits, the blank and punctuation cannot be typed.
        type("z9.");
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBU"));
        QTest::keyClick(answerBox(), Qt::Key_Backspace);
        QCOMPARE(answerBox()->text(), QStringLiteral("HQB"));
        QCOMPARE(radicalEcho()->text(), QStringLiteral("竹手月"));
        type("abcdef");
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBABC"));  // six letters at most
        QTest::keyClick(answerBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(answerBox()->text(), QStringLiteral("HQBABC"));
        // Text that gets in some other way (a paste) is shown in upper case as well.
        answerBox()->clear();
        answerBox()->insert(QStringLiteral("hq"));
        emit answerBox()->textEdited(answerBox()->text());
        QCOMPARE(answerBox()->text(), QStringLiteral("HQ"));
    }

    // The box expects key letters: a Chinese input method left on must neither be offered the box
    // (the question the toolkit asks before handing keys to it) nor get Chinese into it.
    void answerBoxRefusesInputMethods() {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(answerBox(), &query);
        QVERIFY(!query.value(Qt::ImEnabled).toBool());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("日a 月"));
        QApplication::sendEvent(answerBox(), &commit);
        QCOMPARE(answerBox()->text(), QStringLiteral("A"));
        QCOMPARE(radicalEcho()->text(), QStringLiteral("日"));
        QCOMPARE(w->session().rightCount(), 0);
    }

    // Every key a learner may press in the answer box, as real key events with the text X11 gives
    // them (QTest presses the modifier keys of a chord first, as a keyboard does). Only Enter and Space grade; the
    // editing keys edit; letters type in upper case; everything else leaves the box alone.
    // The box starts as "ABC" with the cursor after A; the question is 日A, so grading "ABC"
    // would be a wrong answer.
    void answerBoxKeys_data() {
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
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << QString("\x16") << false << "ABC" << 1 << "";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << QString("\x18") << false << "ABC" << 1 << "";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << QString("\x1a") << false << "ABC" << 1 << "";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << alt << QString("d") << false << "ABC" << 1 << "";
        // editing keys edit
        QTest::newRow("Left") << int(Qt::Key_Left) << none << QString() << false << "ABC" << 0 << "";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << QString() << false << "ABC" << 2 << "";
        QTest::newRow("Home") << int(Qt::Key_Home) << none << QString() << false << "ABC" << 0 << "";
        QTest::newRow("End") << int(Qt::Key_End) << none << QString() << false << "ABC" << 3 << "";
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << shift << QString() << false << "ABC" << 0 << "A";
        QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << QString() << false << "ABC" << 3 << "BC";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << QString("\x01") << false << "ABC" << 3 << "ABC";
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
        QGuiApplication::clipboard()->setText(QStringLiteral("QQ"));
        answerBox()->setText(QStringLiteral("ABC"));
        answerBox()->setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, answerBox(), Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));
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

    void rightAfterMiss() {
        for (const char* wrong : {"b", "c", "d"}) {
            answer(wrong);
            QCOMPARE(firstMessage()->text(), kOneLetterMissed);
            QVERIFY2(isOneOf(consolations(), secondMessage()->text()), qPrintable(secondMessage()->text()));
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
        answer("a");
        enter();  // the box is empty now
        QCOMPARE(firstMessage()->text(), kOneLetterMissed);
        QCOMPARE(part<QListWidget>(recordWindow, "recordView")->count(), 1);
        QVERIFY(pauseTimer()->isActive());
        QVERIFY(questionChar()->isHidden());
    }

    void hiddenLettersStillGrade() {
        w->setKeyLettersShown(false);
        QCOMPARE(answerBox()->palette().color(QPalette::Text), QColor(Qt::white));
        w->setRadicalsShown(false);
        QVERIFY(radicalEcho()->isHidden() && part<QLabel>(w, "radicalsCaption")->isHidden());
        type("a");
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
        for (int i = 0; i < 20; ++i) {
            w->nextQuestion();
            QVERIFY(questionNumber()->isHidden());
            QCOMPARE(questionChar()->text(), w->session().questionChar());
        }
        w->setRandomMode(false);
        QVERIFY(!w->session().randomMode());
        w->nextQuestion();
        QVERIFY(questionNumber()->isVisible());
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
    }

    void endOfList_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("sheets");
        QTest::newRow("Yes") << int(Prompter::Answer::Yes) << 1;
        QTest::newRow("No") << int(Prompter::Answer::No) << 0;
    }
    void endOfList() {
        QFETCH(int, reply);
        QFETCH(int, sheets);
        ExList two;
        two.items = itemsOfBig5Lines({B5("日A"), B5("卜Y")});
        w->session().chooseList(&two);
        P().texts.enqueue(QStringLiteral("3"));
        w->setTimeLimit();
        w->nextQuestion();  // 卜, the last item
        QCOMPARE(questionChar()->text(), QStringLiteral("卜"));
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        w->giveUp();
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
        QCOMPARE(questionNumber()->text(), QStringLiteral("第1題"));
        QVERIFY(answerBox()->hasFocus());
        chooseBasic();
    }

    // --- hints and giving up --------------------------------------------------------------------

    void hints_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("l1");
        QTest::addColumn<QString>("l2");
        QTest::addColumn<QString>("l3");
        QTest::newRow("棘 first two") << B5("棘DBDB") << 3 << "棘的首二碼是" << "DB" << "(木月)";
        QTest::newRow("棘 whole") << B5("棘DBDB") << 4 << "棘的倉頡碼是" << "DBDB" << "(木月木月)";
        QTest::newRow("棘 last") << B5("棘DBDB") << 2 << "棘的尾碼是" << "B" << "(月)";
        for (int b = 1; b <= 4; ++b) {
            const char* phrase[] = {"", "的首碼是", "的尾碼是", "的首二碼是", "的倉頡碼是"};
            QTest::newRow(qPrintable(QStringLiteral("日A button %1").arg(b)))
                << B5("日A") << b << QStringLiteral("日") + QString::fromUtf8(phrase[b]) << "A" << "(日)";
        }
        QTest::newRow("乓 last") << B5("乓OMI   ") << 2 << "乓的尾碼是" << "I" << "(戈)";
        QTest::newRow("乓 whole") << B5("乓OMI   ") << 4 << "乓的倉頡碼是" << "OMI" << "(人一戈)";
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
        QCOMPARE(questionChar()->text(), QStringLiteral("月"));
    }

    void giveUpWithBoxDisabled() {
        answerBox()->setEnabled(false);
        part<QAction>(w, "giveUpAction")->trigger();
        QCOMPARE(w->session().giveUpCount(), 0);
        QCOMPARE(lists->record().count(), 0);
        QVERIFY(!pauseTimer()->isActive());
        answerBox()->setEnabled(true);
    }

    // --- time limit and score sheet -------------------------------------------------------------

    void timeLimitPrompt_data() {
        QTest::addColumn<QVariant>("reply");  // a string, or nothing for Cancel
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("scoreReset");
        const QString tooLong = QStringLiteral("分鐘太久了電腦也吃不消！");
        const QString notInt = QStringLiteral("請輸入整數");
        QTest::newRow("500") << QVariant("500") << QStringList{} << true << 500 << true;
        QTest::newRow("501") << QVariant("501") << QStringList{"501" + tooLong} << true << 5 << false;
        QTest::newRow("12abc") << QVariant("12abc") << QStringList{notInt} << true << 5 << false;
        QTest::newRow("abc") << QVariant("abc") << QStringList{notInt} << false << 0 << true;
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
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
        w->tickCountdown();
        answer("a");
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
        for (int i = 2; i <= 60; ++i) w->tickCountdown();
        QCOMPARE(timeLeft()->text(), QStringLiteral("0分0秒"));
        QVERIFY(P().execs.isEmpty());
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
        QCOMPARE(part<QLabel>(s, "speedValue")->text(), QStringLiteral("    7.5000"));
        QCOMPARE(part<QLabel>(s, "pausedNote")->text(), QStringLiteral("暫停計時!"));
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
        part<VerticalGauge>(s, "hitRateGauge")->setProgress(66);
        const QImage g = part<VerticalGauge>(s, "hitRateGauge")->grab().toImage();
        // Blue fills the lower two thirds, white stays above.
        QCOMPARE(QColor(g.pixel(3, g.height() - 4)), QColor(0, 0, 255));
        QCOMPARE(QColor(g.pixel(3, 4)), QColor(Qt::white));
    }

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
    // --- nothing cut off or run together -------------------------------------------------------

    // Every exercise name stands whole in the status bar, clear of the question number and the
    // title picture.
    void exerciseNameClearOfNumber_data() {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("index");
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
            lists->addMissed(itemOfBig5Line(B5("日A")));
            part<QPushButton>(w, "reviewButton")->click();
            QCOMPARE(exerciseName()->text(), QStringLiteral("錯字重溫"));
        }
        if (selector == -1) {
            choose(advancedSelector(), 7);
            part<QAction>(w, "clearRecordAction")->trigger();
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
        QTest::newRow("largest") << std::numeric_limits<int>::max();
    }
    void longQuestionNumbers() {
        QFETCH(int, number);
        choose(advancedSelector(), 7);
        const QRect shortNumber = questionNumber()->geometry();
        const QRect name = exerciseName()->geometry();
        w->showQuestionNumber(number);
        QCOMPARE(questionNumber()->text(), QStringLiteral("第%1題").arg(number));
        statusBarReadable();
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
        QVERIFY(QTest::qWaitForWindowActive(w));
        answerBox()->setFocus();
        QTRY_VERIFY(answerBox()->hasFocus());
        QTest::mouseClick(part<QPushButton>(w, "reviewButton"), Qt::LeftButton);
        QCOMPARE(w->session().activeList(), &lists->record());
        QTRY_VERIFY(answerBox()->hasFocus());
        QTest::keyClick(answerBox(), Qt::Key_B);
        QTest::keyClick(answerBox(), Qt::Key_Space);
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
        const int shown = v->viewport()->height() / row;
        c->hidePopup();
        QCOMPARE(shown, rows);
    }

    // The first message line may need a third line ("沒有可能完成的練習" in random mode): it then
    // shows all of it, above the second line, and goes back to its own box for a short text.
    void longFirstLineShownWhole_data() {
        QTest::addColumn<bool>("randomFirst");
        QTest::newRow("random mode on") << true;
        QTest::newRow("random mode off") << false;
    }
    void longFirstLineShownWhole() {
        QFETCH(bool, randomFirst);
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Resource/Data");
        writeFile(dir.path() + "/Resource/Data/exall.dta", B5("日A\r\n月B\r\n金C\r\n"));
        setAppDir(dir.path() + "/");
        lists->endless().clear();
        if (randomFirst) w->setRandomMode(true);
        choose(advancedSelector(), 12);
        const QLabel* l2 = firstMessage();
        const QFont f = l2->font();
        const int step = f.pixelSize() - 1;
        QTextLayout layout(l2->text(), f);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine tl = layout.createLine(); tl.isValid(); tl = layout.createLine()) {
            tl.setLineWidth(l2->width() - 2);
            ++lines;
        }
        layout.endLayout();
        QVERIFY2(l2->height() >= lines * step, qPrintable(QStringLiteral("%1 lines in %2 px: %3")
                                                              .arg(lines)
                                                              .arg(l2->height())
                                                              .arg(l2->text())));
        QVERIFY(l2->geometry().bottom() < secondMessage()->geometry().top());
        QCOMPARE(l2->x(), 272);
        QVERIFY(l2->y() >= part<QLabel>(w, "classroomPicture")->y());
        answer("zzz");  // a short wrong-answer line fits the box of its own
        QCOMPARE(l2->geometry(), QRect(272, 304, 153, 29));
        lists->endless().clear();
    }

    // The hint's three parts stand side by side, each whole and legible, inside the window.
    void hintPartsShownWhole_data() {
        QTest::addColumn<QByteArray>("item");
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
        w->session().chooseList(&one);
        w->showHintWindow();
        hintWindow->findChild<QToolButton*>(QLatin1String(kHintButtons[button]))->click();
        const QWidget* strip = part<QLabel>(hintWindow, "phraseLabel")->parentWidget();
        int right = -1;
        for (const char* name : {"phraseLabel", "codeLabel", "radicalsLabel"}) {
            const QLabel* l = part<QLabel>(hintWindow, name);
            const QRect g = l->geometry();
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(l->objectName() + ": " + l->text()));
            QVERIFY2(g.left() > right, qPrintable(l->objectName()));
            QVERIFY2(l->font().pixelSize() >= 12, qPrintable(l->objectName() + ": " + l->text()));
            QVERIFY2(g.right() <= strip->contentsRect().right(), qPrintable(l->objectName() + ": " + l->text()));
            right = g.right();
        }
        QVERIFY(strip->geometry().right() < hintWindow->width());
        hintWindow->close();
        chooseBasic();
    }

    // --- leaving ----------------------------------------------------------------------------------

    void leave() {
        P().texts.enqueue(QStringLiteral("5"));
        w->setTimeLimit();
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
        part<QAction>(w, "quitAction")->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(!sceneOf(w)->musicPlaying());
        QVERIFY(sceneOf(w)->beeCanvas().isNull());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

};

QTEST_MAIN(ClassroomTest)
#include "test_classroom.moc"
