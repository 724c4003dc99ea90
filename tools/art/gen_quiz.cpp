// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the auxiliary-shape quiz: the 100 question pictures (Resource/Words/W001.bmp ..
// W100.bmp) and the race's sea, racers, shark, fish, speech bubble, sample and toolbar pictures
// (Resource/Image/Quiz*.png). Usage: gen_quiz <output folder> [contact sheet .png]
// The optional contact sheets show every question picture with its number, letter and part;
// QUIZ_DEBUG=n,m tells where the part's shape was laid in pictures n and m and which pieces of the
// character turned black, to place new rows; with QUIZ_DEBUG_DIR=folder it also draws them there.
#include "QuizWords.h"
#include "common/Art.h"

#include "data/AuxKey.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// One face for every question picture, named here and checked at start: the parts are chosen on
// its outlines, and a substitute face would put them elsewhere.
const char* const kFace = "AR PL UKai TW";
const QColor kGrey(196, 196, 196);

// Pictures are worked out and drawn at four times their size, then averaged down to 60 x 60.
constexpr int kZoom = 4;
constexpr int kSide = 60 * kZoom;
// How far (in zoomed pixels) a stroke of the character may lie from the fitted shape and still
// count as the shape's: the shape on its own is drawn a little thinner or thicker than in the
// character.
constexpr float kReach = 6.0f;
// A stroke of the character that runs on further than this from the fitted shape is not the
// shape's, though it joins it.
constexpr float kFar = 16.0f;

struct Word {
    int n = 0;
    char letter = 0;
    QString ch, code, part;
    QString shapeGlyphs;     // the part drawn on its own
    QList<int> shapePieces;  // pieces of that drawing to keep, counted from the top; empty: all
    QRectF where;            // rough place of the part, as fractions of the character's extent
    bool cut = false;        // the face joins the part to other strokes: cut it where its shape ends
};

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "gen_quiz: %s\n", qPrintable(message));
    std::exit(1);
}

// Pictures whose part was not found: all are reported before the build fails.
QStringList problems;

QList<Word> parseWords() {
    QList<Word> words;
    const QStringList lines = QString::fromUtf8(kQuizWords).split('\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('\t');
        if (f.size() != 7) fail(QStringLiteral("bad question line: %1").arg(line));
        Word w;
        w.n = f[0].toInt();
        w.letter = f[1].at(0).toLatin1();
        w.ch = f[2];
        w.code = f[3];
        w.part = f[4];
        const QStringList shape = f[5].split('.');
        w.shapeGlyphs = shape.first();
        for (qsizetype k = 1; k < shape.size(); ++k) w.shapePieces.append(shape[k].toInt());
        QString place = f[6];
        if (place.endsWith(QLatin1String(" cut"))) {
            w.cut = true;
            place.chop(4);
        }
        const QStringList v = place.split(',');
        if (v.size() != 4) fail(QStringLiteral("bad place in line: %1").arg(line));
        w.where = QRectF(QPointF(v[0].toDouble(), v[1].toDouble()), QPointF(v[2].toDouble(), v[3].toDouble()));
        words.append(w);
    }
    return words;
}

QFont questionFont() {
    QFont font(QString::fromLatin1(kFace));
    font.setPixelSize(100);
    return font;
}

// A picture of on/off pixels.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * w + x]; }
};

// How much of each pixel `path` covers, 0 to 255.
QImage coverage(const QPainterPath& path, int w, int h) {
    QImage img(w, h, QImage::Format_Alpha8);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, Qt::black);
    return img;
}

Mask inkOf(const QImage& cov) {
    Mask m{cov.width(), cov.height(), std::vector<uint8_t>(size_t(cov.width()) * cov.height())};
    for (int y = 0; y < m.h; ++y) {
        const uchar* row = cov.constScanLine(y);
        for (int x = 0; x < m.w; ++x) m.on[size_t(y) * m.w + x] = row[x] >= 128;
    }
    return m;
}

// Labels the 8-connected pieces of `m` (-1 off it); returns how many there are.
int labelPieces(const Mask& m, std::vector<int>& label) {
    label.assign(m.on.size(), -1);
    int count = 0;
    std::vector<int> stack;
    for (size_t start = 0; start < m.on.size(); ++start) {
        if (!m.on[start] || label[start] >= 0) continue;
        label[start] = count;
        stack.push_back(int(start));
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % m.w, y = i / m.w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int j = (y + dy) * m.w + x + dx;
                    if (m.at(x + dx, y + dy) && label[j] < 0) {
                        label[j] = count;
                        stack.push_back(j);
                    }
                }
        }
        ++count;
    }
    return count;
}

