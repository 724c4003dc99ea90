// SPDX-License-Identifier: GPL-3.0-or-later
// Every question picture of the auxiliary-shape quiz must teach something true: the character
// it shows has, in the learner's input method's table (cangjie3), a code holding the key letter of
// its part; that part is one of the letter's shapes in the chart; and the part drawn in black is
// that part, whole and alone.
#include "data/AuxKey.h"
#include "data/AuxShapes.h"
#include "tests/core/CangjieCodes.h"
#include "tests/core/GuiApplication.h"
#include "tools/art/QuizWords.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

struct Row {
    int n;
    QString letter, ch, code, part, shape;
};

QList<Row> rows() {
    QList<Row> out;
    for (const QString& line : QString::fromUtf8(kQuizWords).split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('\t');
        if (f.size() != 7) {
            ADD_FAILURE() << "bad line: " << line.toStdString();
            continue;
        }
        out.append({f[0].toInt(), f[1], f[2], f[3], f[4], f[5]});
    }
    return out;
}

// --- The black part against its shape -------------------------------------------------------

const char* const kFace = "AR PL UKai TW";

// A picture of on/off pixels.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * w + x]; }
    int count() const { return int(std::count(on.begin(), on.end(), 1)); }
};

// The 8-connected pieces of `m`: a label per pixel (-1 off it) and the size of each piece.
std::vector<int> pieceSizes(const Mask& m, std::vector<int>* labels = nullptr) {
    std::vector<int> label(m.on.size(), -1), sizes, stack;
    for (size_t start = 0; start < m.on.size(); ++start) {
        if (!m.on[start] || label[start] >= 0) continue;
        const int id = int(sizes.size());
        sizes.push_back(0);
        label[start] = id;
        stack.push_back(int(start));
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++sizes[id];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = i % m.w + dx, y = i / m.w + dy;
                    if (m.at(x, y) && label[size_t(y) * m.w + x] < 0) {
                        label[size_t(y) * m.w + x] = id;
                        stack.push_back(y * m.w + x);
                    }
                }
        }
    }
    if (labels) *labels = label;
    return sizes;
}

// Pieces big enough to see (a stray pixel or two of an edge is not a stroke).
int visiblePieces(const Mask& m) {
    int n = 0;
    for (int size : pieceSizes(m)) n += size >= 3;
    return n;
}

QRect extentOf(const Mask& m) {
    QRect r;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

Mask crop(const Mask& m, const QRect& r) {
    Mask out{r.width(), r.height(), std::vector<uint8_t>(size_t(r.width()) * r.height())};
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) out.on[size_t(y) * r.width() + x] = m.at(x + r.x(), y + r.y());
    return out;
}

// The black pixels of a question picture (the grey of the rest is far lighter).
Mask blackOf(const QImage& picture) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    Mask m{img.width(), img.height(), std::vector<uint8_t>(size_t(img.width()) * img.height())};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) m.on[size_t(y) * m.w + x] = qGray(img.pixel(x, y)) < 100;
    return m;
}

// The shape written in the table's shape column ("灬"; "寸.1": 寸's first piece from the top),
// drawn on its own in the pictures' face, large, cropped to its ink.
Mask shapeDrawing(const QString& spec) {
    const QStringList fields = spec.split('.');
    const QString glyphs = fields.first();
    QFont font(QString::fromLatin1(kFace));
    font.setPixelSize(200);
    QPainterPath path;
    path.addText(0, 0, font, glyphs);
    const QRectF b = path.boundingRect();
    const int side = 240;
    QImage img(side, side, QImage::Format_Grayscale8);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = (side - 20) / std::max(b.width(), b.height());
        p.translate(side / 2.0, side / 2.0);
        p.scale(scale, scale);
        p.translate(-b.center().x(), -b.center().y());
        p.fillPath(path, Qt::white);
    }
    Mask m{side, side, std::vector<uint8_t>(size_t(side) * side)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) m.on[size_t(y) * side + x] = img.constScanLine(y)[x] >= 128;
    if (fields.size() > 1) {
        std::vector<int> label;
        const std::vector<int> sizes = pieceSizes(m, &label);
        std::vector<QPoint> topLeft(sizes.size(), QPoint(side, side));
        for (size_t i = 0; i < label.size(); ++i)
            if (label[i] >= 0) {
                QPoint& t = topLeft[label[i]];
                t = QPoint(std::min(t.x(), int(i % side)), std::min(t.y(), int(i / side)));
            }
        std::vector<int> order(sizes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int c) {
            return std::pair(topLeft[a].y(), topLeft[a].x()) < std::pair(topLeft[c].y(), topLeft[c].x());
        });
        std::vector<bool> keep(sizes.size(), false);
        for (qsizetype f = 1; f < fields.size(); ++f) {
            const int k = fields[f].toInt();
            if (k >= 1 && k <= int(order.size())) keep[order[k - 1]] = true;
        }
        for (size_t i = 0; i < label.size(); ++i) m.on[i] = label[i] >= 0 && keep[label[i]];
    }
    return crop(m, extentOf(m));
}

