// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the classroom: the forest scene with the ladybird (closed and open),
// the bee sprites and masks, the turning book, the toolbar icons, the band, the title, the
// splash card, the score sheet decoration, the record window buttons and the program icon.
// Everything is vector drawing with fixed seeds, so every build gives the same pixels.
#include "common/Art.h"
#include "common/ToolbarIcons.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Paints pictures with QPainter and writes them below the folder named on the command line, at
// scale 1 and again at scale 2. main picks the mode, creates the application that fonts need and
// sets the scale; drawPictures then calls the builders and hands their images to saveArt. A
// builder such as classroom makes a canvas with blank, turns smoothing on and paints from back to
// front, so the order of the draw calls decides what hides what. Coordinates are fixed picture
// pixels, and the ladybird's parts depend on one shared body ellipse.
constexpr double kPi = 3.14159265358979323846;

// Small deterministic generator for scattered details (grass, texture, flowers).
struct Rng {
    // The whole state. Each next() replaces it, so an added, removed or reordered draw changes the
    // details that follow from the same generator. The arithmetic is unsigned and wraps at 2^32,
    // which the recurrence relies on.
    quint32 s;
    explicit Rng(quint32 seed) : s(seed) {}
    double next() {
        s = s * 1664525u + 1013904223u;
        // The low bits of a generator of this kind repeat quickly, so only the top 24 are used;
        // divided by 2^24 they give a value from 0 up to, but not including, 1.
        return (s >> 8) / 16777216.0;
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Sizes are in picture pixels. The fill cannot be left out even for a clear picture, because a new
// canvas holds whatever was in its memory.
QImage blank(int w, int h, QColor fill = Qt::transparent) {
    QImage img = artCanvas(w, h);
    img.fill(fill);
    return img;
}

// Hints belong to a single painter, so they are set anew for every painter made here; drawBee does
// it for the one beeFrame passes in.
void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QColor rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// The question character (a 97 x 96 square at 125,111) is written on the ladybird's body:
// the body ellipse is made large enough to hold that square.
const QPointF kBodyCentre(173.5, 159);
// A corner of that square lies 48.5 across and 48 down from the centre: (48.5/78)^2 + (48/64)^2 is
// about 0.95, just under 1, so the corners stay inside. Slightly smaller radii would push them
// over the edge. The wing pivot is computed from kBodyRy as well.
constexpr double kBodyRx = 78, kBodyRy = 64;

// ---------------------------------------------------------------- scene pieces

void drawCloud(QPainter& p, double x, double y, double s) {
    // x, y is the centre of the leftmost puff, not of the cloud: at s = 1 the shape reaches from x
    // - 26 to x + 68 and from y - 25 to y + 18, which is also the span of the gradient.
    QPainterPath c;
    // The puffs overlap. Under the default odd-even rule the areas shared by two of them would
    // turn into holes.
    c.setFillRule(Qt::WindingFill);
    c.addEllipse(QPointF(x, y), 26 * s, 16 * s);
    c.addEllipse(QPointF(x + 22 * s, y - 8 * s), 20 * s, 17 * s);
    c.addEllipse(QPointF(x + 44 * s, y), 24 * s, 15 * s);
    c.addEllipse(QPointF(x + 20 * s, y + 6 * s), 30 * s, 12 * s);
    c = c.simplified();
    QLinearGradient g(0, y - 25 * s, 0, y + 18 * s);
    g.setColorAt(0, rgba(255, 255, 255, 240));
    g.setColorAt(1, rgba(220, 236, 250, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(c);
}

// x is the middle of the trunk and groundY its foot; s scales the shape but not the pen widths. At
// s = 1 the top of the canopy is about 170 above the ground, so s = 0.62 on ground 214 reaches up
// to about y = 109.
void drawTree(QPainter& p, double x, double groundY, double s, QColor leaf) {
    // trunk
    QPainterPath trunk;
    trunk.moveTo(x - 9 * s, groundY);
    trunk.cubicTo(x - 6 * s, groundY - 40 * s, x - 5 * s, groundY - 70 * s, x - 4 * s, groundY - 95 * s);
    trunk.lineTo(x + 4 * s, groundY - 95 * s);
    trunk.cubicTo(x + 5 * s, groundY - 70 * s, x + 6 * s, groundY - 40 * s, x + 10 * s, groundY);
    trunk.closeSubpath();
    QLinearGradient tg(x - 10 * s, 0, x + 10 * s, 0);
    tg.setColorAt(0, rgba(120, 78, 44));
    tg.setColorAt(0.5, rgba(150, 100, 58));
    tg.setColorAt(1, rgba(96, 60, 32));
    p.setPen(QPen(rgba(80, 50, 28), 1.2));
    p.setBrush(tg);
    p.drawPath(trunk);
    // canopy: a cluster of round leaf masses, lit from the upper left
    const double cy = groundY - 110 * s;
    // Centres relative to (x, cy), paired by index with the radii below; the loop bound of 8 has
    // to match both tables.
    const QPointF blobs[] = {{-30, 10}, {30, 12}, {-18, -18}, {20, -20}, {0, -34}, {0, 8}, {-40, 28}, {40, 30}};
    const double radii[] = {30, 30, 30, 30, 28, 32, 20, 20};
    QPainterPath canopy;
    canopy.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 8; ++i) canopy.addEllipse(QPointF(x + blobs[i].x() * s, cy + blobs[i].y() * s), radii[i] * s, radii[i] * s * 0.92);
    // Without the merge the pen would also trace the arcs inside the canopy, and the tree would
    // look like a pile of separate discs.
    canopy = canopy.simplified();
    QRadialGradient cg(QPointF(x - 20 * s, cy - 30 * s), 90 * s);
    // The three stops come from the one colour passed in: 35 percent brighter at the upper left,
    // the colour itself just past the middle, and darker at the rim. A new tree therefore needs a
    // single colour.
    cg.setColorAt(0, leaf.lighter(135));
    cg.setColorAt(0.55, leaf);
    cg.setColorAt(1, leaf.darker(135));
    p.setPen(QPen(leaf.darker(160), 1.3));
    p.setBrush(cg);
    // The canopy goes over the trunk: the trunk ends 95 * s above the ground while the leaves hang
    // down to about 62 * s, so its flat top is hidden.
    p.drawPath(canopy);
    // a few highlights on the leaves
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawEllipse(QPointF(x - 20 * s, cy - 22 * s), 12 * s, 8 * s);
    p.drawEllipse(QPointF(x + 8 * s, cy - 38 * s), 9 * s, 6 * s);
}

// x, y is the centre of the blossom and r the distance of the petals from it. The stem runs 3 * r
// downwards, so a flower with r = 3 needs 9 pixels of meadow below its centre.
void drawFlower(QPainter& p, double x, double y, double r, QColor petal) {
    p.setPen(QPen(rgba(70, 140, 60), 1.2));
    p.drawLine(QPointF(x, y), QPointF(x, y + r * 3));
    p.setPen(QPen(petal.darker(140), 0.8));
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, the first pointing straight up because of the - kPi / 2.
        // Neighbouring centres are about 1.18 * r apart and each petal is 1.5 * r wide, so they
        // overlap without gaps.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        p.drawEllipse(QPointF(x + std::cos(a) * r, y + std::sin(a) * r), r * 0.75, r * 0.75);
    }
    p.setBrush(rgba(255, 200, 40));
    p.setPen(QPen(rgba(200, 130, 20), 0.8));
    p.drawEllipse(QPointF(x, y), r * 0.6, r * 0.6);
}

// x, y is the middle of the stem's foot, which lets the caller stand mushrooms of different sizes
// on chosen ground points; at s = 1 the cap rises to 31 above it.
void drawMushroom(QPainter& p, double x, double y, double s) {
    // stem
    QPainterPath stem;
    stem.moveTo(x - 6 * s, y);
    stem.quadTo(x - 8 * s, y - 12 * s, x - 5 * s, y - 18 * s);
    stem.lineTo(x + 5 * s, y - 18 * s);
    stem.quadTo(x + 8 * s, y - 12 * s, x + 6 * s, y);
    stem.closeSubpath();
    p.setPen(QPen(rgba(150, 120, 90), 1));
    p.setBrush(rgba(250, 240, 220));
    p.drawPath(stem);
    // cap
    QPainterPath cap;
    // The cap's lower edge starts at y - 16 * s and bulges down in the middle, so it covers the
    // stem's top at y - 18 * s. This is why the stem is painted first.
    cap.moveTo(x - 17 * s, y - 16 * s);
    cap.cubicTo(x - 16 * s, y - 36 * s, x + 16 * s, y - 36 * s, x + 17 * s, y - 16 * s);
    cap.quadTo(x, y - 12 * s, x - 17 * s, y - 16 * s);
    QRadialGradient g(QPointF(x - 5 * s, y - 30 * s), 22 * s);
    g.setColorAt(0, rgba(255, 110, 90));
    g.setColorAt(1, rgba(200, 30, 30));
    p.setPen(QPen(rgba(120, 20, 20), 1.2));
    p.setBrush(g);
    p.drawPath(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 255, 230));
    p.drawEllipse(QPointF(x - 7 * s, y - 25 * s), 3 * s, 2.5 * s);
    p.drawEllipse(QPointF(x + 5 * s, y - 28 * s), 2.5 * s, 2 * s);
    p.drawEllipse(QPointF(x + 10 * s, y - 20 * s), 2 * s, 1.6 * s);
    p.drawEllipse(QPointF(x - 12 * s, y - 18 * s), 1.8 * s, 1.5 * s);
}

// at is the middle of the body and rot a clockwise angle in degrees. The shapes are given around
// the origin, and save and restore keep the moved coordinates from reaching later drawing.
void drawButterfly(QPainter& p, QPointF at, double rot) {
    p.save();
    p.translate(at);
    p.rotate(rot);
    // side is -1 and then 1; multiplying each x by it mirrors the wing, so both sides come from
    // one set of numbers.
    for (int side = -1; side <= 1; side += 2) {
        QRadialGradient g(QPointF(side * 6, -3), 8);
        g.setColorAt(0, rgba(255, 220, 120));
        g.setColorAt(1, rgba(250, 140, 60));
        p.setPen(QPen(rgba(150, 70, 20), 0.9));
        p.setBrush(g);
        p.drawEllipse(QPointF(side * 5.5, -3.5), 5.5, 4.5);
        p.setBrush(rgba(250, 170, 90));
        p.drawEllipse(QPointF(side * 4, 3.5), 3.5, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(255, 255, 255, 200));
        p.drawEllipse(QPointF(side * 7, -4.5), 1.3, 1.3);
    }
    p.setPen(QPen(rgba(60, 40, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -6), QPointF(0, 6));
    p.setPen(QPen(rgba(60, 40, 30), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -6), QPointF(-3, -11));
    p.drawLine(QPointF(0, -6), QPointF(3, -11));
    p.restore();
}

// Placed in scene coordinates: the bark begins at y = 226 and the ladybird's shoes sit at y = 229,
// so moving the log means moving the legs in drawLimbs too. The corner radius of 22 is half the
// height, which rounds the ends fully.
void drawLog(QPainter& p) {
    const QRectF body(34, 226, 220, 44);
    QPainterPath log;
    log.addRoundedRect(body, 20, 22);
    QLinearGradient g(0, body.top(), 0, body.bottom());
    g.setColorAt(0, rgba(176, 120, 66));
    g.setColorAt(0.35, rgba(150, 98, 52));
    g.setColorAt(1, rgba(92, 58, 30));
    p.setPen(QPen(rgba(70, 42, 20), 2));
    p.setBrush(g);
    p.drawPath(log);
    // bark grooves
    p.setPen(QPen(rgba(96, 60, 30, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
    Rng r(7);
    // Grooves lie at y = 234 to about 265, inside the bark. They start between x = 46 and 86 and
    // are 40 to 110 long, so the furthest ends before 196, well short of the cut face, whose left
    // edge is at 236.
    for (int i = 0; i < 7; ++i) {
        const double y = body.top() + 8 + i * 5.2;
        const double x0 = body.left() + 12 + r.range(0, 40);
        const double x1 = x0 + r.range(40, 110);
        QPainterPath groove;
        groove.moveTo(x0, y);
        groove.cubicTo(x0 + (x1 - x0) / 3, y - 2, x0 + 2 * (x1 - x0) / 3, y + 2, std::min(x1, body.right() - 18), y);
        p.drawPath(groove);
    }
    // cut face on the right end, with growth rings
    const QPointF c(body.right() - 6, body.center().y());
    p.setPen(QPen(rgba(70, 42, 20), 2));
    p.setBrush(rgba(233, 196, 136));
    p.drawEllipse(c, 12, 21);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(180, 130, 74), 1.2));
    // Each ring shrinks by 3.2 and 5.4, giving radii of 8.8 x 15.6, 5.6 x 10.2 and 2.4 x 4.8. A
    // fourth ring would have negative radii.
    for (int k = 1; k <= 3; ++k) p.drawEllipse(c, 12 - 3.2 * k, 21 - 5.4 * k);
    // moss and a little sprout on top
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(110, 170, 70, 210));
    p.drawEllipse(QPointF(70, 228), 16, 4);
    p.drawEllipse(QPointF(232, 229), 10, 3);
    p.setPen(QPen(rgba(70, 140, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 226), QPointF(70, 214));
    p.setPen(QPen(rgba(70, 140, 50), 1));
    p.setBrush(rgba(120, 200, 80));
    QPainterPath leafL, leafR;
    leafL.moveTo(70, 216); leafL.quadTo(60, 206, 56, 212); leafL.quadTo(62, 218, 70, 216);
    leafR.moveTo(70, 214); leafR.quadTo(80, 202, 86, 207); leafR.quadTo(80, 215, 70, 214);
    p.drawPath(leafL);
    p.drawPath(leafR);
}

// Paints strictly from far to near: sky, sun, clouds, hills, woods, meadow, then plants. Each
// layer hides the lower part of the one before, so a step moved up or down changes what is
// visible.
void drawScene(QPainter& p) {
    const int W = 638, H = 305;
    // sky
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, rgba(120, 196, 240));
    sky.setColorAt(1, rgba(226, 244, 255));
    p.fillRect(QRect(0, 0, W, H), sky);
    // sun with a soft glow
    QRadialGradient glow(QPointF(565, 46), 80);
    // The same colour at both stops with alpha falling to 0 at radius 80, the radius of the disc
    // drawn, so the glow fades into the sky without an edge.
    glow.setColorAt(0, rgba(255, 248, 200, 200));
    glow.setColorAt(1, rgba(255, 248, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(565, 46), 80, 80);
    QRadialGradient sun(QPointF(558, 40), 28);
    sun.setColorAt(0, rgba(255, 252, 210));
    sun.setColorAt(1, rgba(255, 214, 90));
    p.setBrush(sun);
    p.setPen(QPen(rgba(250, 180, 60), 1.5));
    p.drawEllipse(QPointF(565, 46), 24, 24);
    // clouds
    drawCloud(p, 250, 42, 0.9);
    drawCloud(p, 420, 92, 0.7);
    drawCloud(p, 20, 120, 0.6);
    // far hills
    QPainterPath hills;
    hills.moveTo(0, 170);
    hills.cubicTo(120, 120, 220, 150, 320, 140);
    hills.cubicTo(420, 130, 520, 110, 638, 150);
    hills.lineTo(638, 305);
    hills.lineTo(0, 305);
    hills.closeSubpath();
    QLinearGradient hg(0, 110, 0, 220);
    hg.setColorAt(0, rgba(176, 222, 170));
    hg.setColorAt(1, rgba(150, 206, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(hg);
    p.drawPath(hills);
    // far line of trees: overlapping round tops
    Rng r(11);
    QPainterPath far;
    far.setFillRule(Qt::WindingFill);
    // Tops are at least 12 in radius and at most 24 apart, so neighbours always meet. Starting at
    // -10 and running past W keeps both picture edges wooded. A turn takes three draws from r:
    // radius, height, then the step to the next top.
    for (double x = -10; x < W + 20; x += r.range(14, 24)) {
        const double rad = r.range(12, 22);
        far.addEllipse(QPointF(x, 182 - r.range(0, 14)), rad, rad * 1.1);
    }
    // This strip closes the gaps between the round tops below y = 180. Its outline stays unseen:
    // the sides lie outside the picture, and the bottom at 220 is later covered by the meadow.
    far.addRect(-10, 180, W + 20, 40);
    far = far.simplified();
    QLinearGradient fg(0, 150, 0, 215);
    fg.setColorAt(0, rgba(128, 196, 118));
    fg.setColorAt(1, rgba(98, 170, 92));
    p.setBrush(fg);
    p.setPen(QPen(rgba(90, 150, 84), 1));
    p.drawPath(far);
    // trees of the forest
    drawTree(p, 514, 214, 0.62, rgba(96, 176, 80));
    drawTree(p, 300, 212, 0.72, rgba(84, 164, 70));
    drawTree(p, 36, 222, 1.05, rgba(76, 156, 64));
    drawTree(p, 622, 222, 1.1, rgba(70, 150, 60));
    // bushes along the edge of the wood
    for (const QPointF& b : {QPointF(468, 206), QPointF(582, 210), QPointF(150, 212), QPointF(8, 214)}) {
        QPainterPath bush;
        bush.setFillRule(Qt::WindingFill);
        bush.addEllipse(b + QPointF(-14, 0), 14, 11);
        bush.addEllipse(b + QPointF(0, -6), 15, 13);
        bush.addEllipse(b + QPointF(15, 0), 13, 10);
        bush = bush.simplified();
        QRadialGradient bg(b + QPointF(-6, -14), 32);
        bg.setColorAt(0, rgba(150, 210, 110));
        bg.setColorAt(1, rgba(70, 145, 60));
        p.setPen(QPen(rgba(60, 120, 50), 1));
        p.setBrush(bg);
        p.drawPath(bush);
    }
    // meadow
    QPainterPath meadow;
    // The upper edge is bent by control points between y = 200 and 218, so it never drops below
    // 218; the grass, which starts at 222, and the strip of far trees both rely on that.
    meadow.moveTo(0, 212);
    meadow.cubicTo(160, 200, 300, 218, 420, 208);
    meadow.cubicTo(520, 200, 590, 212, 638, 206);
    meadow.lineTo(638, 305);
    meadow.lineTo(0, 305);
    meadow.closeSubpath();
    QLinearGradient mg(0, 200, 0, 305);
    mg.setColorAt(0, rgba(150, 214, 104));
    mg.setColorAt(1, rgba(92, 168, 70));
    p.setBrush(mg);
    p.setPen(QPen(rgba(110, 170, 80), 1.2));
    p.drawPath(meadow);
    // grass blades
    Rng g(23);
    // Blades are rooted from y = 222 downwards, so none starts above the meadow's edge. Colours
    // vary from 60 to 99 in red and 140 to 189 in green, which keeps them near the meadow's own
    // tone.
    for (int i = 0; i < 260; ++i) {
        const double x = g.range(0, W);
        const double y = g.range(222, 305);
        const double h = g.range(4, 9);
        const double lean = g.range(-3, 3);
        p.setPen(QPen(QColor(60 + int(g.range(0, 40)), 140 + int(g.range(0, 50)), 50, 200), 1.1, Qt::SolidLine, Qt::RoundCap));
        QPainterPath blade;
        blade.moveTo(x, y);
        // The control point takes only 0.3 of the lean, so a blade rises almost straight and bends
        // towards its tip.
        blade.quadTo(x + lean * 0.3, y - h * 0.6, x + lean, y - h);
        p.drawPath(blade);
    }
    // flowers and mushrooms
    const QColor petals[] = {rgba(255, 255, 255), rgba(255, 170, 200), rgba(190, 170, 255), rgba(255, 240, 120)};
    Rng f(31);
    for (int i = 0; i < 16; ++i) {
        // Position is drawn before the test below, size after it: a rejected flower uses two
        // numbers, an accepted one three. Changing the rejected area therefore also moves the
        // flowers that come later.
        const double x = f.range(240, 630);
        const double y = f.range(236, 292);
        if (x > 250 && x < 450 && y < 286) continue;  // leave the speech bubble's foot clear
        drawFlower(p, x, y, f.range(2.4, 3.6), petals[i % 4]);
    }
    // These two are placed by hand, where the scattered ones cannot appear: x = 14 is outside
    // their range, and x = 296 with y = 292 is the strip under the bubble.
    drawFlower(p, 14, 232, 3.2, petals[1]);
    drawFlower(p, 296, 292, 3.4, petals[0]);
    drawMushroom(p, 560, 292, 1.0);
    drawMushroom(p, 592, 298, 0.7);
    drawMushroom(p, 470, 296, 0.6);
    drawButterfly(p, QPointF(518, 250), -12);
}

// ---------------------------------------------------------------- the ladybird

QPainterPath bodyEllipse() {
    // One outline serves the closed shell, the two wing cases and the open yellow body, so the
    // body keeps its exact size and place between the two pictures.
    QPainterPath e;
    e.addEllipse(kBodyCentre, kBodyRx, kBodyRy);
    return e;
}

// Spots have fixed places in body coordinates. When the painter already carries a wing's transform
// they swing out with it, so the same list works for the closed shell and for each open half.
void drawSpots(QPainter& p, const QPainterPath& clip) {
    p.save();
    // Cuts off what sticks out: the top spot reaches up to y = 89 while the body begins at 95. For
    // a wing case the same clip also halves the spots that cross the middle line.
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(24, 18, 18));
    const double cx = kBodyCentre.x();
    p.drawEllipse(QPointF(cx, 101), 16, 12);
    p.drawEllipse(QPointF(cx - 42, 138), 13, 12);
    p.drawEllipse(QPointF(cx + 42, 138), 13, 12);
    p.drawEllipse(QPointF(cx - 50, 184), 11, 10);
    p.drawEllipse(QPointF(cx + 50, 184), 11, 10);
    p.drawEllipse(QPointF(cx - 20, 205), 10, 9);
    p.drawEllipse(QPointF(cx + 20, 205), 10, 9);
    p.drawEllipse(QPointF(cx - 16, 164), 8, 8);
    p.drawEllipse(QPointF(cx + 16, 164), 8, 8);
    p.restore();
}

// Works for a box of any size, since the light's centre and radius are fractions of it. For the
// body's 156 x 128 box the light sits 51 in and 36 down, with a radius of about 133; the program
// icon uses it with a much smaller box.
QBrush redShell(const QRectF& box) {
    QRadialGradient g(QPointF(box.left() + box.width() * 0.33, box.top() + box.height() * 0.28), std::max(box.width(), box.height()) * 0.85);
    g.setColorAt(0, rgba(255, 120, 100));
    g.setColorAt(0.45, rgba(232, 40, 30));
    g.setColorAt(1, rgba(150, 14, 10));
    return g;
}

// Has to follow the shell: the head reaches down to y = 109 and the body begins at 95, so the head
// lies over the top of the body. The antennae come first here so that the head hides their roots
// at y = 48.
void drawHead(QPainter& p) {
    const double cx = kBodyCentre.x();
    // antennae
    p.setPen(QPen(rgba(25, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath a1, a2;
    a1.moveTo(cx - 12, 48); a1.cubicTo(cx - 16, 36, cx - 30, 26, cx - 36, 18);
    a2.moveTo(cx + 12, 48); a2.cubicTo(cx + 16, 36, cx + 30, 26, cx + 36, 18);
    p.drawPath(a1);
    p.drawPath(a2);
    p.setPen(QPen(rgba(20, 16, 16), 1.5));
    p.setBrush(rgba(230, 40, 40));
    p.drawEllipse(QPointF(cx - 37, 16), 5.5, 5.5);
    p.drawEllipse(QPointF(cx + 37, 16), 5.5, 5.5);
    // head
    QRadialGradient hg(QPointF(cx - 12, 58), 46);
    hg.setColorAt(0, rgba(80, 74, 80));
    hg.setColorAt(1, rgba(14, 12, 14));
    p.setPen(QPen(rgba(0, 0, 0), 2));
    p.setBrush(hg);
    p.drawEllipse(QPointF(cx, 76), 36, 33);
    // eyes, looking a little towards the speech bubble
    for (int side = -1; side <= 1; side += 2) {
        // Only the eye's centre is mirrored by side. The pupil and its glint are shifted by the
        // same positive x in both eyes, which turns both to the right instead of making them
        // squint.
        const QPointF e(cx + side * 14, 70);
        p.setPen(QPen(rgba(0, 0, 0), 1.2));
        p.setBrush(rgba(255, 255, 255));
        p.drawEllipse(e, 10, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(40, 30, 60));
        p.drawEllipse(e + QPointF(3, 2), 5.5, 6.5);
        p.setBrush(rgba(255, 255, 255));
        p.drawEllipse(e + QPointF(4.8, -0.5), 2, 2);
    }
    // cheeks and smile
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 120, 150, 170));
    p.drawEllipse(QPointF(cx - 24, 88), 6, 4);
    p.drawEllipse(QPointF(cx + 24, 88), 6, 4);
    QPainterPath smile;
    smile.moveTo(cx - 11, 90);
    smile.quadTo(cx, 100, cx + 11, 90);
    p.setPen(QPen(rgba(255, 255, 255), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smile);
}

// Painted before the shell, because arms and legs start inside the body ellipse, for example at cx
// - 70 where the radius is 78. The shell then covers those ends and the limbs seem to grow from
// behind it.
void drawLimbs(QPainter& p) {
    const double cx = kBodyCentre.x();
    QPen limb(rgba(25, 20, 20), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(limb);
    // The limbs are open curves. With a brush still set from the log, QPainter would fill the area
    // between each curve and its chord.
    p.setBrush(Qt::NoBrush);
    // left arm resting, right arm waving towards the speech bubble
    QPainterPath la, ra;
    la.moveTo(cx - 70, 160); la.quadTo(cx - 92, 172, cx - 96, 190);
    ra.moveTo(cx + 70, 150); ra.quadTo(cx + 96, 140, cx + 100, 116);
    p.drawPath(la);
    p.drawPath(ra);
    // legs down to the log
    QPainterPath ll, rl;
    ll.moveTo(cx - 24, 214); ll.lineTo(cx - 28, 228);
    rl.moveTo(cx + 24, 214); rl.lineTo(cx + 28, 228);
    p.drawPath(ll);
    p.drawPath(rl);
    p.setPen(QPen(rgba(0, 0, 0), 1));
    p.setBrush(rgba(30, 26, 26));
    p.drawEllipse(QPointF(cx - 96, 192), 6.5, 6.5);
    p.drawEllipse(QPointF(cx + 100, 113), 6.5, 6.5);
    p.drawEllipse(QPointF(cx - 34, 229), 11, 5);
    p.drawEllipse(QPointF(cx + 34, 229), 11, 5);
    // a glint on the shoes and hands
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 255, 90));
    p.drawEllipse(QPointF(cx - 38, 227), 4, 1.6);
    p.drawEllipse(QPointF(cx + 30, 227), 4, 1.6);
}

// The counterpart of drawOpenShell, filling the same outline. Spots come before the seam so that
// the line runs across the top spot and divides it.
void drawClosedShell(QPainter& p) {
    const QPainterPath body = bodyEllipse();
    const QRectF box = body.boundingRect();
    p.setPen(QPen(rgba(40, 10, 10), 3));
    p.setBrush(redShell(box));
    p.drawPath(body);
    drawSpots(p, body);
    // seam between the two wing cases
    p.setPen(QPen(rgba(60, 10, 10), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kBodyCentre.x(), box.top() + 2), QPointF(kBodyCentre.x(), box.bottom() - 1));
    // gloss
    p.setPen(Qt::NoPen);
    p.save();
    // The gloss is an ellipse around the origin, moved and then tilted; restore brings back body
    // coordinates for the small round highlight after it.
    p.translate(126, 122);
    p.rotate(-35);
    p.setBrush(rgba(255, 255, 255, 110));
    p.drawEllipse(QPointF(0, 0), 20, 8);
    p.restore();
    p.setBrush(rgba(255, 255, 255, 150));
    p.drawEllipse(QPointF(146, 110), 4, 3);
}

// One wing case: the half of the body ellipse on one side (in body coordinates) and the
// transform that swings it out about the top of the body.
QPainterPath wingHalf(int side) {
    QPainterPath cut;
    const double cx = kBodyCentre.x();
    // The rectangle is 100 wide and 160 high, more than the half body's 78 and 128, so only its
    // straight side at cx cuts anything. Larger body radii would need a larger rectangle.
    if (side < 0) cut.addRect(QRectF(cx - 100, 80, 100, 160));
    else cut.addRect(QRectF(cx, 80, 100, 160));
    return bodyEllipse().intersected(cut);
}

QTransform wingSwing(int side) {
    // The hinge is (173.5, 99), 4 below the top of the body ellipse, where the head hides the
    // joint.
    const QPointF pivot(kBodyCentre.x(), kBodyCentre.y() - kBodyRy + 4);
    // Points pass through these calls from last to first: hinge to origin, shrink, turn, and back,
    // so the hinge itself stays put. For the left wing, (173.5, 199) lies 100 below it, shrinks to
    // 88 and lands at about (124, 172), down and to the left.
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(side < 0 ? 34 : -34);
    t.scale(0.88, 0.88);
    t.translate(-pivot.x(), -pivot.y());
    return t;
}

// Builds the open ladybird from back to front: clear wings, red cases, then the full yellow body
// over the inner parts of both pairs. Only the areas outside the body ellipse stay visible of the
// wings.
void drawOpenShell(QPainter& p) {
    const double cx = kBodyCentre.x();
    // thin hind wings unfolding behind the wing cases
    for (int side = -1; side <= 1; side += 2) {
        p.save();
        p.translate(cx + side * 10, 108);
        // The wing is drawn hanging down from the origin, 118 long. A positive turn is clockwise
        // on screen, so side = -1 gives +62 degrees and swings the wing out to the left, side = 1
        // to the right.
        p.rotate(side * -62);
        QPainterPath w;
        w.addEllipse(QPointF(0, 58), 24, 60);
        QLinearGradient g(0, 0, 0, 118);
        g.setColorAt(0, rgba(235, 246, 255, 235));
        g.setColorAt(1, rgba(200, 226, 246, 210));
        p.setPen(QPen(rgba(120, 150, 180), 1.3));
        p.setBrush(g);
        p.drawPath(w);
        p.setPen(QPen(rgba(150, 175, 200), 1));
        p.drawLine(QPointF(0, 6), QPointF(0, 110));
        p.drawLine(QPointF(0, 40), QPointF(-12, 80));
        p.drawLine(QPointF(0, 40), QPointF(12, 80));
        p.restore();
    }
    // the red wing cases, lifted to the sides, spots and all
    for (int side = -1; side <= 1; side += 2) {
        const QPainterPath wc = wingHalf(side);
        p.save();
        // The argument true multiplies the swing with the transform already in force rather than
        // replacing it. The restore below undoes it before the other wing is placed.
        p.setTransform(wingSwing(side), true);
        p.setPen(QPen(rgba(40, 10, 10), 2.8));
        // The gradient takes the whole body's box, not the half's, so each case keeps the shading
        // it has on the closed shell and carries it along as it swings.
        p.setBrush(redShell(bodyEllipse().boundingRect()));
        p.drawPath(wc);
        // wc is in body coordinates like the spots, and both pass through the swing, so clip and
        // spots stay aligned.
        drawSpots(p, wc);
        p.restore();
    }
    // the yellow body where the character is written
    const QPainterPath body = bodyEllipse();
    QRadialGradient yg(QPointF(cx - 14, 140), 96);
    yg.setColorAt(0, rgba(255, 252, 214));
    yg.setColorAt(0.6, rgba(255, 232, 120));
    yg.setColorAt(1, rgba(236, 178, 40));
    p.setPen(QPen(rgba(90, 60, 10), 3));
    p.setBrush(yg);
    p.drawPath(body);
    // soft rings of the belly, outside the square of the character
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(210, 150, 40, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Two arcs: the first is 80 wide with ends at y = 208, the second 52 wide with ends at 214.
    // The square of the character ends at 207, so neither touches it, and the body's lower edge at
    // 223 is not reached.
    for (int k = 0; k < 2; ++k) {
        QPainterPath arc;
        const double y = 211 + k * 6;
        const double half = 40 - k * 14;
        arc.moveTo(cx - half, y - 3);
        arc.quadTo(cx, y + 4, cx + half, y - 3);
        p.drawPath(arc);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 255, 120));
    p.save();
    p.translate(124, 124);
    p.rotate(-38);
    p.drawEllipse(QPointF(0, 0), 16, 6);
    p.restore();
}

void drawSpeechBubble(QPainter& p) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(256, 190, 186, 92), 22, 22);
    QPainterPath tail;
    // The tail starts and ends inside the rounded box and has its tip at (242, 192), up and to the
    // left, on the ladybird's side.
    tail.moveTo(258, 204);
    tail.quadTo(250, 198, 242, 192);
    tail.quadTo(256, 200, 262, 226);
    tail.closeSubpath();
    // United before drawing so that a single outline runs around box and tail; drawn separately,
    // the border of the box would cut across the tail's root.
    bubble = bubble.united(tail).simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(20, 40, 60, 60));
    // The shadow is the same shape moved 3 right and 4 down, and has to be painted before the
    // white bubble that covers most of it.
    p.drawPath(bubble.translated(3, 4));
    p.setPen(QPen(rgba(52, 69, 122), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(rgba(255, 255, 255));
    p.drawPath(bubble);
}

// Both states run the same steps and differ only in the shell. The scene's generators start from
// fixed seeds inside the call, so everything around the ladybird comes out alike, and a piece cut
// from the open picture fits onto the closed one.
QImage classroom(bool open) {
    QImage img = blank(638, 305, Qt::white);
    QPainter p(&img);
    smooth(p);
    drawScene(p);
    drawLog(p);
    drawLimbs(p);
    // The shell goes between limbs and head because it must cover the roots of the arms and legs
    // and in turn be covered by the head.
    if (open) drawOpenShell(p);
    else drawClosedShell(p);
    drawHead(p);
    drawSpeechBubble(p);
    return img;
}

// ---------------------------------------------------------------- the bee

// Draws the bee facing left into a 48 x 40 box; `up` selects the wing position.
void drawBee(QPainter& p, bool up) {
    smooth(p);
    // wings behind the body
    for (int k = 0; k < 2; ++k) {
        p.save();
        // The origin becomes the wing's root on the back; k = 0 is the front wing and k = 1 the
        // one 5 further towards the tail, drawn over it.
        p.translate(k == 0 ? 24 : 29, 17);
        // The wing stands upright before the turn. Raised, the pair fans out at -22 and 8 degrees;
        // lowered, it leans back over the tail at 48 and 66, since the bee faces left and positive
        // angles are clockwise.
        p.rotate(up ? (k == 0 ? -22 : 8) : (k == 0 ? 48 : 66));
        QPainterPath w;
        w.addEllipse(QPointF(0, -9), 6.5, 10);
        p.setPen(QPen(rgba(70, 100, 140), 1.3));
        p.setBrush(rgba(214, 236, 255));
        p.drawPath(w);
        p.setPen(QPen(rgba(160, 190, 220), 1));
        p.drawLine(QPointF(0, -2), QPointF(0, -15));
        p.restore();
    }
    // stinger
    QPainterPath st;
    st.moveTo(40, 23); st.lineTo(46, 25); st.lineTo(40, 28); st.closeSubpath();
    p.setPen(QPen(rgba(30, 20, 10), 1));
    p.setBrush(rgba(60, 40, 20));
    p.drawPath(st);
    // striped body
    QPainterPath body;
    body.addEllipse(QRectF(13, 15, 29, 20));
    QRadialGradient g(QPointF(22, 20), 22);
    g.setColorAt(0, rgba(255, 240, 120));
    g.setColorAt(1, rgba(240, 170, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    p.save();
    // Stripes run from y = 12 to 38, beyond the body's 15 to 35, and the clip trims them to its
    // curve. It is dropped before the outline is drawn, or the outer half of that line would be
    // cut away.
    p.setClipPath(body);
    p.setBrush(rgba(40, 28, 16));
    for (double x : {23.0, 31.0, 39.0}) {
        QPainterPath stripe;
        stripe.moveTo(x - 2, 12); stripe.quadTo(x + 2, 25, x - 2, 38);
        stripe.lineTo(x + 2.5, 38); stripe.quadTo(x + 6.5, 25, x + 2.5, 12);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
    p.restore();
    p.setPen(QPen(rgba(40, 28, 16), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // head
    p.setPen(QPen(rgba(20, 14, 8), 1.4));
    p.setBrush(rgba(50, 36, 22));
    p.drawEllipse(QPointF(11, 24), 8, 8);
    // antennae
    p.setPen(QPen(rgba(40, 28, 16), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 17), QPointF(5, 9));
    p.drawLine(QPointF(12, 17), QPointF(13, 8));
    p.setBrush(rgba(40, 28, 16));
    p.drawEllipse(QPointF(5, 9), 1.6, 1.6);
    p.drawEllipse(QPointF(13, 8), 1.6, 1.6);
    // eye and smile
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 22), 3, 3.4);
    p.setBrush(rgba(0, 0, 0));
    p.drawEllipse(QPointF(7.2, 22.4), 1.6, 1.9);
    p.setBrush(rgba(255, 130, 150, 200));
    p.drawEllipse(QPointF(12, 27), 2, 1.3);
    // legs
    p.setPen(QPen(rgba(40, 28, 16), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 34), QPointF(19, 38));
    p.drawLine(QPointF(28, 35), QPointF(27, 39));
    p.drawLine(QPointF(34, 34), QPointF(35, 38));
}

// The top rows of the bee pictures stay empty: the bee's area starts under the tool band, which
// hides its first 7 rows, and the bee flies up to the top of that area.
constexpr int kBeeClearRows = 8;

// Turns a drawing on transparent into one frame of the bee: each pixel either wholly bee or wholly
// clear, so the frame lands on the backdrop without a fringe.
QImage beeFrame(bool up) {
    // Drawn smoothly on this helper canvas first and then copied pixel by pixel into a second one,
    // since the cut to wholly clear or wholly opaque can only be made on finished pixels.
    QImage art = blank(48, 40);
    {
        // The painter lives only in this block, so it has finished with art before the loop reads
        // from it.
        QPainter p(&art);
        // The bee (its raised wings reach 2.5 above the box it is drawn in) at three quarters of
        // its drawn size, centred, below the clear rows.
        const double scale = 0.76;
        // Raised wing tips at -2.5 are scaled to -1.9 and land exactly on row 8, the first that is
        // not kept clear. The 48-wide box shrinks to about 36.5, so a shift of 6 leaves nearly
        // equal margins left and right.
        p.translate(6, kBeeClearRows + 2.5 * scale);
        p.scale(scale, scale);
        drawBee(p, up);
    }
    QImage frame = artCanvas(48, 40, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    // frame and art have the same canvas size, which counts real pixels: 48 x 40 at scale 1 and 96
    // x 80 at scale 2. Reading one at the other's coordinates is valid for that reason.
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb c = art.pixel(x, y);  // premultiplied: already the bee over black
            // Pixels below 110 of 255 in alpha stay clear. Kept ones become opaque with their
            // darkened colour: a half-covered yellow (255, 240, 120) is held as about (128, 120,
            // 60), so the smooth edge turns into a dark rim.
            if (qAlpha(c) >= 110) frame.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return frame;
}

// ---------------------------------------------------------------- the turning book

// The book sits in the classroom's answer panel, which has this colour: the frames' backdrop is
// the same, so no square shows around the book.
const QColor kAnswerPanel(239, 239, 239);

// n runs from 1 to 5 and moves only the turning page; cover, resting pages and ribbon are the same
// in each frame, so nothing else jumps while the book is animated.
QImage bookFrame(int n) {
    QImage img = blank(32, 32, kAnswerPanel);
    QPainter p(&img);
    smooth(p);
    const double spineX = 16, topY = 8, botY = 26;
    // cover
    QPainterPath cover;
    cover.moveTo(2, topY + 2); cover.lineTo(spineX, topY + 4); cover.lineTo(30, topY + 2);
    cover.lineTo(30, botY + 2); cover.lineTo(spineX, botY + 4); cover.lineTo(2, botY + 2);
    cover.closeSubpath();
    p.setPen(QPen(rgba(30, 60, 110), 1));
    p.setBrush(rgba(60, 110, 190));
    p.drawPath(cover);
    // the two resting pages
    auto page = [&](double edgeX) {
        // edgeX gives the outer edge, and its side of the spine decides which way the page curves.
        // Calls with 3.5 and 28.5 lie 12.5 to either side of 16 and so give mirrored pages.
        QPainterPath pg;
        const double dir = edgeX < spineX ? -1 : 1;
        pg.moveTo(spineX, topY + 2);
        pg.quadTo(spineX + dir * 6, topY - 1, edgeX, topY);
        pg.lineTo(edgeX, botY);
        pg.quadTo(spineX + dir * 6, botY - 1, spineX, botY + 2);
        pg.closeSubpath();
        return pg;
    };
    p.setPen(QPen(rgba(120, 110, 90), 0.8));
    p.setBrush(rgba(255, 255, 250));
    p.drawPath(page(3.5));
    p.drawPath(page(28.5));
    // lines of text on them
    p.setPen(QPen(rgba(150, 160, 190), 0.8));
    for (int i = 0; i < 4; ++i) {
        const double y = topY + 4 + i * 3.5;
        p.drawLine(QPointF(5.5, y), QPointF(13.5, y + 0.8));
        p.drawLine(QPointF(18.5, y + 0.8), QPointF(26.5, y));
    }
    // the turning page: frame 1 lies flat on the right, later frames lift it over the spine;
    // frame 5 is most of the way, so the next frame 1 looks like the page landed
    const double angle = (n - 1) * kPi / 5;  // 0 .. 4/5 pi
    // 12.5 is the width of a resting page, so at angle 0 the moving page would lie exactly on the
    // right one. Frame 2 at 36 degrees reaches 10.1 to the right with a lift of 5.3; frame 4 at
    // 108 degrees reaches 3.9 to the left with 8.6.
    const double reach = 12.5 * std::cos(angle);
    const double lift = 9 * std::sin(angle);
    // In frame 1 the angle is 0, so the page has neither lift nor bow and the resting right page
    // already shows it.
    if (n > 1) {
        // the page bows outwards as it turns, so it never looks like a flat stick
        const double ex = spineX + reach;
        // The sign follows the side the page is on, so the bulge always points away from the
        // spine: about +5.2 in frame 3 and -5.2 in frame 4.
        const double bow = 5.5 * std::sin(angle) * (reach >= 0 ? 1 : -1);
        const double top = topY - lift * 0.55, bottom = botY - lift * 0.55;
        // shadow the page casts on the page beneath it
        p.setPen(Qt::NoPen);
        // The shadow darkens as the page rises: alpha is 41 in frame 2 and 66 in frame 3, then
        // falls back in the same way on the left.
        p.setBrush(QColor(90, 80, 60, int(70 * std::sin(angle))));
        QPainterPath sh;
        // The shadow lies on the same side as the page. It ends 6 to 10 from the spine, within the
        // 12.5 of the resting page: in frame 2, for example, at about x = 25.2.
        const double shadowEdge = spineX + (reach >= 0 ? 1 : -1) * (6 + 4 * std::abs(std::cos(angle)));
        sh.moveTo(spineX, topY + 2);
        sh.lineTo(shadowEdge, topY + 1);
        sh.lineTo(shadowEdge, botY);
        sh.lineTo(spineX, botY + 2);
        sh.closeSubpath();
        p.drawPath(sh);
        QPainterPath tp;
        tp.moveTo(spineX, topY + 2);
        tp.quadTo(spineX + reach * 0.5, topY - lift * 0.9, ex, top);
        tp.quadTo(ex + bow, (top + bottom) / 2, ex, bottom);
        tp.quadTo(spineX + reach * 0.5, botY - lift * 0.9, spineX, botY + 2);
        tp.closeSubpath();
        // Shading runs from the spine to the outermost point of the bulge. As ex + bow may lie on
        // either side of spineX, the dark end stays at the spine in every frame.
        QLinearGradient g(spineX, 0, ex + bow, 0);
        g.setColorAt(0, rgba(215, 210, 190));
        g.setColorAt(1, rgba(255, 255, 250));
        p.setPen(QPen(rgba(110, 100, 80), 0.9));
        p.setBrush(g);
        p.drawPath(tp);
    }
    // a bookmark ribbon
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(220, 50, 60));
    QPainterPath rib;
    // Hangs from just under the pages to y = 31; the middle point at 30 cuts the notch into its
    // lower end.
    rib.moveTo(20, botY + 1); rib.lineTo(22, botY + 1); rib.lineTo(22, 31); rib.lineTo(21, 30); rib.lineTo(20, 31);
    rib.closeSubpath();
    p.drawPath(rib);
    return img;
}

// ---------------------------------------------------------------- toolbar icons (52 x 42)

void iconClosedBook(QPainter& p) {
    // pages block
    QPainterPath pages;
    // The page block goes first and reaches to x = 39, while the cover painted over it ends at 36.
    // What remains is a strip of 3 on the right, where the short lines suggest page edges.
    pages.addRoundedRect(QRectF(17, 8, 22, 29), 2, 2);
    outlinePen(p, rgba(120, 100, 70));
    p.setBrush(rgba(252, 246, 226));
    p.drawPath(pages);
    p.setPen(QPen(rgba(200, 190, 160), 0.8));
    for (double y = 11; y < 35; y += 3) p.drawLine(QPointF(35, y), QPointF(38.5, y));
    // cover
    QPainterPath cover;
    cover.addRoundedRect(QRectF(12, 5, 24, 31), 3, 3);
    QLinearGradient g(12, 0, 36, 0);
    g.setColorAt(0, rgba(40, 80, 170));
    g.setColorAt(0.25, rgba(70, 120, 220));
    g.setColorAt(1, rgba(50, 95, 195));
    outlinePen(p, rgba(20, 40, 100), 1.5);
    p.setBrush(g);
    p.drawPath(cover);
    p.setPen(QPen(rgba(30, 60, 140), 1.5));
    p.drawLine(QPointF(16, 6), QPointF(16, 35));
    // title plate and a star
    p.setPen(QPen(rgba(180, 140, 40), 1));
    p.setBrush(rgba(255, 220, 90));
    p.drawRoundedRect(QRectF(19, 11, 14, 7), 1.5, 1.5);
    p.setPen(QPen(rgba(255, 230, 120), 1.2));
    p.drawLine(QPointF(20, 24), QPointF(32, 24));
    p.drawLine(QPointF(20, 28), QPointF(29, 28));
}

void iconNotePad(QPainter& p) {
    QPainterPath pad;
    // The pad's top edge at y = 7 is also the centre line of the rings below, so they appear to
    // pass through the paper; moving the one means moving the other.
    pad.addRoundedRect(QRectF(9, 7, 26, 31), 2.5, 2.5);
    outlinePen(p, rgba(150, 120, 40));
    p.setBrush(rgba(255, 244, 170));
    p.drawPath(pad);
    p.setPen(QPen(rgba(130, 170, 220), 1));
    for (double y = 17; y < 36; y += 4.5) p.drawLine(QPointF(12, y), QPointF(32, y));
    p.setPen(QPen(rgba(230, 120, 120), 1));
    p.drawLine(QPointF(15, 12), QPointF(15, 37));
    // spiral rings
    outlinePen(p, rgba(90, 90, 100), 1.4);
    p.setBrush(Qt::NoBrush);
    for (double x = 13; x < 34; x += 5) p.drawEllipse(QPointF(x, 7), 1.6, 2.8);
    // pen
    p.save();
    // The pen is drawn upright around the origin, then turned 35 degrees clockwise. Its nib at (0,
    // 14) ends up near (30, 37.5), at the lower edge of the pad.
    p.translate(38, 26);
    p.rotate(35);
    QPainterPath pen;
    pen.addRoundedRect(QRectF(-3, -18, 6, 26), 2, 2);
    QLinearGradient g(-3, 0, 3, 0);
    g.setColorAt(0, rgba(200, 40, 50));
    g.setColorAt(0.5, rgba(250, 90, 90));
    g.setColorAt(1, rgba(170, 30, 40));
    outlinePen(p, rgba(100, 20, 20), 1.1);
    p.setBrush(g);
    p.drawPath(pen);
    QPainterPath nib;
    nib.moveTo(-3, 8); nib.lineTo(3, 8); nib.lineTo(0, 14); nib.closeSubpath();
    p.setBrush(rgba(220, 200, 150));
    p.drawPath(nib);
    p.setPen(QPen(rgba(240, 220, 120), 1.5));
    p.drawLine(QPointF(2.2, -16), QPointF(2.2, -6));
    p.restore();
}

// Sole and toes are given around an origin inside the sole, toes upwards; at places that origin on
// the icon. Both prints use the same shape, without mirroring.
void footprint(QPainter& p, QPointF at, double rot, double s) {
    p.save();
    p.translate(at);
    p.rotate(rot);
    // The scale affects pen widths as well: with s = 1.1 the outline of 1.1 comes out about 1.2
    // wide.
    p.scale(s, s);
    QPainterPath sole;
    sole.moveTo(0, -8);
    sole.cubicTo(6, -8, 6, 2, 4, 6);
    sole.cubicTo(3, 9, 4, 12, 1, 13);
    sole.cubicTo(-3, 14, -4, 10, -4, 6);
    sole.cubicTo(-5, 0, -6, -8, 0, -8);
    QRadialGradient g(QPointF(-1, -3), 12);
    g.setColorAt(0, rgba(230, 150, 80));
    g.setColorAt(1, rgba(180, 90, 40));
    outlinePen(p, rgba(110, 55, 20), 1.1);
    p.setBrush(g);
    p.drawPath(sole);
    // Toes are paired by index with the radii that follow, from the largest on the left to the
    // smallest. They reuse the sole's brush, whose gradient gives them a darker tone.
    const QPointF toes[] = {{-4.5, -11.5}, {-1, -13}, {2.3, -12.5}, {4.8, -10.5}, {6.3, -7.6}};
    const double tr[] = {2.2, 1.9, 1.7, 1.5, 1.3};
    for (int i = 0; i < 5; ++i) p.drawEllipse(toes[i], tr[i], tr[i]);
    p.restore();
}

void iconFootprints(QPainter& p) {
    footprint(p, QPointF(18, 26), -12, 1.1);
    footprint(p, QPointF(34, 16), 8, 1.1);
}

// The pencil lies along the x axis from the rubber at -24 to the point at 19 and is then turned 40
// degrees anticlockwise, which puts the point near (40.6, 8.8), at the upper right.
void iconPencil(QPainter& p) {
    p.save();
    p.translate(26, 21);
    p.rotate(-40);
    QPainterPath body;
    body.addRect(QRectF(-16, -4.5, 26, 9));
    QLinearGradient g(0, -4.5, 0, 4.5);
    g.setColorAt(0, rgba(255, 220, 80));
    g.setColorAt(0.5, rgba(255, 200, 40));
    g.setColorAt(1, rgba(220, 150, 20));
    outlinePen(p, rgba(130, 90, 10), 1.2);
    p.setBrush(g);
    p.drawPath(body);
    QPainterPath tip;
    tip.moveTo(10, -4.5); tip.lineTo(19, 0); tip.lineTo(10, 4.5); tip.closeSubpath();
    p.setBrush(rgba(240, 210, 160));
    p.drawPath(tip);
    QPainterPath lead;
    // At x = 16 the wooden cone, which narrows from 4.5 at x = 10 to 0 at x = 19, is just 1.5 high
    // on each side. The lead starts there with 1.5, so its edges continue those of the cone.
    lead.moveTo(16, -1.5); lead.lineTo(19, 0); lead.lineTo(16, 1.5); lead.closeSubpath();
    p.setBrush(rgba(50, 50, 60));
    p.drawPath(lead);
    p.setBrush(rgba(190, 190, 200));
    p.drawRect(QRectF(-19, -4.5, 4, 9));
    p.setBrush(rgba(250, 140, 160));
    p.drawRoundedRect(QRectF(-24, -4.5, 5.5, 9), 2, 2);
    p.restore();
}

void iconBulb(QPainter& p) {
    const QPointF c(26, 16);
    // rays
    p.setPen(QPen(rgba(255, 190, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Seven rays, 30 degrees apart, from due left over the top to due right. Since y grows
    // downwards, angles from pi to 2 pi are the upper half, which keeps the rays away from the
    // screw base.
    for (int i = 0; i < 7; ++i) {
        const double a = kPi + i * kPi / 6;
        p.drawLine(c + QPointF(std::cos(a) * 14.5, std::sin(a) * 14.5), c + QPointF(std::cos(a) * 18.5, std::sin(a) * 18.5));
    }
    QPainterPath glass;
    glass.addEllipse(c, 11, 11);
    QPainterPath neck;
    neck.moveTo(20, 23); neck.quadTo(21.5, 28, 21.5, 31); neck.lineTo(30.5, 31); neck.quadTo(30.5, 28, 32, 23); neck.closeSubpath();
    // The neck begins at y = 23, inside the round glass that ends at 27. Joining both gives one
    // outline with no line between bulb and neck.
    glass = glass.united(neck).simplified();
    QRadialGradient g(c + QPointF(-3, -3), 15);
    g.setColorAt(0, rgba(255, 255, 220));
    g.setColorAt(0.6, rgba(255, 236, 110));
    g.setColorAt(1, rgba(250, 200, 40));
    outlinePen(p, rgba(170, 120, 20), 1.4);
    p.setBrush(g);
    p.drawPath(glass);
    p.setPen(QPen(rgba(220, 140, 30), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath fil;
    fil.moveTo(23, 25); fil.lineTo(23, 18); fil.quadTo(24.5, 14, 26, 18); fil.quadTo(27.5, 14, 29, 18); fil.lineTo(29, 25);
    p.drawPath(fil);
    // screw base
    outlinePen(p, rgba(80, 80, 90), 1.1);
    QLinearGradient b(21, 0, 31, 0);
    b.setColorAt(0, rgba(150, 150, 160));
    b.setColorAt(0.5, rgba(225, 225, 235));
    b.setColorAt(1, rgba(130, 130, 140));
    p.setBrush(b);
    p.drawRoundedRect(QRectF(21.5, 31, 9, 3.2), 1, 1);
    p.drawRoundedRect(QRectF(21.5, 34.2, 9, 3.2), 1, 1);
    p.setBrush(rgba(70, 70, 80));
    // From 180 degrees over another 180, counted anticlockwise, is the lower half of the circle:
    // the contact under the base.
    p.drawChord(QRectF(23.5, 35.5, 5, 5), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 255, 180));
    p.drawEllipse(c + QPointF(-5, -4), 2.5, 3.5);
}

void iconCharTile(QPainter& p) {
    QPainterPath tile;
    tile.addRoundedRect(QRectF(9, 3, 34, 36), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(0, 0, 0, 50));
    p.drawPath(tile.translated(1.5, 1.5));
    QLinearGradient g(0, 3, 0, 39);
    g.setColorAt(0, rgba(120, 210, 150));
    g.setColorAt(1, rgba(40, 150, 90));
    outlinePen(p, rgba(20, 90, 50), 1.5);
    p.setBrush(g);
    p.drawPath(tile);
    p.setPen(QPen(rgba(255, 255, 255, 110), 1.2));
    p.drawLine(QPointF(14, 6), QPointF(38, 6));
    QPainterPath text;
    const QFont f = artFont(familyOf(FaceRole::Kai), 27, true);
    // The glyph becomes a path, so it can be both outlined and filled. Looking up the font needs
    // the application object, which main creates before any picture is drawn.
    text.addText(0, 0, f, QStringLiteral("輔"));
    const QRectF br = text.boundingRect();
    // Centres the visible ink on (26, 21), the middle of the tile, since the distances around a
    // glyph depend on the font. The text started with its baseline at the origin.
    text.translate(26 - br.center().x(), 21 - br.center().y());
    // The dark stroke comes first and the light fill covers its inner half, so a rim of about 1.2
    // remains around strokes that keep their full thickness.
    p.setPen(QPen(rgba(10, 60, 30), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 245));
    p.drawPath(text);
}

void iconBin(QPainter& p) {
    QPainterPath bin;
    bin.moveTo(14, 12); bin.lineTo(38, 12); bin.lineTo(35, 38); bin.lineTo(17, 38); bin.closeSubpath();
    QLinearGradient g(14, 0, 38, 0);
    g.setColorAt(0, rgba(60, 150, 110));
    g.setColorAt(0.4, rgba(110, 200, 150));
    g.setColorAt(1, rgba(50, 130, 95));
    outlinePen(p, rgba(20, 80, 55), 1.5);
    p.setBrush(g);
    p.drawPath(bin);
    p.setPen(QPen(rgba(30, 100, 70), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (double x : {20.0, 26.0, 32.0}) p.drawLine(QPointF(x, 16), QPointF(x + (x - 26) * 0.1, 34));
    // lid and handle
    outlinePen(p, rgba(20, 80, 55), 1.4);
    p.setBrush(rgba(80, 170, 125));
    // The lid spans y = 8 to 13 and is painted last over the bin's upper edge at 12, so no gap
    // shows between them.
    p.drawRoundedRect(QRectF(11, 8, 30, 5), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(22, 4, 8, 5), 2, 2);
}

void iconOpenBookTick(QPainter& p) {
    // covers
    QPainterPath cover;
    // The cover reaches 2 further out than the pages on the left and right and 3 lower at the
    // sides, so a red border remains after the pages are painted over it.
    cover.moveTo(4, 15); cover.quadTo(15, 11, 26, 16); cover.quadTo(37, 11, 48, 15);
    cover.lineTo(48, 38); cover.quadTo(37, 34, 26, 39); cover.quadTo(15, 34, 4, 38); cover.closeSubpath();
    outlinePen(p, rgba(120, 40, 30), 1.3);
    p.setBrush(rgba(200, 70, 50));
    p.drawPath(cover);
    // pages
    QPainterPath lp, rp;
    lp.moveTo(6, 13); lp.quadTo(16, 9, 26, 14); lp.lineTo(26, 36); lp.quadTo(16, 31, 6, 35); lp.closeSubpath();
    rp.moveTo(46, 13); rp.quadTo(36, 9, 26, 14); rp.lineTo(26, 36); rp.quadTo(36, 31, 46, 35); rp.closeSubpath();
    outlinePen(p, rgba(130, 120, 100), 1);
    p.setBrush(rgba(255, 253, 242));
    p.drawPath(lp);
    p.drawPath(rp);
    p.setPen(QPen(rgba(170, 180, 200), 0.9));
    for (int i = 0; i < 4; ++i) {
        const double y = 17 + i * 4.2;
        p.drawLine(QPointF(9, y), QPointF(23, y + 1));
    }
    // the tick
    QPainterPath tick;
    tick.moveTo(30, 22); tick.lineTo(35, 29); tick.lineTo(47, 6);
    // The tick is stroked twice along one path: 6 wide in dark green, then 3.6 wide in a lighter
    // one, which leaves a border of 1.2 on each side.
    p.setPen(QPen(rgba(20, 100, 30), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.setPen(QPen(rgba(60, 190, 70), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// The clock and the door are shared with the article window, so both toolbars show one picture.
const ToolbarDrawing kIcons[10] = {iconClosedBook, iconNotePad, iconFootprints, iconPencil, drawAlarmClock,
                                   iconBulb, iconCharTile, iconBin, iconOpenBookTick, drawDoor};

// ---------------------------------------------------------------- titles, band, splash

// Big characters filled with a vertical gradient, a light rim and a dark drop shadow.
QImage titleArt(const QString& text, QSize size, int px, QColor top, QColor bottom, QColor rim) {
    // Paints three layers in a fixed order: the shifted shadow, the rim as a stroke, then the
    // gradient fill. The text is neither wrapped nor shrunk, so px has to suit the size given.
    QImage img = blank(size.width(), size.height());
    QPainter p(&img);
    smooth(p);
    QPainterPath path;
    path.addText(0, 0, artFont(familyOf(FaceRole::Kai), px, true), text);
    const QRectF br = path.boundingRect();
    // Centres by the bounds of the glyphs rather than by font metrics. The extra 1 lifts the text
    // a little, which leaves room for the shadow that falls 2.5 below it.
    path.translate(size.width() / 2.0 - br.center().x(), size.height() / 2.0 - br.center().y() - 1);
    p.setPen(QPen(rgba(40, 10, 10, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(rgba(40, 10, 10, 200));
    p.drawPath(path.translated(2.5, 2.5));
    // The rim is 3 wide, centred on the outline. The fill drawn later hides the inner half, so 1.5
    // stays visible and the strokes do not get thinner.
    p.setPen(QPen(rim, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Taken after the move, so the gradient runs from the highest to the lowest point of these
    // glyphs and both colours appear in full whatever the font size.
    QLinearGradient g(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    return img;
}

QImage band() {
    QImage img = blank(632, 66);
    QPainter p(&img);
    smooth(p);
    QLinearGradient g(0, 0, 0, 66);
    g.setColorAt(0, rgba(252, 253, 246));
    g.setColorAt(1, rgba(232, 242, 226));
    // img.rect() counts canvas pixels while the painter works in picture pixels. At scale 2 the
    // rectangle is thus twice the picture's size, and the part outside is simply clipped.
    p.fillRect(img.rect(), g);
    // gentle hills along the bottom and a few faint leaves
    QPainterPath wave;
    wave.moveTo(0, 56);
    // Eight arcs of 79 fill the width of 632. The loop includes x = 632 and adds a ninth beyond
    // the edge, where it is not seen. A control point at 48 between ends at 56 gives crests at y =
    // 52.
    for (int x = 0; x <= 632; x += 79) wave.quadTo(x + 40, 48, x + 79, 56);
    wave.lineTo(632, 66);
    wave.lineTo(0, 66);
    wave.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(200, 228, 190, 170));
    p.drawPath(wave);
    Rng r(41);
    for (int i = 0; i < 22; ++i) {
        // Saved and restored for each leaf; otherwise every shift and turn would add to the ones
        // before and the leaves would drift off the band.
        p.save();
        p.translate(r.range(0, 632), r.range(6, 58));
        p.rotate(r.range(0, 360));
        // Indexes divisible by 3 give an orange leaf, the others a green one: 8 and 14 of the 22.
        p.setBrush(i % 3 ? rgba(190, 222, 170, 90) : rgba(250, 214, 160, 90));
        p.drawEllipse(QPointF(0, 0), 5, 2.4);
        p.restore();
    }
    p.setPen(QPen(rgba(255, 255, 255), 1));
    p.drawLine(0, 0, 632, 0);
    p.setPen(QPen(rgba(190, 205, 185), 1));
    p.drawLine(0, 65, 632, 65);
    return img;
}

QImage splash() {
    QImage img = blank(260, 160);
    QPainter p(&img);
    smooth(p);
    QLinearGradient g(0, 0, 260, 160);
    g.setColorAt(0, rgba(40, 90, 180));
    g.setColorAt(1, rgba(18, 46, 118));
    p.fillRect(img.rect(), g);
    // woven texture: fine diagonal threads and speckles
    p.setPen(QPen(rgba(255, 255, 255, 16), 1));
    // Threads at 45 degrees, 4 apart. They start at k = -160, the negative height, because a
    // thread that begins at 0 would leave the lower left corner bare; the second set runs on to
    // 420 for the lower right in the same way.
    for (int k = -160; k < 260; k += 4) p.drawLine(QPointF(k, 0), QPointF(k + 160, 160));
    p.setPen(QPen(rgba(0, 0, 40, 22), 1));
    for (int k = 0; k < 420; k += 4) p.drawLine(QPointF(k, 0), QPointF(k - 160, 160));
    Rng r(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 500; ++i) {
        // The first draw picks light or dark with even chances, the next two the place. Low alpha
        // keeps the 500 speckles a texture instead of visible dots.
        p.setBrush(r.next() < 0.5 ? rgba(255, 255, 255, 22) : rgba(0, 0, 30, 30));
        p.drawEllipse(QPointF(r.range(0, 260), r.range(0, 160)), 0.8, 0.8);
    }
    // soft light plate under the title
    QPainterPath plate;
    // No title is drawn here. The plate measures 224 x 54, which is 2 more on each side than the
    // 220 x 50 canvas of Title.png.
    plate.addRoundedRect(QRectF(18, 6, 224, 54), 14, 14);
    QLinearGradient pg(0, 6, 0, 60);
    pg.setColorAt(0, rgba(255, 251, 232, 235));
    pg.setColorAt(1, rgba(250, 232, 190, 225));
    p.setBrush(pg);
    p.setPen(QPen(rgba(235, 190, 90), 1.6));
    p.drawPath(plate);
    // notice
    p.setPen(rgba(255, 255, 255));
    p.setFont(artFont(familyOf(FaceRole::Ming), 17, true));
    p.drawText(QRectF(0, 72, 260, 26), Qt::AlignCenter, QStringLiteral("課室準備中，請稍候…"));
    p.setPen(rgba(200, 224, 255));
    p.setFont(artFont(familyOf(FaceRole::Latin), 13));
    p.drawText(QRectF(0, 98, 260, 20), Qt::AlignCenter, QStringLiteral("Loading, please wait..."));
    // a row of dots, as if something is on its way
    for (int i = 0; i < 5; ++i) {
        p.setPen(Qt::NoPen);
        // Alpha climbs from 110 to 250 in steps of 35. A sixth dot would ask for 285, above the
        // limit of 255. The five dots are centred on x = 130, the middle of the card.
        p.setBrush(QColor(255, 220, 90, 110 + i * 35));
        p.drawEllipse(QPointF(106 + i * 12, 133), 3.2, 3.2);
    }
    p.setPen(QPen(rgba(150, 190, 255, 160), 1));
    p.setBrush(Qt::NoBrush);
    // Offsets of a half put the one-pixel line on the middle of the outermost pixels; on whole
    // numbers smoothing would spread it over two rows.
    p.drawRect(QRectF(0.5, 0.5, 259, 159));
    p.drawRoundedRect(QRectF(4.5, 4.5, 251, 151), 8, 8);
    return img;
}

// ---------------------------------------------------------------- score sheet

QImage scoreFrame() {
    const int W = 360, H = 300;
    QImage img = blank(W, H);
    QPainter p(&img);
    smooth(p);
    // wooden frame
    QLinearGradient wood(0, 0, W, H);
    wood.setColorAt(0, rgba(196, 140, 84));
    wood.setColorAt(0.5, rgba(166, 112, 62));
    wood.setColorAt(1, rgba(128, 82, 44));
    p.fillRect(img.rect(), wood);
    Rng r(13);
    p.setPen(QPen(rgba(110, 70, 36, 90), 1));
    // Grain lines cross the full width with a slant of up to 3. They are laid over the whole area,
    // and the board painted next covers all but the frame.
    for (int i = 0; i < 40; ++i) {
        const double y = r.range(0, H);
        p.drawLine(QPointF(0, y), QPointF(W, y + r.range(-3, 3)));
    }
    // chalkboard
    const QRectF board(14, 14, W - 28, H - 28);
    // The light's centre is 40 left of and 40 above the board's middle, so the board darkens
    // towards the lower right.
    QRadialGradient bg(board.center() + QPointF(-40, -40), 260);
    bg.setColorAt(0, rgba(36, 74, 80));
    bg.setColorAt(1, rgba(20, 46, 54));
    p.setPen(QPen(rgba(70, 44, 22), 2));
    p.setBrush(bg);
    p.drawRoundedRect(board, 6, 6);
    // faint chalk smudges left from wiping
    p.save();
    // Smudges are up to 22 wide and may start right at the board's edge. The clip, 3 inside it,
    // keeps them off the border line and the wood.
    p.setClipRect(board.adjusted(3, 3, -3, -3));
    for (int i = 0; i < 14; ++i) {
        const QPointF c(r.range(board.left(), board.right()), r.range(board.top(), board.bottom()));
        p.setPen(QPen(rgba(255, 255, 255, 10), r.range(10, 22), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(r.range(30, 80), r.range(-10, 10)));
    }
    // little chalk stars in the corners
    auto star = [&](QPointF c, double s, QColor col) {
        QPainterPath st;
        // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it,
        // starting with a point at the top: s = 9 gives inner corners at about 4.
        for (int k = 0; k < 10; ++k) {
            const double a = -kPi / 2 + k * kPi / 5;
            const double rr = k % 2 ? s * 0.45 : s;
            const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            if (k == 0) st.moveTo(pt); else st.lineTo(pt);
        }
        st.closeSubpath();
        p.setPen(QPen(col, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(st);
    };
    star(QPointF(W - 34, 34), 9, rgba(255, 240, 150, 150));
    star(QPointF(W - 52, 50), 5, rgba(255, 255, 255, 120));
    star(QPointF(34, H - 34), 7, rgba(150, 230, 255, 130));
    // The clip has to end here: the tray starts at y = 287, below the board's 286, and would not
    // be drawn at all under it.
    p.restore();
    // chalk tray
    p.setPen(QPen(rgba(90, 56, 28), 1));
    p.setBrush(rgba(150, 100, 56));
    // The two pieces of chalk reach from y = 284 to 289 and are painted after the tray, so they
    // overlap its upper edge by 2 and seem to lie on it.
    p.drawRoundedRect(QRectF(60, H - 13, 240, 8), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(250, 250, 245));
    p.drawRoundedRect(QRectF(90, H - 16, 22, 5), 2, 2);
    p.setBrush(rgba(255, 200, 210));
    p.drawRoundedRect(QRectF(122, H - 16, 16, 5), 2, 2);
    return img;
}

// ---------------------------------------------------------------- record window buttons

QImage btnSave() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    smooth(p);
    QPainterPath disk;
    // The step from (25, 3) to (29, 7) cuts off the upper right corner, the familiar mark of a
    // floppy disk.
    disk.moveTo(4, 3); disk.lineTo(25, 3); disk.lineTo(29, 7); disk.lineTo(29, 29); disk.lineTo(4, 29); disk.closeSubpath();
    QLinearGradient g(0, 3, 0, 29);
    g.setColorAt(0, rgba(70, 130, 220));
    g.setColorAt(1, rgba(30, 80, 170));
    outlinePen(p, rgba(15, 40, 100), 1.3);
    p.setBrush(g);
    p.drawPath(disk);
    // shutter
    p.setBrush(rgba(210, 215, 225));
    // outlinePen changes the pen only, so the grey brush set just before still fills the shutter.
    outlinePen(p, rgba(90, 95, 110), 1);
    p.drawRect(QRectF(9, 3.5, 14, 8.5));
    p.setBrush(rgba(60, 70, 90));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(18, 5, 3, 5.5));
    // label
    outlinePen(p, rgba(140, 140, 150), 1);
    p.setBrush(rgba(255, 255, 250));
    p.drawRoundedRect(QRectF(7.5, 16, 18, 11), 1.5, 1.5);
    p.setPen(QPen(rgba(200, 80, 80), 1));
    p.drawLine(QPointF(10, 19.5), QPointF(23, 19.5));
    p.setPen(QPen(rgba(150, 160, 190), 1));
    p.drawLine(QPointF(10, 23), QPointF(21, 23));
    return img;
}

QImage btnClear() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    smooth(p);
    // crumbs
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(230, 150, 170));
    p.drawEllipse(QPointF(6, 27), 1.5, 1.2);
    p.drawEllipse(QPointF(10, 29), 1.2, 1);
    p.drawEllipse(QPointF(3.5, 23), 1, 0.9);
    p.save();
    p.translate(17, 16);
    p.rotate(-35);
    QPainterPath pink, blue;
    // The halves meet around x = 0: pink ends there and blue starts at -1. Painted second, blue
    // covers the pink half's rounded corner line, so the rubber looks like one piece.
    pink.addRoundedRect(QRectF(-13, -6.5, 13, 13), 2.5, 2.5);
    blue.addRoundedRect(QRectF(-1, -6.5, 14, 13), 2.5, 2.5);
    outlinePen(p, rgba(150, 60, 80), 1.2);
    p.setBrush(rgba(250, 150, 170));
    p.drawPath(pink);
    outlinePen(p, rgba(30, 70, 140), 1.2);
    QLinearGradient g(0, -6.5, 0, 6.5);
    g.setColorAt(0, rgba(110, 170, 240));
    g.setColorAt(1, rgba(50, 110, 200));
    p.setBrush(g);
    p.drawPath(blue);
    p.setPen(QPen(rgba(255, 255, 255, 160), 1.2));
    p.drawLine(QPointF(-11, -4.5), QPointF(11, -4.5));
    p.restore();
    return img;
}

QImage btnReturn() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    smooth(p);
    // Head and shaft are one closed path. Both are symmetrical about y = 13 where they join: the
    // head spans 5 to 21 and the shaft 9.5 to 16.5, so a change on one side needs its match on the
    // other.
    QPainterPath arrow;
    arrow.moveTo(12, 5);
    arrow.lineTo(2.5, 13);
    arrow.lineTo(12, 21);
    arrow.lineTo(12, 16.5);
    arrow.cubicTo(20, 16.5, 25, 19, 25, 24);
    arrow.cubicTo(25, 26, 24, 27.5, 23, 29);
    arrow.cubicTo(28, 27, 30, 23, 30, 19);
    arrow.cubicTo(30, 12, 23, 9.5, 12, 9.5);
    arrow.closeSubpath();
    QLinearGradient g(0, 5, 0, 29);
    g.setColorAt(0, rgba(120, 220, 110));
    g.setColorAt(1, rgba(40, 150, 50));
    outlinePen(p, rgba(20, 90, 30), 1.4);
    p.setBrush(g);
    p.drawPath(arrow);
    return img;
}

// A ladybird seen from above, for the program icon: drawn on a 64-pixel grid and scaled, so the
// window's icon and the desktop's icons of every size come from the one drawing.
QImage appIcon(int size = 64) {
    QImage img = blank(size, size);
    QPainter p(&img);
    smooth(p);
    // From here on all numbers, pen widths included, belong to the 64 grid. For size 16 the factor
    // is 0.25, so the shell's outline of 1.6 becomes 0.4 of a pixel.
    p.scale(size / 64.0, size / 64.0);
    // leaf under it
    QPainterPath leaf;
    leaf.moveTo(4, 58); leaf.cubicTo(6, 20, 40, 4, 60, 6); leaf.cubicTo(58, 30, 36, 60, 4, 58);
    QLinearGradient lg(4, 58, 60, 6);
    lg.setColorAt(0, rgba(60, 150, 60));
    lg.setColorAt(1, rgba(140, 210, 100));
    outlinePen(p, rgba(40, 100, 40), 1.4);
    p.setBrush(lg);
    p.drawPath(leaf);
    p.setPen(QPen(rgba(60, 130, 50), 1.2));
    p.drawLine(QPointF(6, 56), QPointF(56, 9));
    // legs
    p.setPen(QPen(rgba(20, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
    for (int side = -1; side <= 1; side += 2) {
        p.drawLine(QPointF(32 + side * 14, 30), QPointF(32 + side * 22, 26));
        p.drawLine(QPointF(32 + side * 15, 38), QPointF(32 + side * 23, 40));
        p.drawLine(QPointF(32 + side * 12, 46), QPointF(32 + side * 18, 53));
    }
    // head
    p.setPen(QPen(rgba(0, 0, 0), 1.2));
    p.setBrush(rgba(30, 28, 30));
    p.drawEllipse(QPointF(32, 17), 10, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(27.5, 14.5), 3, 3);
    p.drawEllipse(QPointF(36.5, 14.5), 3, 3);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(28, 13.8), 1.5, 1.5);
    p.drawEllipse(QPointF(37, 13.8), 1.5, 1.5);
    p.setPen(QPen(rgba(20, 20, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(29, 10), QPointF(25, 4));
    p.drawLine(QPointF(35, 10), QPointF(39, 4));
    // shell
    QPainterPath shell;
    // Unlike the big ladybird, the shell is painted over the head: it begins at y = 21 and the
    // head reaches down to 25.
    shell.addEllipse(QPointF(32, 38), 17, 17);
    p.setPen(QPen(rgba(60, 10, 10), 1.6));
    p.setBrush(redShell(shell.boundingRect()));
    p.drawPath(shell);
    p.save();
    // The front spot spans y = 19 to 27 and would stick out over the shell's edge at 21. The
    // restore after the spots frees the seam and the gloss from this clip.
    p.setClipPath(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(25, 20, 20));
    p.drawEllipse(QPointF(32, 23), 6, 4);
    p.drawEllipse(QPointF(24, 33), 4, 4);
    p.drawEllipse(QPointF(40, 33), 4, 4);
    p.drawEllipse(QPointF(23, 45), 3.4, 3.4);
    p.drawEllipse(QPointF(41, 45), 3.4, 3.4);
    p.restore();
    p.setPen(QPen(rgba(60, 10, 10), 1.4));
    p.drawLine(QPointF(32, 22), QPointF(32, 55));
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 255, 130));
    p.drawEllipse(QPointF(24, 30), 4, 2);
    return img;
}

// Every picture of the classroom, at the current scale.
void drawPictures(const QString& out) {
    // Both states are drawn once and kept, because the smaller pictures below are cut out of them
    // and must match their pixels.
    const QImage room = classroom(false);
    const QImage open = classroom(true);
    saveArt(room, out, "Image/Classroom.bmp");
    // The wings reach to about x = 290 and the body to y = 225, so this cut holds everything in
    // which the open picture differs from the closed one. Spreading the wings further would need a
    // larger piece.
    saveArt(artCopy(open, QRect(0, 0, 300, 257)), out, "Image/LadyOpen.bmp");
    // Cut from the closed picture over the full height, from x = 340 to 597, so it shows the same
    // scene as that part of Classroom.bmp.
    saveArt(artCopy(room, QRect(340, 0, 257, 305)), out, "Image/BeeBG.Bmp");

    // Frame 1 has the wings raised and frame 2 lowered. Removing a file that is not there merely
    // returns false, so a fresh folder is no special case.
    for (int frame = 1; frame <= 2; ++frame) {
        saveArt(beeFrame(frame == 1), out, QString("Image/Bee%1.png").arg(frame));
        // A frame was once a picture and a mask: a folder drawn before must not keep shipping them.
        for (const QString& old : {QString("Image/Bee%1.Bmp"), QString("Image/BeeM%1.Bmp")})
            QFile::remove(QDir(out).filePath(old.arg(frame)));
    }
    // These names end in .Bmp, which saveArt stores without transparency; that works because
    // bookFrame fills its whole background with the panel colour.
    for (int n = 1; n <= 5; ++n) saveArt(bookFrame(n), out, QString("Image/book0%1.Bmp").arg(n));

    for (int n = 0; n < 10; ++n) {
        // The position in kIcons becomes the number in the file name, so reordering that table
        // renames pictures. The grey one is made from this same image, not from a second drawing.
        const QImage hot = toolbarPicture(kIcons[n]);
        // Two digits with a leading zero: 0 becomes 00 and 9 becomes 09.
        const QString num = QString("%1").arg(n, 2, 10, QChar('0'));
        saveArt(hot, out, "Image/ToolHot" + num + ".png");
        saveArt(toolbarGrey(hot), out, "Image/ToolGrey" + num + ".png");
    }
    saveArt(band(), out, "Image/Band.bmp");
    const QImage title = titleArt(QStringLiteral("星橋字塾"), QSize(220, 50), 42, rgba(255, 90, 70), rgba(196, 16, 16), rgba(255, 246, 220));
    saveArt(title, out, "Image/Title.png");
    saveArt(splash(), out, "Image/Splash.bmp");
    // The same routine as for the title above, with a smaller font of 32 on 200 x 40 and a dark
    // rim around yellow characters instead of a light one around red.
    saveArt(titleArt(QStringLiteral("成績表"), QSize(200, 40), 32, rgba(255, 226, 90), rgba(236, 130, 20), rgba(120, 50, 10)), out, "Image/ScoreTitle.png");
    saveArt(scoreFrame(), out, "Image/ScoreFrame.bmp");
    saveArt(btnSave(), out, "Image/BtnSave.png");
    saveArt(btnClear(), out, "Image/BtnClear.png");
    saveArt(btnReturn(), out, "Image/BtnReturn.png");
    saveArt(appIcon(), out, "Image/AppIcon.png");
}

}  // namespace

// Returns 0 when all pictures are written and 2 when arguments are missing; a picture that cannot
// be saved ends the program inside saveArt with 1.
int main(int argc, char** argv) {
    // gen_classroom --icons <folder> <name>: the program icon alone, as the desktop's icon theme
    // holds it (<folder>/hicolor/<n>x<n>/apps/<name>.png).
    if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) {
        // A plain application is enough here, since the icon contains no text and needs no font
        // substitutions. The art scale stays at 1, so saveArt leaves the file names without a
        // suffix.
        QGuiApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const QString name = QString::fromLocal8Bit(argv[3]);
        // Each size is drawn anew from the vector shapes rather than shrunk from a large image,
        // and goes into its own folder: 48, for example, into hicolor/48x48/apps.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            saveArt(appIcon(size), folder, QString("hicolor/%1x%1/apps/%2.png").arg(size).arg(name));
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n       %s --icons <folder> <name>\n", argv[0], argv[0]);
        return 2;
    }
    // Has to come before the first drawing, because the titles, the splash card and the character
    // tile look up fonts and depend on the substitutions installed here.
    makeArtApp(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);

    for (const int scale : {1, 2}) {
        // Set before drawing, as each canvas takes its size from it and saveArt its file name. The
        // second pass redraws everything at double resolution and writes the @2x files beside the
        // first ones.
        setArtScale(scale);
        drawPictures(out);
    }
    return 0;
}