// Distance from every pixel to the nearest pixel of `m` (two-pass chamfer, steps 1 and 1.4).
std::vector<float> distanceTo(const Mask& m) {
    const float far = 1e6f;
    std::vector<float> d(m.on.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = m.on[i] ? 0.0f : far;
    auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= m.w || ny >= m.h) return;
        float& here = d[size_t(y) * m.w + x];
        here = std::min(here, d[size_t(ny) * m.w + nx] + step);
    };
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            relax(x, y, -1, 0, 1.0f);
            relax(x, y, 0, -1, 1.0f);
            relax(x, y, -1, -1, 1.4f);
            relax(x, y, 1, -1, 1.4f);
        }
    for (int y = m.h - 1; y >= 0; --y)
        for (int x = m.w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1.0f);
            relax(x, y, 0, 1, 1.0f);
            relax(x, y, 1, 1, 1.4f);
            relax(x, y, -1, 1, 1.4f);
        }
    return d;
}

// The part as it is drawn on its own, cropped to its extent, in pieces (connected parts).
struct Shape {
    struct Piece {
        QRectF extent;                // within the shape's extent, as fractions of it
        std::vector<QPointF> points;  // some of its pixels, as fractions of the shape's extent
    };
    Mask ink;
    std::vector<int> label;  // piece of each pixel, -1 off the ink
    std::vector<Piece> pieces;
};

Shape shapeOf(const Word& w) {
    const QFont font = questionFont();
    const QFontMetrics metrics(font);
    for (char32_t u : w.shapeGlyphs.toUcs4())
        if (!metrics.inFontUcs4(u))
            fail(QStringLiteral("picture %1: %2 has no %3").arg(w.n).arg(kFace, w.shapeGlyphs));
    QPainterPath path;
    path.addText(0, 0, font, w.shapeGlyphs);
    if (path.isEmpty()) fail(QStringLiteral("picture %1: %2 draws nothing").arg(w.n).arg(w.shapeGlyphs));
    const int side = 216;
    const QRectF b = path.boundingRect();
    const double scale = (side - 16) / std::max(b.width(), b.height());
    QTransform t;
    t.translate(side / 2.0, side / 2.0);
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    Mask all = inkOf(coverage(t.map(path), side, side));

    // Pieces in reading order: from the top, then from the left.
    std::vector<int> label;
    const int count = labelPieces(all, label);
    std::vector<QRect> box(count);
    for (int i = 0; i < int(label.size()); ++i)
        if (label[i] >= 0) box[label[i]] |= QRect(i % side, i / side, 1, 1);
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](int p, int q) { return std::pair(box[p].top(), box[p].left()) < std::pair(box[q].top(), box[q].left()); });
    std::vector<int> renumber(count, -1);
    int kept = 0;
    for (int k = 0; k < count; ++k)
        if (w.shapePieces.isEmpty() || w.shapePieces.contains(k + 1)) renumber[order[k]] = kept++;
    for (int k : w.shapePieces)
        if (k < 1 || k > count) fail(QStringLiteral("picture %1: %2 has %3 pieces").arg(w.n).arg(w.shapeGlyphs).arg(count));

    QRect extent;
    for (int i = 0; i < count; ++i)
        if (renumber[i] >= 0) extent |= box[i];
    Shape s;
    s.ink = {extent.width(), extent.height(), std::vector<uint8_t>(size_t(extent.width()) * extent.height())};
    s.label.assign(s.ink.on.size(), -1);
    s.pieces.resize(kept);
    for (int i = 0; i < count; ++i)
        if (renumber[i] >= 0) {
            const QRect r = box[i].translated(-extent.topLeft());
            s.pieces[renumber[i]].extent = QRectF(double(r.x()) / s.ink.w, double(r.y()) / s.ink.h,
                                                  double(r.width()) / s.ink.w, double(r.height()) / s.ink.h);
        }
    for (int y = 0; y < s.ink.h; ++y)
        for (int x = 0; x < s.ink.w; ++x) {
            const int from = label[size_t(y + extent.y()) * side + x + extent.x()];
            if (from < 0 || renumber[from] < 0) continue;
            s.ink.on[size_t(y) * s.ink.w + x] = 1;
            s.label[size_t(y) * s.ink.w + x] = renumber[from];
        }
    int inked = 0;
    for (uint8_t v : s.ink.on) inked += v;
    const int stride = std::max(1, inked / 700);
    int k = 0;
    for (int y = 0; y < s.ink.h; ++y)
        for (int x = 0; x < s.ink.w; ++x) {
            const int p = s.label[size_t(y) * s.ink.w + x];
            if (p >= 0 && k++ % stride == 0)
                s.pieces[p].points.push_back(QPointF((x + 0.5) / s.ink.w, (y + 0.5) / s.ink.h));
        }
    return s;
}