// `m` stretched to w x h (a pixel is on when at least half of it is covered).
Mask stretched(const Mask& m, int w, int h) {
    Mask out{w, h, std::vector<uint8_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = x * m.w / w, x1 = std::max(x0 + 1, (x + 1) * m.w / w);
            const int y0 = y * m.h / h, y1 = std::max(y0 + 1, (y + 1) * m.h / h);
            int on = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) on += m.at(xx, yy);
            out.on[size_t(y) * w + x] = 2 * on >= (x1 - x0) * (y1 - y0);
        }
    return out;
}

// Share of the pixels of `a` that lie farther than `reach` from every pixel of `b` (same size).
double shareAway(const Mask& a, const Mask& b, double reach) {
    const int r = int(std::ceil(reach));
    int away = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if (!a.at(x, y)) continue;
            bool near = false;
            for (int dy = -r; dy <= r && !near; ++dy)
                for (int dx = -r; dx <= r && !near; ++dx)
                    near = dx * dx + dy * dy <= reach * reach && b.at(x + dx, y + dy);
            away += !near;
        }
    return a.count() ? double(away) / a.count() : 1.0;
}

// Why the black part of `picture` is not the shape `spec` drawn on its own; empty when it is.
// The two are compared as a learner would: the same number of separate strokes and, with the
// shape stretched over the black part, no stroke of either where the other has none.
QString shapeMismatch(const QImage& picture, const QString& spec) {
    const Mask black = blackOf(picture);
    const QRect extent = extentOf(black);
    if (extent.isEmpty()) return QStringLiteral("nothing is black");
    const Mask part = crop(black, extent);
    const Mask drawn = shapeDrawing(spec);
    if (drawn.on.empty()) return QStringLiteral("the shape %1 draws nothing").arg(spec);
    const Mask shape = stretched(drawn, part.w, part.h);

    QStringList faults;
    const int partPieces = visiblePieces(part), shapePieces = visiblePieces(shape);
    if (partPieces != shapePieces)
        faults << QStringLiteral("%1 separate strokes in black, %2 in the shape").arg(partPieces).arg(shapePieces);
    const double reach = std::max(2.0, 0.12 * std::hypot(part.w, part.h));
    const double extra = shareAway(part, shape, reach), missing = shareAway(shape, part, reach);
    if (extra > 0.12) faults << QStringLiteral("%1% of the black lies off the shape").arg(int(extra * 100));
    if (missing > 0.12) faults << QStringLiteral("%1% of the shape is not black").arg(int(missing * 100));
    return faults.join(QStringLiteral("; "));
}

QImage questionPicture(int n) {
    return QImage(QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) +
                  QStringLiteral("Resource/Words/W%1.bmp").arg(n, 3, 10, QChar('0')));
}

// The pieces of one ink of a question picture: black, or the plain grey of the rest (4-connected,
// so that the soft edges of the black strokes do not join grey strokes together).
std::vector<std::vector<QPoint>> inkPieces(const QImage& picture, bool black) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    auto inked = [&](QPoint p) {
        const int g = qGray(img.pixel(p));
        return black ? g < 100 : std::abs(g - 196) <= 12;
    };
    std::vector<uint8_t> seen(size_t(img.width()) * img.height(), 0);
    std::vector<std::vector<QPoint>> pieces;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (seen[size_t(y) * img.width() + x] || !inked(QPoint(x, y))) continue;
            std::vector<QPoint> piece, stack{QPoint(x, y)};
            seen[size_t(y) * img.width() + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                piece.push_back(p);
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (!img.rect().contains(q) || seen[size_t(q.y()) * img.width() + q.x()] || !inked(q)) continue;
                    seen[size_t(q.y()) * img.width() + q.x()] = 1;
                    stack.push_back(q);
                }
            }
            if (piece.size() >= 3) pieces.push_back(piece);
        }
    return pieces;
}

int rightmost(const std::vector<QPoint>& piece) {
    int x = 0;
    for (const QPoint& p : piece) x = std::max(x, p.x());
    return x;
}

}  // namespace

TEST(QuizPictures, TableFollowsTheAnswerKey) {
    const QList<Row> r = rows();
    ASSERT_EQ(r.size(), 100);
    std::set<std::pair<QString, QString>> pictures;
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].n, i + 1);
        ASSERT_EQ(r[i].letter.size(), 1);
        EXPECT_EQ(r[i].letter.at(0).toLatin1(), auxKeyLetter(i + 1)) << "picture " << i + 1;
        EXPECT_TRUE(r[i].code.contains(r[i].letter)) << "picture " << i + 1;
        // No two pictures show the same part of the same character.
        EXPECT_TRUE(pictures.insert({r[i].ch, r[i].part}).second) << "picture " << i + 1;
    }
}

TEST(QuizPictures, EveryCharacterCodeHoldsItsKeyLetter) {
    const auto& db = ibusTableCodes("cangjie3");  // the learner's input method
    ASSERT_GT(db.size(), 10000) << "the ibus cangjie3 table cannot be read";
    for (const Row& r : rows()) {
        const QStringList codes = db.value(r.ch);
        ASSERT_FALSE(codes.isEmpty()) << "picture " << r.n << ": no code for " << r.ch.toStdString();
        // The code written beside the character is the database's own.
        EXPECT_TRUE(codes.contains(r.code))
            << "picture " << r.n << " " << r.ch.toStdString() << ": " << codes.join('/').toStdString();
        EXPECT_TRUE(codes.join('/').contains(r.letter))
            << "picture " << r.n << " " << r.ch.toStdString() << " lacks " << r.letter.toStdString();
    }
}

