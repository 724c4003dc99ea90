// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and sounds of the Resource folder that are missing or damaged: how they are read,
// and the one box that names them.
#include "support/TestSupport.h"

#include "core/AppDir.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class ResourcesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString savedDir;

    QString root() const { return dir.path() + '/'; }
    void copyFrom(const QString& relative) {
        QDir().mkpath(QFileInfo(root() + relative).absolutePath());
        QFile::remove(root() + relative);
        QVERIFY(QFile::copy(savedDir + relative, root() + relative));
    }

private slots:
    void initTestCase() {
        initTestEnvironment();
        savedDir = appDir();
        QVERIFY(dir.isValid());
    }
    void init() {
        forgetReportedMissing();
        setAppDir(root());
    }
    void cleanup() { setAppDir(savedDir); }

    // What the image reader would take (and show as black, or never finish reading) is refused
    // before it gets there, and named like a missing file.
    void unusablePicturesAreMissing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::newRow("whole BMP") << "Resource/Image/Classroom.bmp" << "";
        QTest::newRow("whole PNG") << "Resource/Image/Title.png" << "";
        QTest::newRow("missing") << "Resource/Image/Classroom.bmp" << "remove";
        QTest::newRow("BMP cut short") << "Resource/Image/Classroom.bmp" << "cut";
        QTest::newRow("BMP one byte short") << "Resource/Words/W001.bmp" << "byte";
        QTest::newRow("PNG cut short") << "Resource/Image/Title.png" << "cut";
        QTest::newRow("named pipe") << "Resource/Image/Bee1.png" << "fifo";
        QTest::newRow("link to an endless device") << "Resource/Image/Bee1.png" << "zero";
        QTest::newRow("a folder") << "Resource/Image/Bee2.png" << "folder";
        QTest::newRow("far too large") << "Resource/Image/Band.bmp" << "huge";
    }
    void unusablePicturesAreMissing() {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        copyFrom(file);
        const QString path = root() + file;
        if (damage == "remove") QVERIFY(QFile::remove(path));
        if (damage == "cut" || damage == "byte" || damage == "huge") {
            QFile f(path);
            const qint64 size = damage == "cut" ? f.size() / 2 : damage == "byte" ? f.size() - 1 : 64LL << 20;
            QVERIFY(f.resize(size));
        }
        if (damage == "fifo" || damage == "zero" || damage == "folder") QVERIFY(QFile::remove(path));
        if (damage == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (damage == "zero") QVERIFY(QFile::link("/dev/zero", path));
        if (damage == "folder") QVERIFY(QDir().mkpath(path));

        QStringList missing;
        const QImage img = loadImage(file, &missing);
        if (damage.isEmpty()) {
            QVERIFY(!img.isNull());
            QVERIFY(missing.isEmpty());
        } else {
            QVERIFY(img.isNull());
            QCOMPARE(missing, QStringList{path});
        }
    }

    void unusableSoundsAreMissing() {
        copyFrom("Resource/Music/CJBG.wav");
        const QString path = root() + "Resource/Music/CJBG.wav";
        QStringList missing;
        QVERIFY(checkSound(path, &missing));
        QVERIFY(missing.isEmpty());
        QFile f(path);
        QVERIFY(f.resize(30));  // cut inside its format
        QVERIFY(!checkSound(path, &missing));
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(!checkSound(path, &missing));
        QCOMPARE(missing, (QStringList{path, path}));
    }

    // Each file is named once a run; a folder missing whole is one line; what was named before
    // is not named again when a later window misses it too.
    void reportedOnceAndByFolder() {
        ScopedPrompter sp;
        const QString base = root() + "once/";
        const QString image = base + "Resource/Image/";
        QDir().mkpath(image);
        QStringList words;
        for (int n = 1; n <= 100; ++n) words << base + QStringLiteral("Resource/Words/W%1.bmp").arg(n, 3, 10, QChar('0'));
        reportMissing(nullptr, QStringList{image + "QuizSea.png", image + "QuizShark.png"} + words);
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].icon, Prompter::Icon::Error);
        QCOMPARE(sp.p.shown[0].text.split('\n'),
                 (QStringList{"無法開啟以下檔案：", image + "QuizSea.png", image + "QuizShark.png",
                              base + "Resource/Words/（整個資料夾都找不到）"}));
        // The same window again, and another that misses one of them and one more.
        reportMissing(nullptr, QStringList{image + "QuizSea.png", image + "QuizShark.png"} + words);
        QCOMPARE(sp.p.shown.size(), 1);
        reportMissing(nullptr, {words[6], image + "QuizShark.png", image + "Title.png"});
        QCOMPARE(sp.p.shown.size(), 2);
        QCOMPARE(sp.p.shown[1].text.split('\n'), (QStringList{"無法開啟以下檔案：", image + "Title.png"}));
        reportMissing(nullptr, {});
        QCOMPARE(sp.p.shown.size(), 2);
    }

    // While held, reports of several windows gather into one box shown later, over the window
    // given then.
    void heldReportsMakeOneBox() {
        ScopedPrompter sp;
        QWidget classroom;
        holdMissingReports();
        reportMissing(nullptr, {root() + "a/one.bmp"});
        reportMissing(nullptr, {root() + "a/one.bmp", root() + "b.png"});
        QVERIFY(sp.p.shown.isEmpty());
        showHeldMissingReports(&classroom);
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].parent, &classroom);
        QCOMPARE(sp.p.shown[0].text.split('\n'),
                 (QStringList{"無法開啟以下檔案：", root() + "a/（整個資料夾都找不到）", root() + "b.png"}));
        // Holding has ended: the next report shows at once.
        reportMissing(nullptr, {root() + "c.png"});
        QCOMPARE(sp.p.shown.size(), 2);
        showHeldMissingReports(&classroom);
        QCOMPARE(sp.p.shown.size(), 2);
    }

    // A window that reports while it is being built is not on the screen yet: the box goes over
    // the window that opened it.
    void boxOverTheNearestWindowOnScreen() {
        ScopedPrompter sp;
        QWidget classroom;
        classroom.show();
        auto* quiz = new QDialog(&classroom);  // built, not shown yet
        reportMissing(quiz, {root() + "near1/x.png"});
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].parent, &classroom);
        quiz->show();
        reportMissing(quiz, {root() + "near2/y.png"});
        QCOMPARE(sp.p.shown.size(), 2);
        QCOMPARE(sp.p.shown[1].parent, quiz);
    }

    // A list of a hundred files and more stays a box of modest size whose list scrolls; a short
    // text is the toolkit's own message box.
    void longListsScrollInABoundedBox() {
        QStringList lines{QStringLiteral("無法開啟以下檔案：")};
        for (int n = 1; n <= 117; ++n)
            lines << QStringLiteral("/home/learner/classroom/Resource/Words/W%1.bmp").arg(n, 3, 10, QChar('0'));
        QWidget owner;
        const auto box = createMessageBox(&owner, Prompter::Icon::Error, appTitle(), lines.join('\n'), Prompter::Buttons::Ok);
        QVERIFY(!qobject_cast<QMessageBox*>(box.get()));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->windowTitle(), appTitle());
        QVERIFY(box->isModal());
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(box->height() <= 400, qPrintable(QString::number(box->height())));
        QVERIFY(box->width() <= screen.width());
        auto* list = box->findChild<QPlainTextEdit*>();
        QVERIFY(list && list->isReadOnly());
        QCOMPARE(list->toPlainText().split('\n'), lines.mid(1));
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // A whole path fits across.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        auto* heading = box->findChild<QLabel*>("heading");
        QVERIFY(heading);
        QCOMPARE(heading->text(), lines.first());
        auto* ok = box->findChild<QPushButton*>();
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("確定"));
        ok->click();
        QCOMPARE(box->result(), int(QMessageBox::Ok));

        const auto shortBox = createMessageBox(&owner, Prompter::Icon::Error, appTitle(),
                                               lines.mid(0, kMessageBoxMaxLines).join('\n'), Prompter::Buttons::OkCancel);
        auto* plain = qobject_cast<QMessageBox*>(shortBox.get());
        QVERIFY(plain);
        QCOMPARE(plain->icon(), QMessageBox::Critical);
        QCOMPARE(plain->button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    }
};

QTEST_MAIN(ResourcesTest)
#include "test_resources.moc"