// Where (part of) the shape is laid on the character: `from`, a rectangle of the shape's extent
// in fractions, goes to `box`, in zoomed pixels of the picture, slanted by `slant` (horizontal
// shift per unit of height, about the box's middle).
struct Fit {
    QRectF from, box;
    double slant = 0;
    double onInk = 0;  // mean distance of the shape's ink from the character's ink
    double moved = 0;  // how far the box moved and slanted from where it started, as a cost

    QPointF map(QPointF q) const {
        const double u = (q.x() - from.x()) / from.width(), v = (q.y() - from.y()) / from.height();
        return {box.x() + u * box.width() + slant * (v - 0.5) * box.height(), box.y() + v * box.height()};
    }
    QPointF unmap(QPointF p) const {
        const double v = (p.y() - box.y()) / box.height();
        const double u = (p.x() - box.x() - slant * (v - 0.5) * box.height()) / box.width();
        return {from.x() + u * from.width(), from.y() + v * from.height()};
    }
    // The pixels the laid part can fall on.
    QRect reach() const {
        const double d = std::abs(slant) * box.height() / 2 + 1;
        return box.adjusted(-d, 0, d, 0).toAlignedRect() & QRect(0, 0, kSide, kSide);
    }
};

Fit measure(const std::vector<QPointF>& points, const std::vector<float>& glyphDist, const QRectF& from,
            const QRectF& box, double slant, const QRectF& start, const QRectF& unit, double moving) {
    Fit f{from, box, slant};
    for (const QPointF& q : points) {
        const QPointF p = f.map(q);
        const int x = int(p.x()), y = int(p.y());
        f.onInk += (x >= 0 && y >= 0 && x < kSide && y < kSide) ? glyphDist[size_t(y) * kSide + x] : 50.0;
    }
    f.onInk /= double(std::max<size_t>(1, points.size()));
    // Moving the edges by a tenth of the whole shape's size costs `moving` / 10 pixels off the
    // strokes; a slant of one in three, one pixel.
    f.moved = moving *
                  (std::abs(box.left() - start.left()) + std::abs(box.right() - start.right()) +
                   std::abs(box.top() - start.top()) + std::abs(box.bottom() - start.bottom())) /
                  (unit.width() + unit.height()) +
              3.0 * std::abs(slant);
    return f;
}

// Stretches and moves `start` (by up to four steps of each kind, then finer), to where the points
// lie on the character's strokes; `unit` is the size of the whole shape, which the shifts are
// fractions of. With `slanting`, the part may also lean: a stroke drawn upright on its own may
// slope in the character.
Fit fitBox(const std::vector<QPointF>& points, const std::vector<float>& glyphDist, const QRectF& from,
           const QRectF& start, const QRectF& unit, double scaleStep, double shiftStep, double moving, bool slanting) {
    Fit best = measure(points, glyphDist, from, start, 0, start, unit, moving);
    if (slanting)
        for (int ks = -10; ks <= 10; ++ks)
            for (int kx = -6; kx <= 6; ++kx) {
                const Fit f = measure(points, glyphDist, from, start.translated(kx * shiftStep * unit.width(), 0), ks * 0.05,
                                      start, unit, moving);
                if (f.onInk + f.moved < best.onInk + best.moved) best = f;
            }
    int reach = 4;
    for (int round = 0; round < 3; ++round) {
        const QRectF around = best.box;
        const double slant = best.slant;
        for (int kw = -reach; kw <= reach; ++kw)
            for (int kh = -reach; kh <= reach; ++kh)
                for (int kx = -reach; kx <= reach; ++kx)
                    for (int ky = -reach; ky <= reach; ++ky) {
                        const double w = around.width() * (1 + kw * scaleStep), h = around.height() * (1 + kh * scaleStep);
                        const QPointF c = around.center() + QPointF(kx * shiftStep * unit.width(), ky * shiftStep * unit.height());
                        const Fit f = measure(points, glyphDist, from, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), slant, start, unit, moving);
                        if (f.onInk + f.moved < best.onInk + best.moved) best = f;
                    }
        scaleStep /= 2.5;
        shiftStep /= 2.5;
        reach = 2;
    }
    return best;
}