// The quiz teaches the shape chart: the part each picture asks about is one of its answer letter's
// shapes in the chart (or the letter's own radical), and the shape the black part is checked
// against is that part. Picture 91 once blackened 主's dot, which is I's, for the answer Y (亠).
TEST(QuizPictures, EveryPartIsAChartShapeOfItsAnswer) {
    QMap<QString, QStringList> chart;  // letter -> its radical and shapes
    for (const AuxShapeRow& r : kAuxShapeRows)
        chart[QString(QChar(r.letter))] = QStringList{QString::fromUtf8(r.radical)} +
                                          QString::fromUtf8(r.shapes).split(' ', Qt::SkipEmptyParts);
    // Parts the quiz's table names otherwise than the chart: 周's ⺆ is the chart's 冂, the two
    // uprights of 介 are 丨 twice, and 寸 without its dot is the cross and hook the chart draws.
    const QHash<QString, QString> chartName{{"⺆", "冂"}, {"丨丨", "丨"}, {"寸 without its dot", "一亅"}};
    // Shapes the face draws better under another code point.
    const QHash<QString, QString> variant{{"⺿", "艹"}};
    for (const Row& r : rows()) {
        const QString part = chartName.value(r.part, r.part);
        EXPECT_TRUE(chart.value(r.letter).contains(part))
            << "picture " << r.n << " " << r.ch.toStdString() << ": " << r.part.toStdString() << " is not a shape of "
            << r.letter.toStdString() << " (" << chart.value(r.letter).join(' ').toStdString() << ")";
        // The drawn shape: the part itself, a variant of it, or pieces of a character ("寸.1").
        const bool piece = r.shape.contains('.');
        EXPECT_TRUE(piece || r.shape == r.part || variant.value(r.shape) == r.part)
            << "picture " << r.n << ": drawn as " << r.shape.toStdString() << ", asked as " << r.part.toStdString();
    }
    // Every shape the chart adds for the quiz is asked somewhere.
    QSet<QString> asked;
    for (const Row& r : rows()) asked.insert(chartName.value(r.part, r.part));
    for (const char* shape : {"廾", "龷", "𠄌", "巛", "㇀", "亅"}) EXPECT_TRUE(asked.contains(QString::fromUtf8(shape))) << shape;
}

TEST(QuizPictures, BlackPartIsTheWholePartAlone) {
    needGuiApplication();  // glyphs need a GUI application
    ASSERT_EQ(QFontInfo(QFont(QString::fromLatin1(kFace))).family(), QString::fromLatin1(kFace));
    for (const Row& r : rows()) {
        const QImage picture = questionPicture(r.n);
        ASSERT_FALSE(picture.isNull()) << "picture " << r.n << " cannot be read";
        const QString why = shapeMismatch(picture, r.shape);
        EXPECT_TRUE(why.isEmpty()) << "picture " << r.n << " " << r.ch.toStdString() << ", part "
                                   << r.part.toStdString() << ": " << why.toStdString();
    }
}

// The faults the check is there for, made again on the right pictures: the last dot of 灬 left
// grey (點), the horizontal of 亠 left grey (方), and the right stroke of 儿 blackened with 匚 (匹,
// where the face draws the two in one outline).
TEST(QuizPictures, CheckCatchesIncompleteAndOvergrownParts) {
    needGuiApplication();  // glyphs need a GUI application
    enum Pick { RightmostBlack, LargestBlack, RightmostGrey };
    struct Doctored {
        int n;
        const char* shape;
        Pick pick;
    };
    for (const Doctored& d : {Doctored{17, "灬", RightmostBlack}, Doctored{92, "亠", LargestBlack},
                              Doctored{68, "匚", RightmostGrey}}) {
        SCOPED_TRACE(d.n);
        const QImage right = questionPicture(d.n);
        ASSERT_FALSE(right.isNull());
        ASSERT_EQ(shapeMismatch(right, QString::fromUtf8(d.shape)).toStdString(), "");
        const bool fromBlack = d.pick != RightmostGrey;
        std::vector<std::vector<QPoint>> pieces = inkPieces(right, fromBlack);
        ASSERT_GE(pieces.size(), 2u);
        std::sort(pieces.begin(), pieces.end(), [&](const auto& a, const auto& b) {
            return d.pick == LargestBlack ? a.size() > b.size() : rightmost(a) > rightmost(b);
        });
        QImage wrong = right.convertToFormat(QImage::Format_RGB32);
        for (const QPoint& p : pieces.front()) wrong.setPixel(p, fromBlack ? qRgb(196, 196, 196) : qRgb(0, 0, 0));
        EXPECT_NE(shapeMismatch(wrong, QString::fromUtf8(d.shape)).toStdString(), "");
    }
}
