// The auxiliary-shape race: layout, the race's rules, typing and answers, the pool of pictures,
// missing pictures. Clock handlers are called directly; no test waits for a real tick.
#include "support/TestSupport.h"

#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/Grading.h"
#include "data/AuxKey.h"
#include "windows/Cjauxex.h"
#include "windows/HelpWindow.h"
#include "windows/Pictures.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>

namespace {

const QString kWin = QStringLiteral("太了不起，再來一次吧！");
const QString kLoss = QStringLiteral("對不起，你輸了！下次努力吧！");
const QString kWrong = QStringLiteral("答錯了，請再試一試！");

// A scripted prompter that also looks at the window when an end-of-game box opens, before OK
// starts the next game.
struct ProbePrompter : ScriptedPrompter {
    std::function<void()> onMessage;
    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text, Buttons buttons) override {
        if (onMessage) onMessage();
        return ScriptedPrompter::message(parent, icon, caption, text, buttons);
    }
};

struct ScopedProbe {
    ProbePrompter p;
    ScopedProbe() { setPrompter(&p); }
    ~ScopedProbe() { setPrompter(nullptr); }
};

std::unique_ptr<Tauxex> makeQuiz() {
    auto w = std::make_unique<Tauxex>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    return w;
}

void answerRight(Tauxex& w) {
    w.Edit1->setText(w.ansLetter);
    w.Edit1KeyDown(13);
}

void chooseLevel(Tauxex& w, int level) {
    w.levelItems[level]->click();  // runs LevelgroupClick
}

QStringList endBoxes(const ScriptedPrompter& p) {
    QStringList out;
    for (const auto& s : p.shown) {
        if (s.caption == QStringLiteral("比賽結果")) out << s.text;
    }
    return out;
}

}  // namespace

