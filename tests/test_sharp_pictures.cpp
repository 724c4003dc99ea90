// SPDX-License-Identifier: GPL-3.0-or-later
// On a high-density screen (twice the pixels of the layout, as at 200 %) the windows show the
// pictures drawn at twice the size, not the first ones blown up, in the places and sizes of the
// layout; a picture whose sibling is missing or of a wrong size still shows, at its own size.
#include "support/ClassroomFixture.h"

#include "core/AppDir.h"
#include "windows/Classroom.h"
#include "windows/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Both sides in the form a pixmap keeps, so transparency is rounded alike.
QImage comparable(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

}  // namespace

class TestSharpPictures : public QObject, ClassroomFixture {
    Q_OBJECT

    QImage sibling(const QString& name) const {
        return comparable(QImage(resourceDir + QStringLiteral("Resource/Image/") + name));
    }

private slots:
    void initTestCase() {
        buildClassroom();
        QVERIFY(showClassroom());
        stopAnimations();
    }
    void cleanupTestCase() { tearDownClassroom(); }

    void theScreenHasTwiceThePixels() { QCOMPARE(classroom->devicePixelRatio(), 2.0); }

    // What the learner sees is the sibling's pixels one for one: the label, grabbed at the
    // screen's density, is the picture drawn at twice the size; it keeps the layout's size.
    void picturesShowTheirSharpSibling_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::newRow("classroom") << "classroomPicture" << "Classroom@2x.png";
        QTest::newRow("open ladybird") << "openLadybird" << "LadyOpen@2x.png";
    }
    void picturesShowTheirSharpSibling() {
        QFETCH(QString, label);
        QFETCH(QString, file);
        auto* l = part<QLabel>(classroom, label.toLatin1().constData());
        const QImage sharp = sibling(file);
        QVERIFY(!sharp.isNull());
        const QPixmap shown = l->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.deviceIndependentSize().toSize(), sharp.size() / 2);
        QCOMPARE(comparable(shown.toImage()), sharp);
        const QPixmap grabbed = l->grab(QRect(QPoint(0, 0), sharp.size() / 2));
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        QCOMPARE(comparable(grabbed.toImage()), sharp);
    }

    // Every tool button's icon has its look at rest drawn at twice the size.
    void toolIconsHaveTheirSharpLook() {
        QList<QImage> sharpLooks;
        for (int n = 0; n < 10; ++n) sharpLooks << sibling(QStringLiteral("ToolGrey%1@2x.png").arg(n, 2, 10, QChar('0')));
        // The toolbar's own buttons: its extension arrow is not one of them.
        int tools = 0;
        for (QToolButton* b : part<QToolBar>(classroom, "toolBar")->findChildren<QToolButton*>()) {
            if (b->iconSize() != QSize(52, 42)) continue;
            ++tools;
            const QPixmap atRest = b->icon().pixmap(QSize(52, 42), 2.0, QIcon::Normal);
            QCOMPARE(atRest.devicePixelRatio(), 2.0);
            QCOMPARE(atRest.size(), QSize(104, 84));
            QVERIFY2(sharpLooks.contains(comparable(atRest.toImage())), qPrintable(b->objectName()));
        }
        QCOMPARE(tools, 9);
    }

    // Only the first file counts: a sibling that is missing or of the wrong size leaves the first,
    // at its own density, and is not reported.
    void aSiblingThatCannotBeUsedLeavesTheFirst() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Resource/Image"));
        auto save = [&](const QString& name, QSize size) {
            QImage img(size, QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            QVERIFY(img.save(dir.filePath(QStringLiteral("Resource/Image/") + name)));
        };
        save(QStringLiteral("Alone.bmp"), QSize(10, 8));
        save(QStringLiteral("Odd.bmp"), QSize(10, 8));
        save(QStringLiteral("Odd@2x.png"), QSize(15, 12));
        save(QStringLiteral("Paired.bmp"), QSize(10, 8));
        save(QStringLiteral("Paired@2x.png"), QSize(20, 16));
        save(QStringLiteral("Orphan@2x.png"), QSize(20, 16));
        setAppDir(dir.path() + QLatin1Char('/'));
        struct Case {
            const char* name;
            qreal density;
        } cases[] = {{"Alone.bmp", 1}, {"Odd.bmp", 1}, {"Paired.bmp", 2}};
        QStringList missing;
        for (const Case& c : cases) {
            const QPixmap pm = loadPixmap(QStringLiteral("Resource/Image/") + QLatin1String(c.name), &missing);
            QCOMPARE(pm.devicePixelRatio(), c.density);
            QCOMPARE(pm.deviceIndependentSize().toSize(), QSize(10, 8));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
        // A sibling without its first is not a picture: the first is missing, and named alone.
        QVERIFY(loadPixmap(QStringLiteral("Resource/Image/Orphan.bmp"), &missing).isNull());
        setAppDir(resourceDir);
        QCOMPARE(missing, QStringList{dir.filePath(QStringLiteral("Resource/Image/Orphan.bmp"))});
    }
};

int main(int argc, char** argv) {
    // Twice the pixels of the layout, as a screen set to 200 %: it must be known before the
    // application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSharpPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sharp_pictures.moc"