// Shows fitting and choosing to whoever places a new row (QUIZ_DEBUG=n,m; QUIZ_DEBUG_DIR=folder
// for pictures of the laid shape).
bool debugging(int n) {
    return qEnvironmentVariableIsSet("QUIZ_DEBUG") &&
           QString::fromLocal8Bit(qgetenv("QUIZ_DEBUG")).split(',').contains(QString::number(n));
}

// The shape laid over the character: where its ink fell, and the share of it on the strokes.
struct Laid {
    Mask ink{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide)};
    double onStrokes = 0;
};

// Lays the shape near `rough`: the whole shape first, then each of its pieces on its own (a dot
// or a stroke sits a little differently in the character than in the shape drawn alone), in
// reading order, each on the strokes the pieces before it left free, so that two strokes of the
// shape do not settle on one stroke of the character.
Laid layShape(const Shape& shape, const Mask& ink, const std::vector<float>& inkDist, const QRectF& rough,
              const std::function<QString(const QRectF&)>& where, bool debug) {
    std::vector<QPointF> allPoints;
    for (const Shape::Piece& piece : shape.pieces) allPoints.insert(allPoints.end(), piece.points.begin(), piece.points.end());
    const Fit whole = fitBox(allPoints, inkDist, QRectF(0, 0, 1, 1), rough, rough, 0.04, 0.02, 20.0, false);
    if (debug) std::fprintf(stderr, "  shape at %s\n", qPrintable(where(whole.box)));

    Laid laid;
    Mask free = ink;
    std::vector<float> freeDist = inkDist;
    int onStrokes = 0;
    for (int p = 0; p < int(shape.pieces.size()); ++p) {
        const Shape::Piece& piece = shape.pieces[p];
        const QRectF start(whole.map(piece.extent.topLeft()), whole.map(piece.extent.bottomRight()));
        const Fit fit = fitBox(piece.points, freeDist, piece.extent, start, whole.box, 0.06, 0.04, 8.0, true);
        if (debug) std::fprintf(stderr, "  its piece %d at %s, off the strokes by %.2f\n", p + 1, qPrintable(where(fit.box)), fit.onInk);
        for (const QPointF& q : piece.points) {
            const QPointF at = fit.map(q);
            const int x = int(at.x()), y = int(at.y());
            onStrokes += x >= 0 && y >= 0 && x < kSide && y < kSide && inkDist[size_t(y) * kSide + x] <= kReach;
        }
        Mask alone{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide)};
        const QRect box = fit.reach();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QPointF q = fit.unmap(QPointF(x + 0.5, y + 0.5));
                const int sx = int(q.x() * shape.ink.w), sy = int(q.y() * shape.ink.h);
                if (shape.ink.at(sx, sy) && shape.label[size_t(sy) * shape.ink.w + sx] == p) {
                    alone.on[size_t(y) * kSide + x] = 1;
                    laid.ink.on[size_t(y) * kSide + x] = 1;
                }
            }
        const std::vector<float> taken = distanceTo(alone);
        for (size_t i = 0; i < free.on.size(); ++i)
            if (taken[i] <= kReach) free.on[i] = 0;
        freeDist = distanceTo(free);
    }
    laid.onStrokes = double(onStrokes) / double(allPoints.size());
    return laid;
}

