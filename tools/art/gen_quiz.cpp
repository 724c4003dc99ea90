// Pictures of the auxiliary-shape quiz: the 100 question pictures (Resource/Words/W001.bmp ..
// W100.bmp) and the race's sea, racers, shark, fish, speech bubble, sample and toolbar pictures
// (Resource/Image/Quiz*.png). Usage: gen_quiz <output folder> [contact sheet .png]
// The optional contact sheets show every question picture with its number, letter and part;
// QUIZ_DEBUG=n,m lists the contours of pictures n and m, to choose the regions of new rows.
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

#include <cmath>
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


QImage transparent(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The sea: sky, far islands, waves in bands and a finish flag at the left edge.
QImage sea() {
    QImage img(527, 322, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 60);
    sky.setColorAt(0, QColor(120, 200, 255));
    sky.setColorAt(1, QColor(200, 240, 255));
    p.fillRect(0, 0, 527, 60, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 90));
    p.drawEllipse(QPointF(470, 22), 14, 14);
    p.setBrush(QColor(90, 170, 90));
    p.drawEllipse(QRectF(150, 40, 120, 40));
    p.drawEllipse(QRectF(230, 46, 80, 30));
    QLinearGradient water(0, 56, 0, 322);
    water.setColorAt(0, QColor(40, 160, 220));
    water.setColorAt(1, QColor(10, 60, 150));
    p.fillRect(0, 56, 527, 266, water);
    // Wave crests: rows of soft arcs.
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 14; ++row) {
        const int y = 70 + row * 18;
        p.setPen(QPen(QColor(255, 255, 255, 70 + row * 4), 2));
        for (int x = (row % 2) * 20 - 20; x < 527; x += 40) p.drawArc(QRectF(x, y, 30, 10), 0, 180 * 16);
    }
    // The two lanes of the race, with a chequered finish line at the left.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1, Qt::DashLine));
    p.drawLine(0, 240, 527, 240);
    p.drawLine(0, 305, 527, 305);
    for (int y = 176; y < 322; y += 8)
        for (int x = 0; x < 8; x += 4) {
            p.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? Qt::white : Qt::black);
            p.fillRect(x, y + 4, 4, 4, ((x + y) / 4) % 2 ? Qt::black : Qt::white);
        }
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.drawLine(9, 150, 9, 180);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(10, 150), QPointF(34, 157), QPointF(10, 164)}));
    return img;
}

QImage shark() {
    QImage img = transparent(129, 72);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(4, 44);
    body.cubicTo(20, 22, 70, 18, 104, 34);
    body.lineTo(126, 14);
    body.lineTo(118, 42);
    body.lineTo(127, 66);
    body.lineTo(104, 50);
    body.cubicTo(70, 64, 24, 62, 4, 44);
    QPainterPath fin;
    fin.moveTo(48, 24);
    fin.lineTo(66, 2);
    fin.lineTo(72, 24);
    p.setPen(QPen(QColor(40, 50, 70), 2));
    QLinearGradient g(0, 20, 0, 62);
    g.setColorAt(0, QColor(110, 125, 150));
    g.setColorAt(1, QColor(225, 230, 240));
    p.setBrush(g);
    p.drawPath(fin);
    p.drawPath(body);
    p.setBrush(QColor(90, 105, 130));
    p.drawPolygon(QPolygonF({QPointF(52, 52), QPointF(62, 68), QPointF(70, 52)}));
    // A hungry grin and an eye.
    p.setBrush(Qt::white);
    QPainterPath mouth;
    mouth.moveTo(10, 47);
    mouth.quadTo(26, 57, 40, 48);
    mouth.closeSubpath();
    p.drawPath(mouth);
    p.setPen(QPen(QColor(40, 50, 70), 1));
    for (int x = 14; x < 38; x += 5) p.drawLine(QPointF(x, 48.5 + (x - 14) * 0.1), QPointF(x + 2.5, 53));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(24, 36), 3, 3);
    p.setPen(QPen(QColor(40, 50, 70), 1.5));
    p.drawLine(QPointF(44, 38), QPointF(46, 46));
    p.drawLine(QPointF(49, 37), QPointF(51, 46));
    return img;
}

