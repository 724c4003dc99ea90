// Pictures of the auxiliary-shape quiz: the 100 question pictures (Resource/Words/W001.bmp ..
// W100.bmp) and the race's sea, racers, shark, fish, speech bubble, sample and toolbar pictures
// (Resource/Image/Quiz*.png). Usage: gen_quiz <output folder> [contact sheet .png]
#include "QuizWords.h"
#include "common/Art.h"

#include "data/AuxKey.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <cstdlib>

namespace {

// One face for every question picture: the Kai outlines split strokes into separate contours
// more often than the Ming ones, which is what lets one part be blackened on its own.
const char* const kFace = "AR PL UKai TW";
const QColor kGrey(196, 196, 196);

struct Selector {
    QChar kind;   // 'C' centre, 'T' top-left corner, 'L' largest
    bool drop = false;
    QRectF rect;  // fractions of the glyph's bounding box
};

struct Word {
    int n = 0;
    char letter = 0;
    QString ch;
    QString code;
    QString part;
    QList<Selector> selectors;
};

QList<Word> parseWords() {
    QList<Word> words;
    const QStringList lines = QString::fromUtf8(kQuizWords).split('\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('\t');
        if (f.size() != 6) {
            std::fprintf(stderr, "bad question line: %s\n", qPrintable(line));
            std::exit(1);
        }
        Word w;
        w.n = f[0].toInt();
        w.letter = f[1].at(0).toLatin1();
        w.ch = f[2];
        w.code = f[3];
        w.part = f[4];
        for (QString s : f[5].split(' ', Qt::SkipEmptyParts)) {
            Selector sel;
            if (s.startsWith('-')) {
                sel.drop = true;
                s.remove(0, 1);
            }
            sel.kind = s.at(0);
            if (sel.kind != 'L') {
                const QStringList v = s.mid(2).split(',');
                sel.rect = QRectF(QPointF(v[0].toDouble(), v[1].toDouble()), QPointF(v[2].toDouble(), v[3].toDouble()));
            }
            w.selectors.append(sel);
        }
        words.append(w);
    }
    return words;
}

// The character drawn 60 x 60: light grey, with the chosen contours (and their holes) in black.
QImage questionPicture(const Word& w) {
    QFont font(QString::fromLatin1(kFace));
    font.setPixelSize(100);
    QPainterPath glyph;
    glyph.addText(0, 0, font, w.ch);
    const QRectF gb = glyph.boundingRect();
    const double box = 54.0;
    const double scale = box / std::max(gb.width(), gb.height());
    QTransform t;
    t.translate(30, 30);
    t.scale(scale, scale);
    t.translate(-gb.center().x(), -gb.center().y());
    const QList<QPolygonF> polys = glyph.toSubpathPolygons(t);
    const QRectF all = t.mapRect(gb);

    // Nesting depth tells outlines (even) from the holes inside them (odd).
    const int count = int(polys.size());
    QList<int> depth(count, 0), parent(count, -1);
    for (int i = 0; i < count; ++i) {
        double best = 1e18;
        for (int j = 0; j < count; ++j) {
            if (i == j || polys[i].isEmpty()) continue;
            const QRectF bj = polys[j].boundingRect();
            if (!bj.contains(polys[i].boundingRect())) continue;
            if (!polys[j].containsPoint(polys[i].first(), Qt::OddEvenFill)) continue;
            ++depth[i];
            const double area = bj.width() * bj.height();
            if (area < best) {
                best = area;
                parent[i] = j;
            }
        }
    }
    auto frac = [&](QPointF p) {
        return QPointF((p.x() - all.left()) / all.width(), (p.y() - all.top()) / all.height());
    };
    QList<bool> black(count, false);
    int largest = -1;
    double largestArea = -1;
    for (int i = 0; i < count; ++i) {
        if (depth[i] % 2) continue;
        const QRectF b = polys[i].boundingRect();
        if (b.width() * b.height() > largestArea) {
            largestArea = b.width() * b.height();
            largest = i;
        }
    }
    for (const Selector& s : w.selectors) {
        for (int i = 0; i < count; ++i) {
            if (depth[i] % 2) continue;
            const QRectF b = polys[i].boundingRect();
            bool hit = false;
            if (s.kind == 'L') hit = (i == largest);
            else if (s.kind == 'C') hit = s.rect.contains(frac(b.center()));
            else if (s.kind == 'T') hit = s.rect.contains(frac(b.topLeft()));
            if (hit) black[i] = !s.drop;
        }
    }
    // Holes go with the outline around them.
    for (int i = 0; i < count; ++i)
        if (depth[i] % 2 && parent[i] >= 0) black[i] = black[parent[i]];

    if (qEnvironmentVariableIsSet("QUIZ_DEBUG") && QString::fromLocal8Bit(qgetenv("QUIZ_DEBUG")).split(',').contains(QString::number(w.n)))
        for (int i = 0; i < count; ++i) {
            if (i == 0) std::fprintf(stderr, "%d %s\n", w.n, qPrintable(w.ch));
            const QRectF b = polys[i].boundingRect();
            const QPointF c = frac(b.center()), tl = frac(b.topLeft()), br = frac(b.bottomRight());
            std::fprintf(stderr, "  %d: d=%d black=%d centre %.2f,%.2f box %.2f,%.2f-%.2f,%.2f\n", i, depth[i],
                         int(black[i]), c.x(), c.y(), tl.x(), tl.y(), br.x(), br.y());
        }
    QPainterPath greyPath, blackPath;
    greyPath.setFillRule(Qt::WindingFill);
    blackPath.setFillRule(Qt::WindingFill);
    for (int i = 0; i < count; ++i) {
        greyPath.addPolygon(polys[i]);
        if (black[i]) blackPath.addPolygon(polys[i]);
    }
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(greyPath, kGrey);
    p.fillPath(blackPath, Qt::black);
    return img;
}

void contactSheet(const QList<Word>& words, const QList<QImage>& pics, const QString& path) {
    // Quarters of 5 x 5 cells, each small enough to be looked at without scaling.
    const int cell = 130;
    QString base = path;
    base.chop(4);
    for (int q = 0; q < 4; ++q) {
        QImage sheet(cell * 5, cell * 5, QImage::Format_RGB32);
        sheet.fill(QColor(230, 240, 255));
        QPainter p(&sheet);
        QFont label(QStringLiteral("AR PL UMing TW"));
        label.setPixelSize(14);
        p.setFont(label);
        for (int k = 0; k < 25; ++k) {
            const int i = q * 25 + k;
            const int x = (k % 5) * cell, y = (k / 5) * cell;
            p.drawImage(QRect(x + 5, y + 2, 120, 120), pics[i]);
            p.drawText(QRect(x, y + 112, cell, 18), Qt::AlignCenter,
                       QStringLiteral("%1 %2 %3 %4").arg(words[i].n).arg(QChar(words[i].letter)).arg(words[i].ch, words[i].part.left(3)));
            p.drawRect(x, y, cell - 1, cell - 1);
        }
        p.end();
        sheet.save(base + QStringLiteral("-%1.png").arg(q + 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication* app = makeArtApp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_quiz <output folder> [contact sheet]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QList<Word> words = parseWords();
    if (words.size() != 100) {
        std::fprintf(stderr, "expected 100 question pictures, found %d\n", int(words.size()));
        return 1;
    }
    QList<QImage> pics;
    for (int i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        if (w.n != i + 1 || w.letter != auxKeyLetter(w.n)) {
            std::fprintf(stderr, "question %d does not follow the answer key\n", i + 1);
            return 1;
        }
        pics.append(questionPicture(w));
        saveArt(pics.last(), out, QStringLiteral("Words/W%1.bmp").arg(w.n, 3, 10, QChar('0')));
    }
    if (argc > 2) contactSheet(words, pics, QString::fromLocal8Bit(argv[2]));
    delete app;
    return 0;
}