// Which pixels of the character are black: piece by piece (a piece is a connected part of the
// drawing), black when the laid shape covers most of it, grey when it only touches it; a piece
// half covered is reported. Where the face joins the part to other strokes in one outline (the
// row says "cut"), a piece is black as far as the shape reaches, and so are the bits beyond that
// stay close to it (stroke ends the shape falls just short of); what runs on far from it is
// another stroke.
std::vector<uint8_t> blackPixels(const Word& w, const Mask& ink, const Laid& laid,
                                 const std::function<QString(const QRectF&)>& where, bool debug) {
    const std::vector<float> laidDist = distanceTo(laid.ink);
    std::vector<int> label;
    const int count = labelPieces(ink, label);
    std::vector<std::vector<int>> members(count);
    for (int i = 0; i < int(label.size()); ++i)
        if (label[i] >= 0) members[label[i]].push_back(i);
    std::vector<uint8_t> black(ink.on.size(), 0);
    const int laidCount = int(std::count(laid.ink.on.begin(), laid.ink.on.end(), 1));
    for (const std::vector<int>& m : members) {
        int near = 0, under = 0;
        QRect box;
        for (int i : m) {
            near += laidDist[i] <= kReach;
            under += laid.ink.on[i];
            box |= QRect(i % kSide, i / kSide, 1, 1);
        }
        const double share = double(near) / double(m.size());
        const char* verdict = "grey";
        // A cut piece may be mostly other strokes (主's 亠 is a small part of the outline it shares
        // with 王): it is cut when a quarter of it lies near the shape, or when a third of the
        // shape lies on it.
        if (w.cut && (share >= 0.25 || under * 3 >= laidCount)) {
            verdict = "black";
            Mask rest{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide)};
            for (int i : m) {
                if (laidDist[i] <= kReach) black[i] = 1;
                else rest.on[i] = 1;
            }
            std::vector<int> restLabel;
            const int restCount = labelPieces(rest, restLabel);
            std::vector<float> restFar(restCount, 0.0f);
            for (int i : m)
                if (restLabel[i] >= 0) restFar[restLabel[i]] = std::max(restFar[restLabel[i]], laidDist[i]);
            for (int i : m)
                if (restLabel[i] >= 0) {
                    if (restFar[restLabel[i]] <= kFar) black[i] = 1;
                    else verdict = "cut";
                }
        } else if (share >= 0.5) {
            verdict = "black";
            for (int i : m) black[i] = 1;
        } else if (share >= 0.25) {
            verdict = "half covered";
            problems.append(QStringLiteral("picture %1: the shape covers %2% of the piece of %3 at %4")
                                .arg(w.n).arg(int(share * 100)).arg(w.ch, where(box)));
        }
        if (debug)
            std::fprintf(stderr, "  piece at %s: %d px, %.0f%% near the shape: %s\n", qPrintable(where(box)), int(m.size()),
                         share * 100, verdict);
    }
    return black;
}