// A surf racer: board, rider and a spray of foam behind it (the racers race to the left).
QImage surfer(int w, int h, QColor main, QColor dark) {
    QImage img = transparent(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double sx = w / 91.0, sy = h / 27.0;
    p.scale(sx, sy);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(66, 18, 24, 8));
    p.drawEllipse(QRectF(76, 14, 14, 8));
    QPainterPath board;
    board.moveTo(2, 20);
    board.quadTo(8, 16, 24, 17);
    board.lineTo(70, 18);
    board.quadTo(78, 21, 70, 25);
    board.lineTo(14, 25);
    board.quadTo(4, 24, 2, 20);
    p.setPen(QPen(dark, 1));
    p.setBrush(main);
    p.drawPath(board);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(10, 21), QPointF(66, 21.5));
    // The rider, leaning forward into the wind.
    p.setPen(QPen(dark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 17), QPointF(36, 10));
    p.drawLine(QPointF(48, 17), QPointF(44, 10));
    p.drawLine(QPointF(40, 10), QPointF(34, 4));
    p.drawLine(QPointF(36, 6), QPointF(28, 8));
    p.drawLine(QPointF(38, 6), QPointF(46, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 205, 160));
    p.drawEllipse(QPointF(31, 3), 3, 3);
    return img;
}

QImage fish() {
    QImage img = transparent(88, 87);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(6, 48);
    body.cubicTo(20, 14, 60, 18, 70, 44);
    body.cubicTo(60, 72, 20, 80, 6, 48);
    QLinearGradient g(0, 20, 0, 76);
    g.setColorAt(0, QColor(255, 150, 40));
    g.setColorAt(1, QColor(255, 220, 80));
    p.setPen(QPen(QColor(160, 70, 0), 2));
    p.setBrush(g);
    p.drawPolygon(QPolygonF({QPointF(64, 44), QPointF(86, 24), QPointF(80, 46), QPointF(86, 68)}));
    p.drawPolygon(QPolygonF({QPointF(30, 24), QPointF(44, 8), QPointF(52, 26)}));
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 160), 3));
    p.drawArc(QRectF(30, 30, 20, 34), -60 * 16, 120 * 16);
    p.setPen(QPen(QColor(160, 70, 0), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(20, 40), 6, 6);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(18, 40), 3, 3);
    p.setPen(QPen(QColor(160, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 48, 12, 8), 200 * 16, 120 * 16);
    // Bubbles rising towards the speech text.
    p.setPen(QPen(QColor(60, 140, 220), 1.5));
    p.drawEllipse(QPointF(8, 26), 3, 3);
    p.drawEllipse(QPointF(4, 14), 2, 2);
    return img;
}

QImage bubble() {
    QImage img = transparent(100, 60);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The hint is placed below and to the left of the shark, so the tail points up and right to
    // it: the shark is the one telling the answer.
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 13, 96, 44), 16, 16);
    QPainterPath tail;
    tail.moveTo(68, 18);
    tail.lineTo(94, 1);
    tail.lineTo(84, 18);
    path = path.united(tail);
    p.setPen(QPen(QColor(190, 140, 0), 2));
    p.setBrush(QColor(255, 240, 90));
    p.drawPath(path);
    return img;
}

// Toolbar pictures, 52 x 42: `hot` in colour, otherwise in greys.
QColor tone(QColor c, bool hot) {
    if (hot) return c;
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

QImage toolPicture(int which, bool hot) {
    QImage img = transparent(52, 42);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen ink(tone(QColor(40, 40, 40), hot), 1.5);
    p.setPen(ink);
    switch (which) {
    case 0: {  // go: a green flag with GO on it
        p.setPen(QPen(tone(QColor(110, 70, 30), hot), 3));
        p.drawLine(12, 4, 12, 40);
        p.setPen(ink);
        p.setBrush(tone(QColor(40, 190, 60), hot));
        QPainterPath flag;
        flag.moveTo(13, 5);
        flag.cubicTo(26, 0, 34, 12, 48, 6);
        flag.lineTo(48, 26);
        flag.cubicTo(34, 32, 26, 20, 13, 25);
        flag.closeSubpath();
        p.drawPath(flag);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(14, 6, 34, 20), Qt::AlignCenter, QStringLiteral("GO"));
        break;
    }
    case 1: {  // hint: a light bulb
        p.setBrush(tone(QColor(255, 225, 60), hot));
        p.drawEllipse(QPointF(26, 16), 11, 11);
        p.setBrush(tone(QColor(170, 170, 180), hot));
        p.drawRect(QRectF(21, 26, 10, 9));
        p.drawLine(QPointF(21, 29), QPointF(31, 29));
        p.drawLine(QPointF(21, 32), QPointF(31, 32));
        p.setPen(QPen(tone(QColor(255, 170, 0), hot), 2));
        p.drawLine(QPointF(8, 16), QPointF(12, 16));
        p.drawLine(QPointF(40, 16), QPointF(44, 16));
        p.drawLine(QPointF(12, 4), QPointF(15, 7));
        p.drawLine(QPointF(40, 4), QPointF(37, 7));
        break;
    }
    case 2: {  // skip: a waste-paper basket with a crumpled sheet
        p.setBrush(tone(QColor(90, 140, 220), hot));
        p.drawPolygon(QPolygonF({QPointF(14, 14), QPointF(38, 14), QPointF(34, 40), QPointF(18, 40)}));
        p.drawLine(QPointF(20, 18), QPointF(22, 36));
        p.drawLine(QPointF(26, 18), QPointF(26, 36));
        p.drawLine(QPointF(32, 18), QPointF(30, 36));
        p.setBrush(tone(QColor(250, 250, 235), hot));
        QPolygonF ball;
        for (int k = 0; k < 10; ++k) {
            const double a = k * M_PI / 5, r = (k % 2) ? 5.0 : 7.0;
            ball << QPointF(26 + r * std::cos(a), 9 + r * 0.85 * std::sin(a));
        }
        p.drawPolygon(ball);
        p.drawPolyline(QPolygonF({QPointF(22, 8), QPointF(25, 11), QPointF(27, 7), QPointF(30, 10)}));
        break;
    }
    case 3: {  // notes: a note book
        p.setBrush(tone(QColor(200, 60, 60), hot));
        p.drawRoundedRect(QRectF(13, 4, 28, 35), 3, 3);
        p.setBrush(tone(QColor(255, 250, 230), hot));
        p.drawRect(QRectF(18, 9, 19, 25));
        p.setPen(QPen(tone(QColor(100, 120, 200), hot), 1));
        for (int y = 14; y < 33; y += 5) p.drawLine(20, y, 35, y);
        p.setPen(QPen(tone(QColor(60, 60, 60), hot), 2));
        for (int y = 8; y < 38; y += 6) p.drawLine(11, y, 15, y);
        break;
    }
    default: {  // close: an open door
        p.setBrush(tone(QColor(120, 80, 40), hot));
        p.drawRect(QRectF(14, 4, 24, 36));
        p.setBrush(tone(QColor(255, 240, 170), hot));
        p.drawRect(QRectF(17, 7, 18, 33));
        p.setBrush(tone(QColor(180, 110, 50), hot));
        p.drawPolygon(QPolygonF({QPointF(17, 7), QPointF(28, 10), QPointF(28, 38), QPointF(17, 40)}));
        p.setBrush(tone(QColor(240, 200, 40), hot));
        p.drawEllipse(QPointF(25, 24), 1.5, 1.5);
        break;
    }
    }
    return img;
}

