// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that stand in for the design faces: Taiwan's punctuation must read as Taiwan's,
// centred in its cell, at the sizes the windows use (a comma at the bottom left reads as a
// full stop: "同學. 請選擇…").
#include "support/TestSupport.h"

#include "data/FontFaces.h"
#include "windows/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// The ink of `text` drawn alone in `font`, relative to its cell: the advance across and the
// line (ascent + descent) down. Empty when nothing is drawn.
QRectF inkInCell(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(text), h = fm.height();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(0, fm.ascent(), text);
    p.end();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(img.pixel(x, y)) < 160) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return QRectF(double(x0) / w, double(y0) / h, double(x1 + 1 - x0) / w, double(y1 + 1 - y0) / h);
}
}  // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestEnvironment(); }

    void chineseFacesAreInstalled_data() {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("drawnWith");
        QTest::newRow("新細明體") << QStringLiteral("新細明體") << QStringLiteral("StarBridge Ming");
        QTest::newRow("細明體") << QStringLiteral("細明體") << QStringLiteral("StarBridge Ming");
        QTest::newRow("標楷體") << QStringLiteral("標楷體") << QStringLiteral("AR PL UKai TW");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("DejaVu Serif");
    }
    // Each design name resolves to the face the table names first: the set-up installs it, or
    // the build makes it into the Resource folder.
    void chineseFacesAreInstalled() {
        QFETCH(QString, design);
        QFETCH(QString, drawnWith);
        QCOMPARE(QFontInfo(designFont(design, 16)).family(), drawnWith);
    }

    void punctuationSitsInTheMiddle_data() {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("px");
        QTest::addColumn<QString>("mark");
        // The faces and sizes the windows draw Chinese text in.
        const QList<QPair<QString, QList<int>>> uses = {
            {QStringLiteral("新細明體"), {13, 15, 16, 19, 21}},
            {QStringLiteral("細明體"), {13, 16}},
            {QStringLiteral("標楷體"), {18, 22}},
            {QStringLiteral("System"), {11, 13}},
        };
        for (const auto& [design, sizes] : uses)
            for (int px : sizes)
                for (const QString& mark : {QStringLiteral("，"), QStringLiteral("。"), QStringLiteral("、")})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(design).arg(px).arg(mark)))
                        << design << px << mark;
    }
    void punctuationSitsInTheMiddle() {
        QFETCH(QString, design);
        QFETCH(int, px);
        QFETCH(QString, mark);
        const QRectF ink = inkInCell(designFont(design, px), mark);
        QVERIFY2(!ink.isEmpty(), "the mark is not drawn at all");
        const double across = ink.center().x();
        QVERIFY2(across > 0.35 && across < 0.65,
                 qPrintable(QStringLiteral("ink centre at %1 of the cell").arg(across, 0, 'f', 2)));
    }

    // The windows were laid out for Ming text whose lines are one em apart: two lines of 16 px
    // in a 32 px label, two lines of 15 px in each 29 px line of the speech bubble.
    void mingLinesAreOneEmApart_data() {
        QTest::addColumn<int>("px");
        QTest::addColumn<bool>("bold");
        for (int px : {13, 15, 16, 19})
            for (bool bold : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 px%2").arg(px).arg(bold ? " bold" : ""))) << px << bold;
    }
    void mingLinesAreOneEmApart() {
        QFETCH(int, px);
        QFETCH(bool, bold);
        const QFont f = designFont(QStringLiteral("新細明體"), px, bold);
        QCOMPARE(QFontMetrics(f).height(), px);
        // Wrapped text takes the height of the faces it is drawn with, not only the first one.
        const QRect two = QFontMetrics(f).boundingRect(QRect(0, 0, 7 * px, 1000), Qt::TextWordWrap,
                                                       QStringLiteral("這個字只有一個碼，再試試吧！"));
        QVERIFY2(two.height() <= 2 * px, qPrintable(QString::number(two.height())));
        // Every ideograph and mark stays inside its line.
        const QRectF ink = inkInCell(f, QStringLiteral("讀「書」，。"));
        QVERIFY(ink.top() >= 0 && ink.bottom() <= 1.0);
    }

    // The windows and the picture generators install the same table; every Chinese design
    // name falls back to the Ming face last, so no text is left to a random face.
    void tableCoversEveryDesignName() {
        QStringList names;
        for (const FontFace& f : fontFaces()) {
            names << f.designName;
            QVERIFY2(f.installed.contains(QStringLiteral("Noto Serif CJK TC")), qPrintable(f.designName));
        }
        for (const char* n : {"新細明體", "細明體", "標楷體", "Times New Roman", "MS Sans Serif", "System"})
            QVERIFY2(names.contains(QString::fromUtf8(n)), n);
    }
};

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