class TestQuiz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestEnvironment(); }

    void layoutAndInstructions() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        QCOMPARE(w->windowTitle(), QStringLiteral("輔助字形練習"));
        QCOMPARE(w->size(), QSize(545, 399));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(Tauxex().testAttribute(Qt::WA_DeleteOnClose));  // frees itself when closed
        const struct {
            const char* name;
            QRect geometry;
        } places[] = {{"Shape1", {2, -2, 555, 339}},    {"Panel1", {13, 7, 236, 147}},   {"Labtalk", {16, 16, 201, 41}},
                      {"imgShowQues", {24, 72, 60, 60}}, {"Image2", {112, 48, 88, 87}},   {"Panel3", {8, 2, 527, 322}},
                      {"Image1", {0, 0, 527, 322}},      {"hintbox", {350, 62, 100, 60}}, {"shark", {392, 5, 129, 72}},
                      {"net", {3, 4, 520, 153}},         {"surfblue", {430, 196, 91, 27}}, {"surfred", {430, 262, 95, 33}},
                      {"Panel5", {0, 159, 545, 176}},    {"Panel4", {0, 335, 545, 64}},   {"Levelgroup", {4, 5, 134, 52}},
                      {"Edit1", {146, 23, 42, 31}},      {"Bevel2", {192, 10, 53, 47}},   {"ToolBar1", {248, 8, 295, 52}}};
        for (const auto& p : places) {
            auto* c = w->findChild<QWidget*>(QLatin1String(p.name));
            QVERIFY2(c, p.name);
            QCOMPARE(c->geometry(), p.geometry);
        }
        const struct {
            const char* name;
            QPoint at;
            const char* text;
        } labels[] = {{"LabelEffect1", {127, 4}, "輔助字形練習使用方法"},
                      {"Label2", {57, 33}, "1. 找出上圖例子黑色部份是那個倉頡字母的輔助字形"},
                      {"Label5", {57, 53}, "2. 按一下GO按鈕，便可以開始輸入該字母的英文按鍵"},
                      {"Label6", {57, 73}, "3. 輸入後請按spacebar 或 Enter  "},
                      {"Label3", {57, 92}, "4. 答對了便可再答下一題，亦可按廢紙箱跳至下一題"},
                      {"Label8", {57, 112}, "5. 查閱答案可按提示按鈕"},
                      {"Label7", {118, 142}, "注意：請不要進入中文輸入狀態！"},
                      {"LabelEffect2", {138, 4}, "英文按鍵"},
                      {"hintlabel", {355, 85}, "答案是"},
                      {"Labtalk", {16, 16}, "黑色部份是那個倉頡字母的輔助字形？"}};
        for (const auto& l : labels) {
            auto* c = w->findChild<QLabel*>(QLatin1String(l.name));
            QVERIFY2(c, l.name);
            QCOMPARE(c->pos(), l.at);
            QCOMPARE(c->text(), QString::fromUtf8(l.text));
        }
        const struct {
            const char* name;
            const char* hint;
            bool enabled;
        } tools[] = {{"gobtn", "開始", true},
                     {"Ansbtn", "提示", false},
                     {"btnclose", "結束", true},
                     {"btntarsh", "放棄此題", false},
                     {"bkbtn", "倉頡輸入法筆記", true}};
        w->show();
        QCoreApplication::processEvents();
        int x = -1;
        for (const auto& t : tools) {
            auto* b = w->findChild<QToolButton*>(QLatin1String(t.name));
            QVERIFY2(b, t.name);
            QCOMPARE(b->toolTip(), QString::fromUtf8(t.hint));
            QCOMPARE(b->isEnabled(), t.enabled);
            QVERIFY(!b->icon().isNull());
            QVERIFY2(b->x() > x, t.name);  // in this order from the left
            x = b->x();
        }
        QCOMPARE(w->Levelgroup->title(), QStringLiteral("難度級別"));
        QCOMPARE(w->levelItems.size(), 3);
        QCOMPARE(w->levelItems[0]->text(), QStringLiteral("初學"));
        QCOMPARE(w->levelItems[1]->text(), QStringLiteral("中級"));
        QCOMPARE(w->levelItems[2]->text(), QStringLiteral("高手"));
        QVERIFY(w->levelItems[0]->isChecked());
        QVERIFY(w->levelItems[0]->y() == w->levelItems[2]->y() && w->levelItems[0]->x() < w->levelItems[1]->x());
        QCOMPARE(w->Edit1->maxLength(), 1);
        QCOMPARE(w->Timer1->objectName(), QStringLiteral("Timer1"));
        QCOMPARE(w->Timer2->objectName(), QStringLiteral("Timer2"));

        // The instructions state.
        w->show();
        QVERIFY(w->Panel5->isVisible());
        QVERIFY(!w->Panel3->isVisible());
        QVERIFY(w->Panel1->isVisible());
        QVERIFY(!w->Edit1->isEnabled());
        QVERIFY(!w->Timer1->isActive() && !w->Timer2->isActive());
        QVERIFY(!w->hintlabel->isVisibleTo(w.get()) && !w->hintbox->isVisibleTo(w.get()));
        QVERIFY(!w->imgShowQues->pixmap().isNull());
        QCOMPARE(w->ansKey, auxKey());
        QCOMPARE(w->sharkWidth, 129);
        QCOMPARE(w->sharkHeight, 72);
        QCOMPARE(w->wordPics.size(), 101);
        QVERIFY(sp.p.shown.isEmpty());  // every picture was found
    }

    void everyQuestionPictureShowsOneBlackPartOnAGreyCharacter() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        for (int n = 1; n <= 100; ++n) {
            const QImage img = w->wordPics[n].convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!img.isNull(), qPrintable(QString::number(n)));
            QCOMPARE(img.size(), QSize(60, 60));
            int black = 0, grey = 0, coloured = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x) {
                    const QRgb c = img.pixel(x, y);
                    if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) ++coloured;
                    else if (qGray(c) < 40) ++black;
                    else if (qGray(c) > 180 && qGray(c) < 210) ++grey;
                }
            // Both the part and the rest of the character are plainly there, in greys only.
            QVERIFY2(black >= 20, qPrintable(QStringLiteral("picture %1: black %2").arg(n).arg(black)));
            QVERIFY2(grey >= 60, qPrintable(QStringLiteral("picture %1: grey %2").arg(n).arg(grey)));
            QCOMPARE(coloured, 0);
        }
    }

    void goStartsTheRace_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("opponentMs");
        QTest::addColumn<int>("sharkMs");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("net");
        QTest::newRow("初學") << 0 << 500 << 600 << 10 << 15;
        QTest::newRow("中級") << 1 << 200 << 500 << 10 << 15;
        QTest::newRow("高手") << 2 << 100 << 300 << 12 << 20;
    }
    void goStartsTheRace() {
        QFETCH(int, level);
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        chooseLevel(*w, level);
        w->gobtnClick();
        QVERIFY(w->Panel3->isVisible());
        QVERIFY(!w->Panel5->isVisible());
        QVERIFY(w->Edit1->isEnabled() && w->Ansbtn->isEnabled() && w->btntarsh->isEnabled());
        QCOMPARE(w->surfblue->geometry(), QRect(434, 196, 91, 27));
        QCOMPARE(w->surfred->geometry(), QRect(430, 262, 95, 33));
        QCOMPARE(w->shark->geometry(), QRect(396, 0, 129, 72));
        QVERIFY(!w->net->isVisibleTo(w.get()));
        QVERIFY(w->Timer1->isActive() && w->Timer2->isActive());
        QTEST(w->Timer1->interval(), "opponentMs");
        QTEST(w->Timer2->interval(), "sharkMs");
        QTEST(w->surfStep, "step");
        QTEST(w->netCount, "net");
        QCOMPARE(w->hitCount, 0);
        QCOMPARE(w->quesCount, 1);
        QCOMPARE(w->freeFlags.freeCount(), 99);
        QCOMPARE(w->ansLetter, QString(QChar::fromLatin1(auxKeyLetter(w->currentPicture()))));
    }

    void rightAnswersWinOnTheNextTick_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("needed");
        QTest::addColumn<int>("leftBeforeLast");
        QTest::newRow("初學") << 0 << 44 << 4;
        QTest::newRow("中級") << 1 << 44 << 4;
        QTest::newRow("高手") << 2 << 37 << 2;
    }
    void rightAnswersWinOnTheNextTick() {
        QFETCH(int, level);
        QFETCH(int, needed);
        QFETCH(int, leftBeforeLast);
        ScopedPrompter sp;
        auto w = makeQuiz();
        chooseLevel(*w, level);
        w->gobtnClick();
        for (int i = 0; i < needed - 1; ++i) answerRight(*w);
        QCOMPARE(w->surfblue->x(), leftBeforeLast);
        QCOMPARE(w->Labtalk->text(), QStringLiteral("很好，請加油！"));
        w->Timer1Timer();
        QVERIFY(endBoxes(sp.p).isEmpty());
        answerRight(*w);
        QVERIFY(w->surfblue->x() <= 0);
        QCOMPARE(w->hitCount, needed);
        QVERIFY(endBoxes(sp.p).isEmpty());  // not before the tick
        w->Timer1Timer();
        QCOMPARE(endBoxes(sp.p), QStringList{kWin});
        QCOMPARE(sp.p.shown.last().buttons, Prompter::Buttons::Ok);
        // OK began a new game at the same level.
        QCOMPARE(w->surfblue->x(), 434);
        QCOMPARE(w->hitCount, 0);
        QCOMPARE(w->levelIndex(), level);
        QVERIFY(w->Timer1->isActive() && w->Timer2->isActive());
    }

    void opponentArrivesAfter430Ticks() {
        ScopedProbe probe;
        auto w = makeQuiz();
        w->gobtnClick();
        bool stoppedAtBox = false;
        probe.p.onMessage = [&] { stoppedAtBox = !w->Timer1->isActive() && !w->Timer2->isActive(); };
        for (int i = 0; i < 429; ++i) w->Timer1Timer();
        QCOMPARE(w->surfred->x(), 1);
        QVERIFY(endBoxes(probe.p).isEmpty());
        w->Timer1Timer();
        QCOMPARE(endBoxes(probe.p), QStringList{kLoss});
        QVERIFY(stoppedAtBox);
        QCOMPARE(w->surfred->x(), 430);  // a new game
    }

    void sharkCatchesTheRacerOnItsTick125() {
        ScopedProbe probe;
        auto w = makeQuiz();
        w->gobtnClick();
        QRect sharkAtBox;
        int redAtBox = -1;
        bool sharkInFront = false, stopped = false;
        probe.p.onMessage = [&] {
            sharkAtBox = w->shark->geometry();
            redAtBox = w->surfred->x();
            const QObjectList kids = w->Panel3->children();
            sharkInFront = kids.indexOf(w->shark) > kids.indexOf(w->surfblue);
            stopped = !w->Timer1->isActive() && !w->Timer2->isActive();
        };
        for (int i = 0; i < 124; ++i) w->Timer2Timer();
        QCOMPARE(w->shark->pos(), QPoint(272, 124));
        QVERIFY(endBoxes(probe.p).isEmpty());
        w->Timer2Timer();
        QCOMPARE(endBoxes(probe.p), QStringList{kLoss});
        QCOMPARE(sharkAtBox, QRect(434, 166, 129, 72));  // on the racer, 30 px above its top
        QVERIFY(sharkInFront);
        QCOMPARE(redAtBox, 0);
        QVERIFY(stopped);
        QCOMPARE(w->shark->geometry(), QRect(396, 0, 129, 72));  // the next game
    }

    void lossAndWinOnOneTickReportTheLoss() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->gobtnClick();
        for (int i = 0; i < 429; ++i) w->Timer1Timer();
        for (int i = 0; i < 44; ++i) answerRight(*w);
        QVERIFY(w->surfblue->x() <= 0);
        QCOMPARE(w->surfred->x(), 1);
        w->Timer1Timer();
        QCOMPARE(endBoxes(sp.p), QStringList{kLoss});
    }

    void netStopsTheShark() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->gobtnClick();
        for (int i = 0; i < 14; ++i) answerRight(*w);
        QVERIFY(!w->net->isVisibleTo(w.get()));
        QVERIFY(w->Timer2->isActive());
        w->Timer2Timer();
        answerRight(*w);  // the 15th
        QVERIFY(w->net->isVisibleTo(w.get()));
        QVERIFY(!w->Timer2->isActive());
        const QObjectList kids = w->Panel3->children();
        QVERIFY(kids.indexOf(w->net) > kids.indexOf(w->shark));  // drawn over the shark
        const QRect held = w->shark->geometry();
        QCOMPARE(held, QRect(395, 1, 129, 72));
        const int picture = w->currentPicture();
        const int drawn = w->quesCount;
        w->btntarshClick();
        w->btntarshClick();
        QCOMPARE(w->shark->geometry(), held);
        QCOMPARE(w->quesCount, drawn + 2);
        QVERIFY(w->currentPicture() != picture);
        QCOMPARE(w->hitCount, 15);
        QCOMPARE(w->surfblue->x(), 434 - 150);
    }

    void skipsBringTheSharkCloserAndBigger() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->gobtnClick();
        const QRect expected[] = {{394, 2, 133, 74}, {392, 4, 137, 76}, {390, 6, 141, 78}};
        for (const QRect& r : expected) {
            w->btntarshClick();
            QCOMPARE(w->shark->geometry(), r);
        }
        QCOMPARE(w->hitCount, 0);
        QCOMPARE(w->surfblue->x(), 434);
        // A new game gives the shark back its design size.
        w->gobtnClick();
        QCOMPARE(w->shark->geometry(), QRect(396, 0, 129, 72));
    }

    void noPictureTwiceInOneGame() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->gobtnClick();
        for (int game = 0; game < 2; ++game) {
            std::set<int> seen{w->currentPicture()};
            for (int i = 1; i < 100; ++i) {
                if (i % 2) answerRight(*w);
                else w->btntarshClick();
                QVERIFY2(seen.insert(w->currentPicture()).second, "a picture came twice");
                QCOMPARE(w->ansLetter, QString(QChar::fromLatin1(auxKeyLetter(w->currentPicture()))));
                if (i == 50) {
                    // The picture shown is the one drawn.
                    const QImage shown = w->imgShowQues->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
                    QCOMPARE(shown, w->wordPics[w->currentPicture()].copy(0, 0, 60, 60).convertToFormat(QImage::Format_RGB32));
                }
            }
            QCOMPARE(int(seen.size()), 100);
            QCOMPARE(w->freeFlags.freeCount(), 0);
            QCOMPARE(w->quesCount, 100);
            // The hundred-and-first draw of the same game refills the pool and goes on.
            w->btntarshClick();
            QCOMPARE(w->quesCount, 101);
            QCOMPARE(w->freeFlags.freeCount(), 99);
            QVERIFY(w->currentPicture() >= 1 && w->currentPicture() <= 100);
            // The next game starts with all 100 again.
            w->gobtnClick();
            QCOMPARE(w->quesCount, 1);
            QCOMPARE(w->freeFlags.freeCount(), 99);
        }
    }

    void typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("radical");
        QTest::newRow("a") << "a" << "A" << "日";
        QTest::newRow("Y") << "Y" << "Y" << "卜";
        QTest::newRow("z") << "z" << "" << "";
        QTest::newRow("Z") << "Z" << "" << "";
        QTest::newRow("digit") << "7" << "" << "";
        QTest::newRow("blank") << " " << "" << "";
        QTest::newRow("punctuation") << ";" << "" << "";
        QTest::newRow("second letter replaces nothing") << "hq" << "H" << "竹";
        QTest::newRow("z after a") << "az" << "A" << "日";
        QTest::newRow("backspace") << "b\b" << "" << "";
        QTest::newRow("backspace then letter") << "b\bq" << "Q" << "手";
    }
    void typing() {
        QFETCH(QString, keys);
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->gobtnClick();
        for (QChar c : keys) {
            if (c == '\b') QTest::keyClick(w->Edit1, Qt::Key_Backspace);
            else QTest::keyClick(w->Edit1, c.toLatin1());
        }
        QTEST(w->Edit1->text(), "box");
        QTEST(w->cjcharlb->text(), "radical");
    }

    // Keys with modifiers and editing keys, sent as real key events into a box holding "A" with the
    // cursor before it: Delete edits, chords type nothing, Shift+letter types the letter. The box
    // takes one letter, so a key that types shows only once Delete has emptied it.
    void keysBesidesLetters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("radical");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "" << "";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << "" << "";
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "" << "";
        QTest::newRow("Meta+B") << int(Qt::Key_B) << int(Qt::MetaModifier) << "" << "";
        QTest::newRow("Shift+B") << int(Qt::Key_B) << int(Qt::ShiftModifier) << "B" << "月";
        QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << "";
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "" << "";
    }
    void keysBesidesLetters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->gobtnClick();
        QTest::keyClick(w->Edit1, 'a');
        QTest::keyClick(w->Edit1, Qt::Key_Home);
        if (key != Qt::Key_Delete) {
            QTest::keyClick(w->Edit1, Qt::Key_Delete);
            QCOMPARE(w->Edit1->text(), QString());
        }
        QTest::keyPress(w->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyRelease(w->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(w->Edit1->text(), "box");
        QTEST(w->cjcharlb->text(), "radical");
        QCOMPARE(w->quesCount, 1);  // none of these checks the answer
    }

    void enterChecksTheBox() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->gobtnClick();
        // Enter on an empty box is wrong, and the question stays.
        const int picture = w->currentPicture();
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QCOMPARE(w->Labtalk->text(), kWrong);
        QCOMPARE(w->currentPicture(), picture);
        QCOMPARE(w->surfblue->x(), 434);
        // A wrong letter, then the right one with the space bar.
        const char right = auxKeyLetter(picture);
        const char wrong = right == 'A' ? 'B' : 'A';
        QTest::keyClick(w->Edit1, char(QChar::fromLatin1(wrong).toLower().toLatin1()));
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QCOMPARE(w->Labtalk->text(), kWrong);
        QCOMPARE(w->Edit1->selectedText(), QString(QChar::fromLatin1(wrong)));
        QCOMPARE(w->Edit1->text(), QString(QChar::fromLatin1(wrong)));  // Enter adds nothing
        QTest::keyClick(w->Edit1, char(QChar::fromLatin1(right).toLower().toLatin1()));  // replaces the selection
        QCOMPARE(w->Edit1->text(), QString(QChar::fromLatin1(right)));
        QCOMPARE(w->cjcharlb->text(), big5::decode(radicalOf(right)));
        QTest::keyClick(w->Edit1, Qt::Key_Space);
        QCOMPARE(w->Labtalk->text(), QStringLiteral("很好，請加油！"));
        QCOMPARE(w->surfblue->x(), 424);
        QCOMPARE(w->hitCount, 1);
        QCOMPARE(w->quesCount, 2);
        QCOMPARE(w->Edit1->selectedText(), w->Edit1->text());
    }

    // A Chinese input mode left on (the article window asks for one) must not get between the
    // learner's keys and the box: input methods are off for it, whatever the box's state.
    void letterBoxKeepsInputMethodsOff() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->activateWindow();
        auto imEnabled = [&] {
            QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImHints);
            QApplication::sendEvent(w->Edit1, &q);
            return q.value(Qt::ImEnabled).toBool();
        };
        for (int step = 0; step < 3; ++step) {
            if (step == 1) w->gobtnClick();  // enabled and focused for the game
            if (step == 2) w->Ended();       // a new game after the end message
            QVERIFY(!w->Edit1->testAttribute(Qt::WA_InputMethodEnabled));
            QVERIFY(!imEnabled());
            QVERIFY(w->Edit1->inputMethodHints() & Qt::ImhLatinOnly);
            QVERIFY(w->Edit1->inputMethodHints() & Qt::ImhNoPredictiveText);
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Edit1));
        {
            // The question the toolkit puts to the focus object before handing keys to an input method.
            QInputMethodQueryEvent q(Qt::ImEnabled);
            QApplication::sendEvent(QGuiApplication::focusObject(), &q);
            QVERIFY(!q.value(Qt::ImEnabled).toBool());
        }
        // Text an input method commits all the same never holds Chinese and never grades.
        const int picture = w->currentPicture();
        const QString talk = w->Labtalk->text();
        for (const QString& text : {QStringLiteral("日"), QStringLiteral("日 "), QStringLiteral("\r"),
                                    QString(QChar::fromLatin1(auxKeyLetter(picture)))}) {
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(w->Edit1, &e);
            QVERIFY2(w->Edit1->text().isEmpty() || w->Edit1->text().at(0).unicode() < 0x80, qPrintable(text));
            QCOMPARE(w->currentPicture(), picture);
            QCOMPARE(w->hitCount, 0);
            QCOMPARE(w->Labtalk->text(), talk);
            w->Edit1->clear();
        }
    }

    void inputMethodTextIsFiltered() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->gobtnClick();
        QInputMethodEvent chinese;
        chinese.setCommitString(QStringLiteral("日"));
        QApplication::sendEvent(w->Edit1, &chinese);
        QCOMPARE(w->Edit1->text(), QString());
        QInputMethodEvent latin;
        latin.setCommitString(QStringLiteral("w"));
        QApplication::sendEvent(w->Edit1, &latin);
        QCOMPARE(w->Edit1->text(), QStringLiteral("W"));
        QCOMPARE(w->cjcharlb->text(), QStringLiteral("田"));
    }

    void hintShowsTheAnswerBesideTheShark() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->gobtnClick();
        for (int i = 0; i < 10; ++i) w->Timer2Timer();
        const int before = w->hintlabel->width();
        w->AnsbtnClick();
        QCOMPARE(w->hintlabel->text(), QStringLiteral("答案是") + w->ansLetter);
        QCOMPARE(w->hintlabel->pos(), QPoint(386 - before, 10 + 72));
        QCOMPARE(w->hintbox->pos(), w->hintlabel->pos() - QPoint(7, 20));
        QVERIFY(w->hintlabel->isVisible() && w->hintbox->isVisible());
        // Asked again, it is placed from the label's current (wider) width; it stays put as
        // the shark moves, and the next question hides it.
        const int now = w->hintlabel->width();
        QVERIFY(now > before);
        w->AnsbtnClick();
        QCOMPARE(w->hintlabel->x(), 386 - now);
        w->Timer2Timer();
        QCOMPARE(w->hintlabel->x(), 386 - now);
        QCOMPARE(w->hitCount, 0);
        w->btntarshClick();
        QVERIFY(!w->hintlabel->isVisible() && !w->hintbox->isVisible());
    }

    void hintStaysReadableOverTheNet() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->show();
        w->gobtnClick();
        for (int i = 0; i < 15; ++i) answerRight(*w);
        QVERIFY(w->net->isVisibleTo(w.get()));
        w->AnsbtnClick();
        // The hatched net must not cover the answer the learner asked for.
        const QObjectList order = w->Panel3->children();
        QVERIFY(order.indexOf(w->hintbox) > order.indexOf(w->net));
        QVERIFY(order.indexOf(w->hintlabel) > order.indexOf(w->hintbox));
        // After a loss the shark jumps in front; the next game's net still falls over it.
        w->gobtnClick();
        for (int i = 0; i < 125; ++i) w->Timer2Timer();
        QCOMPARE(endBoxes(sp.p), QStringList{kLoss});
        QVERIFY(w->Panel3->children().indexOf(w->shark) > w->Panel3->children().indexOf(w->net));
        for (int i = 0; i < 15; ++i) answerRight(*w);
        const QObjectList after = w->Panel3->children();
        QVERIFY(after.indexOf(w->net) > after.indexOf(w->shark));
    }

    void levelChangeMidGame() {
        ScopedPrompter sp;
        auto w = makeQuiz();
        w->gobtnClick();
        for (int i = 0; i < 16; ++i) answerRight(*w);
        QVERIFY(w->net->isVisibleTo(w.get()));
        QCOMPARE(w->surfblue->x(), 434 - 160);
        chooseLevel(*w, 2);
        QCOMPARE(w->Timer1->interval(), 100);
        QCOMPARE(w->Timer2->interval(), 300);
        QCOMPARE(w->surfStep, 12);
        QCOMPARE(w->netCount, 20);
        QVERIFY(w->Timer1->isActive());
        QVERIFY(!w->Timer2->isActive());  // the fallen net stays
        QVERIFY(w->net->isVisibleTo(w.get()));
        answerRight(*w);
        QCOMPARE(w->surfblue->x(), 434 - 160 - 12);
        QVERIFY(w->net->isVisibleTo(w.get()));
        // Back to 初學 before a net: the new count decides at the next right answer.
        w->gobtnClick();
        QCOMPARE(w->netCount, 20);
        for (int i = 0; i < 15; ++i) answerRight(*w);
        QVERIFY(!w->net->isVisibleTo(w.get()));
        chooseLevel(*w, 0);
        QCOMPARE(w->Timer1->interval(), 500);
        QVERIFY(!w->net->isVisibleTo(w.get()));
        answerRight(*w);  // 16 >= 15
        QVERIFY(w->net->isVisibleTo(w.get()));
    }

    void missingPicturesGiveOneBox() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString from = appDir();
        const QString to = dir.path() + '/';
        QDir().mkpath(to + "Resource/Words");
        QDir().mkpath(to + "Resource/Image");
        for (const QString& sub : {QStringLiteral("Resource/Words/"), QStringLiteral("Resource/Image/")})
            for (const QString& f : QDir(from + sub).entryList(QDir::Files)) QFile::copy(from + sub + f, to + sub + f);
        const QStringList gone = {"Resource/Words/W007.bmp", "Resource/Words/W100.bmp", "Resource/Image/QuizShark.png"};
        for (const QString& f : gone) QVERIFY(QFile::remove(to + f));
        setAppDir(to);
        ScopedPrompter sp;
        auto w = makeQuiz();
        setAppDir(from);
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].icon, Prompter::Icon::Error);
        for (const QString& f : gone) QVERIFY2(sp.p.shown[0].text.contains(f), qPrintable(f));
        QVERIFY(!sp.p.shown[0].text.contains("W008.bmp"));
        // The game runs; a missing picture shows a card, never a stale or empty picture.
        w->show();
        w->gobtnClick();
        QVERIFY(w->wordPics[7].isNull() && w->wordPics[100].isNull());
        bool sawMissing = false;
        for (int i = 0; i < 100; ++i) {
            QVERIFY(!w->imgShowQues->pixmap().isNull());
            if (w->currentPicture() == 7 || w->currentPicture() == 100) {
                sawMissing = true;
                QCOMPARE(w->ansLetter, QString(QChar::fromLatin1(auxKeyLetter(w->currentPicture()))));
            }
            w->btntarshClick();
        }
        QVERIFY(sawMissing);
        QCOMPARE(sp.p.shown.size(), 1);  // nothing more was reported
    }

    // Without the pictures of its tools the quiz shows each button's caption, whole and broken
    // to fit where it is long, as the classroom does; the lost Resource folder is one line.
    void toolsWithoutPicturesShowTheirCaptions() {
        QTemporaryDir empty;
        const QString from = appDir();
        setAppDir(empty.path() + '/');
        forgetReportedMissing();
        ScopedPrompter sp;
        auto w = makeQuiz();
        setAppDir(from);
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].text.count('\n'), 1);
        QVERIFY(sp.p.shown[0].text.endsWith(empty.path() + "/Resource/（整個資料夾都找不到）"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (const char* name : {"gobtn", "Ansbtn", "btnclose", "btntarsh", "bkbtn"}) {
            auto* b = w->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(b->icon().isNull());
            QCOMPARE(b->text().remove('\n'), b->toolTip());
            const QStringList lines = b->text().split('\n');
            for (const QString& l : lines)
                QVERIFY2(b->fontMetrics().horizontalAdvance(l) <= b->width() - 6, qPrintable(l));
            QVERIFY2(lines.size() * b->fontMetrics().height() <= b->height() - 4, name);
            // Something is drawn on the button: its caption.
            const QImage shot = b->grab().toImage();
            const int ground = qGray(shot.pixel(shot.width() / 2, 3));
            int ink = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) ink += std::abs(qGray(shot.pixel(x, y)) - ground) > 40;
            QVERIFY2(ink > 30, name);
        }
        QVERIFY(w->findChild<QToolButton*>("bkbtn")->text().contains('\n'));
    }

    void notesAndClose() {
        ScopedPrompter sp;
        HelpWindow::setHelpFile(appDir() + "QUARB16.html");
        auxex = new Tauxex;
        QPointer<Tauxex> w = auxex;
        w->show();
        w->bkbtnClick();
        QVERIFY(sp.p.shown.isEmpty());
        QCOMPARE(HelpWindow::instance()->currentTopic(), QStringLiteral("menuitem3"));
        // Modal to the classroom only: the notes, a window of their own, can be read and scrolled.
        QCOMPARE(w->windowModality(), Qt::WindowModal);
        QVERIFY(HelpWindow::instance()->parentWidget() == nullptr);
        HelpWindow::instance()->hide();
        w->gobtnClick();
        w->btncloseClick();
        QVERIFY(w->wordPics.isEmpty());
        QVERIFY(!w->Timer1->isActive() && !w->Timer2->isActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(auxex == nullptr);
    }
};

QTEST_MAIN(TestQuiz)
#include "test_quiz.moc"
