// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that stand in for the design faces: Taiwan's punctuation must read as Taiwan's,
// centred in its cell, at the sizes the windows use (a comma at the bottom left reads as a
// full stop: "同學. 請選擇…").
#include "support/TestSupport.h"

#include "data/FontFaces.h"
#include "core/AppDir.h"
#include "windows/Fonts.h"
#include "windows/SpacedLabel.h"

#include <QDirIterator>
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
        QTest::newRow("新細明體") << QStringLiteral("新細明體") << QStringLiteral("Noto Serif CJK TC");
        QTest::newRow("細明體") << QStringLiteral("細明體") << QStringLiteral("Noto Serif CJK TC");
        QTest::newRow("標楷體") << QStringLiteral("標楷體") << QStringLiteral("AR PL UKai TW");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("DejaVu Serif");
    }
    // Each design name resolves to the system face the table names first: the set-up installs it
    // and the package depends on it; the classroom registers no face of its own.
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

    // Boxes drawn for lines about an em apart set their own distance: every line of a text shows
    // in the box, lines are apart by more than the face's pixel size (one em apart, Chinese
    // touches), and each line's ink stays inside its band.
    void spacedLinesFitTheirBoxes_data() {
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("a selector's caption, 15 px in a 32 px square") << 15 << 16 << "取碼進階" << 32;
        QTest::newRow("a bubble line, 15 px, 18 apart") << 15 << 18 << "這個字只有一個碼，再試試吧！" << 153;
        QTest::newRow("a crowded bubble, 15 px, 16 apart") << 15 << 16 << "你已設定隨機出題，任何時間均可停止。" << 153;
    }
    void spacedLinesFitTheirBoxes() {
        QFETCH(int, px);
        QFETCH(int, step);
        QFETCH(QString, text);
        QFETCH(int, width);
        SpacedLabel label;
        label.setFont(Faces::ming(px));
        label.setLineStep(step);
        label.setText(text);
        label.resize(width, 200);
        const int lines = label.lineCount();
        QVERIFY(lines >= 2);
        label.resize(width, lines * step);
        QImage img(label.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        label.render(&img);
        // Each band between line tops holds ink, and no ink crosses from one band to the next
        // by more than a pixel.
        for (int line = 0; line < lines; ++line) {
            int inked = 0;
            for (int y = line * step + 1; y < (line + 1) * step - 1; ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) ++inked;
            QVERIFY2(inked > 0, qPrintable(QStringLiteral("line %1 shows nothing").arg(line + 1)));
        }
        for (int line = 1; line < lines; ++line) {
            int crossing = 0;
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, line * step)) < 128) ++crossing;
            QVERIFY2(crossing <= 1, qPrintable(QStringLiteral("ink across the edge above line %1").arg(line + 1)));
        }
    }

    // No face comes with the program: nothing the Resource folder holds is a font.
    void noFaceOfItsOwn() {
        QDirIterator files(appDir() + QStringLiteral("Resource"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next().toLower();
            QVERIFY2(!file.endsWith(".otf") && !file.endsWith(".ttf") && !file.endsWith(".ttc"), qPrintable(file));
        }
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