void contactSheet(const QList<Word>& words, const QList<QImage>& pics, const QString& path) {
    // Sheets of 5 x 4 cells at three times the size, each small enough to be looked at whole.
    const int cell = 190, perSheet = 20;
    QString base = path;
    base.chop(4);
    for (int q = 0; q * perSheet < words.size(); ++q) {
        QImage sheet(cell * 5, (cell + 10) * 4, QImage::Format_RGB32);
        sheet.fill(QColor(230, 240, 255));
        QPainter p(&sheet);
        QFont label(QStringLiteral("AR PL UMing TW"));
        label.setPixelSize(16);
        p.setFont(label);
        for (int k = 0; k < perSheet && q * perSheet + k < words.size(); ++k) {
            const int i = q * perSheet + k;
            const int x = (k % 5) * cell, y = (k / 5) * (cell + 10);
            p.drawImage(QRect(x + 5, y + 2, 180, 180), pics[i]);
            p.drawText(QRect(x, y + 180, cell, 20), Qt::AlignCenter,
                       QStringLiteral("%1 %2 %3 %4").arg(words[i].n).arg(QChar(words[i].letter)).arg(words[i].ch, words[i].part.left(3)));
            p.drawRect(x, y, cell - 1, cell + 9);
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
    // The sample shown before the first game: 氵 of 江 is an auxiliary shape of 水 (E).
    saveArt(pics[12], out, QStringLiteral("Image/QuizSample.bmp"));
    saveArt(sea(), out, QStringLiteral("Image/QuizSea.png"));
    saveArt(shark(), out, QStringLiteral("Image/QuizShark.png"));
    saveArt(surfer(91, 27, QColor(40, 110, 240), QColor(10, 40, 120)), out, QStringLiteral("Image/QuizSurfBlue.png"));
    saveArt(surfer(95, 33, QColor(235, 50, 40), QColor(110, 10, 10)), out, QStringLiteral("Image/QuizSurfRed.png"));
    saveArt(fish(), out, QStringLiteral("Image/QuizFish.png"));
    saveArt(bubble(), out, QStringLiteral("Image/QuizBubble.png"));
    const char* tools[] = {"Go", "Hint", "Basket", "Notes", "Close"};
    for (int i = 0; i < 5; ++i) {
        saveArt(toolPicture(i, false), out, QStringLiteral("Image/QuizTool%1.png").arg(QLatin1String(tools[i])));
        saveArt(toolPicture(i, true), out, QStringLiteral("Image/QuizTool%1Hot.png").arg(QLatin1String(tools[i])));
    }
    if (argc > 2) contactSheet(words, pics, QString::fromLocal8Bit(argv[2]));
    delete app;
    return 0;
}