// The character drawn 60 x 60 in light grey, with the strokes that make up the part in black.
// The part is found by its shape: the part drawn on its own is laid over the character, and the
// strokes it covers turn black. `sharp` gets the same picture at twice the size.
QImage questionPicture(const Word& w, QImage* sharp) {
    QPainterPath glyph;
    glyph.addText(0, 0, questionFont(), w.ch);
    const QRectF gb = glyph.boundingRect();
    const double scale = 54.0 * kZoom / std::max(gb.width(), gb.height());
    QTransform t;
    t.translate(kSide / 2.0, kSide / 2.0);
    t.scale(scale, scale);
    t.translate(-gb.center().x(), -gb.center().y());
    const QImage cov = coverage(t.map(glyph), kSide, kSide);
    const Mask ink = inkOf(cov);
    QRect inked;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (ink.at(x, y)) inked |= QRect(x, y, 1, 1);
    const QRectF extent(inked);
    const QRectF rough(extent.x() + w.where.x() * extent.width(), extent.y() + w.where.y() * extent.height(),
                       w.where.width() * extent.width(), w.where.height() * extent.height());
    auto where = [&](const QRectF& r) {
        return QStringLiteral("%1,%2-%3,%4")
            .arg((r.left() - extent.left()) / extent.width(), 0, 'f', 2)
            .arg((r.top() - extent.top()) / extent.height(), 0, 'f', 2)
            .arg((r.right() - extent.left()) / extent.width(), 0, 'f', 2)
            .arg((r.bottom() - extent.top()) / extent.height(), 0, 'f', 2);
    };
    const bool debug = debugging(w.n);
    if (debug) std::fprintf(stderr, "%d %s %s\n", w.n, qPrintable(w.ch), qPrintable(w.part));

    const Laid laid = layShape(shapeOf(w), ink, distanceTo(ink), rough, where, debug);
    // A shape that does not lie on the character's strokes was not found there.
    if (laid.onStrokes < 0.8)
        problems.append(QStringLiteral("picture %1: %2 not found in %3 (%4% on the strokes)")
                            .arg(w.n).arg(w.part, w.ch).arg(int(laid.onStrokes * 100)));
    const std::vector<uint8_t> black = blackPixels(w, ink, laid, where, debug);
    if (std::find(black.begin(), black.end(), 1) == black.end())
        problems.append(QStringLiteral("picture %1: nothing of %2 is black").arg(w.n).arg(w.ch));

    if (debug && qEnvironmentVariableIsSet("QUIZ_DEBUG_DIR")) {
        // The character in grey and black, the laid shape over it in red.
        QImage look(kSide, kSide, QImage::Format_RGB32);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const size_t i = size_t(y) * kSide + x;
                QColor c = ink.on[i] ? (black[i] ? QColor(0, 0, 0) : kGrey) : QColor(Qt::white);
                if (laid.ink.on[i]) c = QColor((c.red() + 255) / 2, c.green() / 2, c.blue() / 2);
                look.setPixel(x, y, c.rgb());
            }
        look.save(QStringLiteral("%1/fit-%2.png").arg(QString::fromLocal8Bit(qgetenv("QUIZ_DEBUG_DIR"))).arg(w.n));
    }

    // Draw: the soft edge pixels take the colour of the ink next to them; average 4 x 4 down
    // (2 x 2 for the picture at twice the size).
    auto blackNear = [&](int x, int y) {
        if (ink.at(x, y)) return bool(black[size_t(y) * kSide + x]);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (ink.at(x + dx, y + dy) && black[size_t(y + dy) * kSide + x + dx]) return true;
        return false;
    };
    auto drawAt = [&](int scale) {
        const int side = 60 * scale, block = kZoom / scale;
        QImage img(side, side, QImage::Format_RGB32);
        img.setDevicePixelRatio(scale);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double sum = 0;
                for (int sy = 0; sy < block; ++sy) {
                    const uchar* row = cov.constScanLine(y * block + sy);
                    for (int sx = 0; sx < block; ++sx) {
                        const int zx = x * block + sx, zy = y * block + sy;
                        const double a = row[zx] / 255.0;
                        const double colour = blackNear(zx, zy) ? 0.0 : kGrey.red();
                        sum += 255.0 - a * (255.0 - colour);
                    }
                }
                const int v = int(std::lround(sum / (block * block)));
                img.setPixel(x, y, qRgb(v, v, v));
            }
        return img;
    };
    if (sharp) *sharp = drawAt(2);
    return drawAt(1);
}

QImage transparent(int w, int h) {
    QImage img = artCanvas(w, h);
    img.fill(Qt::transparent);
    return img;
}

// The sea: sky, far islands, waves in bands and a finish flag at the left edge.
QImage sea() {
    QImage img = artCanvas(527, 322);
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
    if (QFontInfo(questionFont()).family() != QLatin1String(kFace))
        fail(QStringLiteral("the face %1 is missing (found %2)").arg(kFace, QFontInfo(questionFont()).family()));
    const QList<Word> words = parseWords();
    if (words.size() != 100) {
        std::fprintf(stderr, "expected 100 question pictures, found %d\n", int(words.size()));
        return 1;
    }
    QList<QImage> pics, sharpPics;
    for (int i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        if (w.n != i + 1 || w.letter != auxKeyLetter(w.n)) {
            std::fprintf(stderr, "question %d does not follow the answer key\n", i + 1);
            return 1;
        }
        QImage sharp;
        pics.append(questionPicture(w, &sharp));
        sharpPics.append(sharp);
    }
    for (const int scale : {1, 2}) {
        setArtScale(scale);
        const QList<QImage>& questions = scale == 1 ? pics : sharpPics;
        for (int i = 0; i < words.size(); ++i)
            saveArt(questions[i], out, QStringLiteral("Words/W%1.bmp").arg(words[i].n, 3, 10, QChar('0')));
        // The sample shown before the first game: 氵 of 江 is an auxiliary shape of 水 (E).
        saveArt(questions[12], out, QStringLiteral("Image/QuizSample.bmp"));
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
    }
    setArtScale(1);
    if (argc > 2) contactSheet(words, pics, QString::fromLocal8Bit(argv[2]));
    if (!problems.isEmpty()) fail(problems.join('\n'));
    delete app;
    return 0;
}
