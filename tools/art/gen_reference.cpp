// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the reference windows: the code-taking flow chart, the manual's meadow and the
// auxiliary-shape chart. Usage: gen_reference <Resource folder>
#include "common/Art.h"
#include "data/AuxShapes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace {

// A Ming face that stays crisp at small sizes, with the program's Ming face behind it.
QFont ming(int px, bool bold = false) {
    // artFont supplies the size and weight, and setFamilies then replaces its family choice with
    // an ordered list, where a glyph missing from the first face is looked up in the next.
    QFont f = artFont(familyOf(FaceRole::Ming), px, bold);
    f.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UMing TW")});
    // Full hinting snaps strokes to the pixel grid, which matters for the 11 to 14 px sizes asked
    // for here.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
// Kai counterpart of ming(), without the hinting step. It serves the larger text: the 24 px manual
// title and the 20 px radicals of the chart.
QFont kai(int px) {
    QFont f = artFont(familyOf(FaceRole::Kai), px);
    f.setFamilies({QStringLiteral("AR PL UKai TW"), QStringLiteral("Noto Serif CJK TC")});
    return f;
}

// ---------------------------------------------------------------- flow chart -------------
const QColor kLine(31, 58, 147);
const QColor kYes(10, 130, 40);
const QColor kNo(192, 40, 45);

// Fills a triangle 7 px long and 7 px wide with its point on tip. Only the direction of from
// counts, not its distance: tip (362, 70) with from (362, 80) gives u = (0, -1), so the back
// corners land at (365.5, 77) and (358.5, 77).
void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // Coinciding points have no direction, and the division below would be by zero.
    if (len < 0.1) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << tip << tip - u * 7 + n * 3.5 << tip - u * 7 - n * 3.5;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawPolygon(head);
    p.restore();
}

// A connector through the given points; an arrow head at the end when `arrow`.
void wire(QPainter& p, std::initializer_list<QPointF> pts, bool arrow = true) {
    QPolygonF poly;
    for (const QPointF& q : pts) poly << q;
    p.save();
    // Flat caps end the stroke exactly at its last point, so the shortening below is exact, and
    // mitred joins keep the right-angled bends square.
    p.setPen(QPen(kLine, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (arrow && poly.size() >= 2) {
        // Stop the stroke short of the tip so the head stays sharp.
        QPolygonF body = poly;
        const QPointF tip = poly.last(), prev = poly[poly.size() - 2];
        const QPointF d = tip - prev;
        const double len = std::hypot(d.x(), d.y());
        // The stroke ends 5 px before the tip while the head is 7 px long, so they overlap by 2 px
        // and no gap shows. For (204, 200) to (224, 200) the stroke stops at x = 219 and the head
        // covers 217 to 224. The last two points must differ, since len is the divisor, and the
        // last leg should be longer than the head; the shortest one used is 8 px.
        body.last() = tip - d / len * 5;
        p.drawPolyline(body);
        arrowHead(p, tip, prev);
    } else {
        p.drawPolyline(poly);
    }
    p.restore();
}

// Marks a point where lines join, so a junction can be told from a mere crossing.
void dot(QPainter& p, QPointF c) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawEllipse(c, 2.6, 2.6);
    p.restore();
}

// There is no word-wrap flag, so lines break only at a newline in the text. Save and restore keep
// the caller's font and pen, as in the other drawing helpers.
void centredText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& c) {
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

// Paints the shape twice: first a translucent black copy moved by (2, 2) as the shadow, then the
// real shape over it. The order matters, because the shadow would otherwise darken the fill.
void shadowed(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& edge) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(path.translated(2, 2));
    // Both gradient points share the same x, so the shade runs straight down, from a lighter tint
    // at the top to the plain fill at the bottom.
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
    g.setColorAt(0, fill.lighter(112));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(edge, 1.3));
    p.drawPath(path);
    p.restore();
}

// A process box (rounded), one or two lines of text.
void box(QPainter& p, QRectF r, const QString& text, const QColor& fill, const QColor& edge, int px = 12) {
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    shadowed(p, path, fill, edge);
    centredText(p, r, text, ming(px), QColor(20, 20, 60));
}

// A decision diamond around its centre with half sizes a, b.
void diamond(QPainter& p, QPointF c, double a, double b, const QString& text, int px = 12) {
    QPainterPath path;
    // The corners run clockwise from the top, and connectors are meant to end on them. Centre (78,
    // 175) with a = 38 and b = 24 gives (78, 151), (116, 175), (78, 199) and (40, 175), three of
    // which are wire ends in flowChart().
    path.moveTo(c.x(), c.y() - b);
    path.lineTo(c.x() + a, c.y());
    path.lineTo(c.x(), c.y() + b);
    path.lineTo(c.x() - a, c.y());
    path.closeSubpath();
    shadowed(p, path, QColor(255, 236, 160), QColor(190, 110, 0));
    // The text is centred in the bounding rectangle, not in the slanted outline, so long captions
    // need a line break or a smaller px to stay inside the edges.
    centredText(p, QRectF(c.x() - a, c.y() - b, 2 * a, 2 * b), text, ming(px, true), QColor(110, 50, 0));
}

// x and y give the top left corner of a 13 px square, not the centre of the mark.
void mark(QPainter& p, double x, double y, bool yes) {
    p.save();
    p.setFont(ming(11, true));
    p.setPen(yes ? kYes : kNo);
    p.drawText(QRectF(x, y, 13, 13), Qt::AlignCenter, yes ? QStringLiteral("是") : QStringLiteral("否"));
    p.restore();
}

// The whole layout is fixed coordinates: wires, shapes and marks are three separate lists that
// agree only by their numbers. Moving a shape means changing the wires that touch it and the marks
// beside it as well.
QImage flowChart() {
    QImage img = artCanvas(570, 428);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 0, 428);
    bg.setColorAt(0, QColor(255, 253, 240));
    bg.setColorAt(1, QColor(246, 250, 255));
    p.fillRect(img.rect(), bg);
    // A faint squared paper, like a teacher's board.
    p.setPen(QPen(QColor(200, 220, 235, 90), 1));
    for (int x = 0; x < 570; x += 19) p.drawLine(x, 0, x, 428);
    for (int y = 0; y < 428; y += 19) p.drawLine(0, y, 570, y);
    p.setPen(QPen(QColor(60, 110, 160), 2));
    p.setBrush(Qt::NoBrush);
    // The 2 px pen is centred on its path, so an inset of 1 px puts the whole frame inside the 570
    // by 428 canvas.
    p.drawRect(QRectF(1, 1, 568, 426));

    const QColor startFill(190, 236, 190), startEdge(30, 120, 50);
    const QColor procFill(210, 232, 255), procEdge(40, 80, 160);

    // Connectors first, so the boxes sit on top of them.
    wire(p, {{22, 128}, {22, 175}, {40, 175}});                      // start -> D1
    // D1 to D6 are the diamonds drawn below, centred at (78, 175), (170, 52), (140, 290), (264,
    // 200), (345, 372) and (440, 300). This wire leaves the top corner of D1 and ends at the left
    // corner of D2, 170 - 44 = 126.
    wire(p, {{78, 151}, {78, 52}, {126, 52}});                       // D1 yes -> D2
    wire(p, {{78, 199}, {78, 290}, {94, 290}});                      // D1 no -> D3
    wire(p, {{170, 30}, {170, 22}, {232, 22}});                      // D2 no
    wire(p, {{170, 74}, {170, 106}, {196, 106}});                    // D2 yes
    wire(p, {{140, 264}, {140, 200}, {164, 200}});                   // D3 no
    wire(p, {{140, 316}, {140, 374}, {184, 374}});                   // D3 yes
    wire(p, {{204, 200}, {224, 200}});                               // -> D4
    // The box for the yes branch of D3 has no arrow of its own into D4. Its line rises at x = 212
    // and merges into the wire above, between the other box's edge at 204 and the corner of D4 at
    // 224, with a dot on the join.
    wire(p, {{212, 362}, {212, 200}}, false);
    dot(p, {212, 200});
    wire(p, {{264, 168}, {264, 160}, {312, 160}, {312, 152}});       // D4 no
    wire(p, {{264, 232}, {264, 372}, {317, 372}});                   // D4 yes -> D5
    wire(p, {{345, 338}, {345, 280}});                               // D5 no
    wire(p, {{373, 372}, {392, 372}, {392, 300}, {406, 300}});       // D5 yes -> D6
    wire(p, {{440, 272}, {440, 142}});                               // D6 no
    wire(p, {{440, 328}, {440, 382}});                               // D6 yes
    // Every result runs to the end box.
    wire(p, {{296, 22}, {520, 22}, {520, 172}});
    // Three result boxes share the upright at x = 362, which climbs to the top line at y = 22 and
    // follows it to the end box. These stubs carry no heads because they stop at a line, not at a
    // shape.
    wire(p, {{290, 106}, {362, 106}}, false);
    wire(p, {{344, 140}, {362, 140}}, false);
    wire(p, {{362, 248}, {362, 22}}, false);
    dot(p, {362, 22});
    dot(p, {362, 106});
    dot(p, {362, 140});
    wire(p, {{484, 123}, {520, 123}}, false);
    dot(p, {520, 123});
    // The last result goes round the outside at x = 560 and enters the end box from the right, at
    // 488 + 64 = 552.
    wire(p, {{484, 401}, {560, 401}, {560, 185}, {552, 185}});
    // Little chevrons show which way the shared lines run.
    arrowHead(p, {362, 70}, {362, 80});
    // The second point only sets the direction: it lies 10 px behind the tip, so this head points
    // up.
    arrowHead(p, {362, 195}, {362, 205});
    arrowHead(p, {430, 22}, {420, 22});
    arrowHead(p, {520, 60}, {520, 50});
    arrowHead(p, {560, 300}, {560, 310});

    box(p, {2, 104, 56, 24}, QStringLiteral("倉頡取碼"), startFill, startEdge);
    diamond(p, {78, 175}, 38, 24, QStringLiteral("連體字？"));
    diamond(p, {170, 52}, 44, 22, QStringLiteral("超過四碼？"));
    box(p, {232, 10, 64, 24}, QStringLiteral("依序全取"), procFill, procEdge);
    box(p, {196, 94, 94, 24}, QStringLiteral("取首次三尾四碼"), procFill, procEdge);
    diamond(p, {140, 290}, 46, 26, QStringLiteral("字首為單碼？"), 11);
    box(p, {164, 184, 40, 32}, QStringLiteral("字首取\n首尾碼"), procFill, procEdge, 11);
    box(p, {184, 362, 56, 24}, QStringLiteral("直接取碼"), procFill, procEdge);
    diamond(p, {264, 200}, 40, 32, QStringLiteral("字身超過\n三碼？"), 11);
    box(p, {280, 128, 64, 24}, QStringLiteral("字身全取"), procFill, procEdge);
    diamond(p, {345, 372}, 28, 34, QStringLiteral("分體\n字身？"), 11);
    box(p, {318, 248, 54, 32}, QStringLiteral("字身取首\n次尾三碼"), procFill, procEdge, 11);
    diamond(p, {440, 300}, 34, 28, QStringLiteral("次字首\n單碼？"), 11);
    box(p, {398, 104, 86, 38}, QStringLiteral("次字首取首尾碼\n次字身取尾碼"), procFill, procEdge, 11);
    box(p, {396, 382, 88, 38}, QStringLiteral("次字首單碼直取\n次字身取首尾碼"), procFill, procEdge, 11);
    box(p, {488, 172, 64, 26}, QStringLiteral("取碼結束"), startFill, startEdge);

    // Yes / no on every exit, on the side away from the example labels.
    mark(p, 62, 132, true);
    // The square spans x from 62 to 75, which leaves 3 px to the D1 wire at x = 78. The other
    // marks sit beside their wires in the same way and must move with them.
    mark(p, 62, 203, false);
    mark(p, 151, 12, false);
    mark(p, 154, 80, true);
    mark(p, 124, 238, false);
    mark(p, 124, 324, true);
    mark(p, 246, 150, false);
    mark(p, 248, 238, true);
    mark(p, 349, 300, false);
    mark(p, 376, 376, true);
    mark(p, 445, 250, false);
    mark(p, 445, 334, true);
    // Ends painting explicitly, so the painter is no longer active on the image when it is
    // returned.
    p.end();
    return img;
}

// ---------------------------------------------------------------- manual -----------------
void leaf(QPainter& p, QPointF base, double angle, double len, const QColor& c) {
    // The leaf is drawn in its own frame, with the stem at the origin and the tip at (len, 0),
    // then placed by the transform. Angles are in degrees and y runs downwards, so 90 points the
    // leaf down and -90 up.
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath path;
    path.moveTo(0, 0);
    // One curve goes out to the tip above the midrib and its mirror image comes back below it, so
    // the outline closes at the stem.
    path.cubicTo(len * 0.3, -len * 0.38, len * 0.75, -len * 0.3, len, 0);
    path.cubicTo(len * 0.75, len * 0.3, len * 0.3, len * 0.38, 0, 0);
    QLinearGradient g(0, -len * 0.3, 0, len * 0.3);
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(150), 0.8));
    p.setBrush(g);
    p.drawPath(path);
    p.setPen(QPen(c.darker(160), 0.7));
    p.drawLine(QPointF(0, 0), QPointF(len * 0.9, 0));
    // Side veins leave the midrib in pairs, each ending 0.12 of the length further on, so they
    // lean towards the tip.
    for (double t = 0.25; t < 0.85; t += 0.2) {
        p.drawLine(QPointF(len * t, 0), QPointF(len * (t + 0.12), -len * 0.13));
        p.drawLine(QPointF(len * t, 0), QPointF(len * (t + 0.12), len * 0.13));
    }
    p.restore();
}

// Five petals stand 72 degrees apart with centres at 0.8 r and radius 0.62 r, so neighbours
// overlap and the flower reaches 1.42 r in all. The yellow middle comes last to cover the petals'
// inner ends.
void flower(QPainter& p, QPointF c, double r, const QColor& petal) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.8, r * 0.62, r * 0.62);
    }
    p.setBrush(QColor(250, 210, 40));
    p.drawEllipse(c, r * 0.45, r * 0.45);
    p.restore();
}

QImage manual() {
    QImage img = artCanvas(432, 293);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed seed repeats the same number sequence on each call, so the pictures for both scales
    // get the same plants and leaves. Adding or removing a draw from rng shifts everything that is
    // placed after it.
    QRandomGenerator rng(20011);
    // Sky and hills.
    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(120, 185, 240));
    sky.setColorAt(1, QColor(215, 238, 252));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    for (QPointF c : {QPointF(70, 48), QPointF(350, 38), QPointF(300, 58)}) {
        p.drawEllipse(c, 26, 10);
        p.drawEllipse(c + QPointF(16, -6), 18, 10);
        p.drawEllipse(c + QPointF(-16, -3), 15, 8);
    }
    QPainterPath far;
    // The scene is painted from back to front: sky, clouds, far hill, near meadow, plants, board,
    // title, leaves. The hill outline stops at the lower left corner, and filling closes it back
    // to the start.
    far.moveTo(0, 150);
    far.cubicTo(90, 110, 170, 140, 240, 125);
    far.cubicTo(320, 108, 380, 130, 432, 118);
    far.lineTo(432, 293);
    far.lineTo(0, 293);
    QLinearGradient g1(0, 110, 0, 293);
    g1.setColorAt(0, QColor(140, 200, 110));
    g1.setColorAt(1, QColor(90, 160, 70));
    p.setBrush(g1);
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 200);
    near.cubicTo(120, 170, 250, 205, 432, 180);
    near.lineTo(432, 293);
    near.lineTo(0, 293);
    QLinearGradient g2(0, 170, 0, 293);
    g2.setColorAt(0, QColor(120, 190, 80));
    g2.setColorAt(1, QColor(70, 140, 50));
    p.setBrush(g2);
    p.drawPath(near);
    // Grass tufts and flowers on the meadow, away from the buttons.
    p.setPen(QPen(QColor(50, 115, 40), 1.1));
    for (int i = 0; i < 160; ++i) {
        const double x = rng.bounded(432.0), y = 190 + rng.bounded(100.0);
        // Leaves out tufts rooted at the lower edge of the board, whose rectangle ends at y = 192;
        // the limits follow that rectangle with 2 px to spare at each side. A skipped tuft uses
        // two random numbers instead of four.
        if (x > 118 && x < 282 && y < 192) continue;
        p.drawLine(QPointF(x, y), QPointF(x + rng.bounded(4.0) - 2, y - 4 - rng.bounded(5.0)));
    }
    const QColor petals[] = {QColor(255, 255, 255), QColor(250, 150, 180), QColor(190, 140, 240),
                             QColor(255, 200, 90)};
    for (int i = 0; i < 34; ++i) {
        // With r below 4.5 a flower reaches at most about 6.4 px from its centre, so starting at y
        // = 200 keeps it under the board.
        const double x = 30 + rng.bounded(372.0), y = 200 + rng.bounded(70.0);
        flower(p, {x, y}, 2.5 + rng.bounded(2.0), petals[i % 4]);
    }
    // A calm, soft board behind the buttons.
    p.setPen(QPen(QColor(140, 100, 40), 2));
    QLinearGradient board(0, 64, 0, 192);
    // The alpha of 235 lets the meadow show faintly through the board.
    board.setColorAt(0, QColor(255, 250, 225, 235));
    board.setColorAt(1, QColor(245, 232, 190, 235));
    p.setBrush(board);
    p.drawRoundedRect(QRectF(120, 64, 160, 128), 10, 10);
    // Title above the board.
    QFont tf = kai(24);
    p.setFont(tf);
    p.setPen(QColor(60, 40, 10, 120));
    // The title is drawn twice: this translucent copy, 2 px right and down, is the shadow and has
    // to come before the red text.
    p.drawText(QRectF(2, 20, 432, 36), Qt::AlignCenter, QStringLiteral("課室手冊"));
    p.setPen(QColor(150, 40, 30));
    p.drawText(QRectF(0, 18, 432, 36), Qt::AlignCenter, QStringLiteral("課室手冊"));
    // The frame of leaves all round.
    const QColor greens[] = {QColor(60, 140, 50), QColor(90, 165, 60), QColor(40, 110, 45),
                             QColor(120, 170, 50), QColor(170, 160, 40)};
    // Puts three leaves around one edge point. inward is the angle towards the middle of the
    // picture; each leaf turns up to 35 degrees either way from it, shifts up to 3 px on each axis
    // and is 16 to 26 px long.
    auto border = [&](double x, double y, double inward) {
        for (int k = 0; k < 3; ++k) {
            const double a = inward + rng.bounded(70.0) - 35;
            leaf(p, {x + rng.bounded(6.0) - 3, y + rng.bounded(6.0) - 3}, a, 16 + rng.bounded(10.0),
                 greens[rng.bounded(5)]);
        }
    };
    // The edge points lie 2 px outside the 432 by 293 canvas, so the stems are mostly cut off and
    // the leaves seem to grow in from the border.
    for (double x = -4; x <= 436; x += 11) {
        border(x, -2, 90);
        border(x, 295, -90);
    }
    for (double y = 6; y <= 288; y += 11) {
        border(-2, y, 0);
        border(434, y, 180);
    }
    p.end();
    return img;
}

// ---------------------------------------------------------------- auxiliary chart --------
// 寸's and 才's part: a cross stroke over a hooked upright (一 + 亅).
void crossHook(QPainter& p, QRectF r, const QColor& c) {
    // Only the centre of r is used. The strokes have a fixed size, about 18 px wide and 22 px
    // high, and do not grow with the cell.
    p.save();
    const QPointF o = r.center();
    p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(o + QPointF(-9, -4), o + QPointF(9, -4));
    QPainterPath hook;
    hook.moveTo(o + QPointF(3, -11));
    hook.lineTo(o + QPointF(3, 8));
    // The curve turns the foot of the upright to the left, which forms the hook.
    hook.quadTo(o + QPointF(3, 11), o + QPointF(-3, 7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.restore();
}

QImage auxChart() {
    const int W = 394, H = 403;
    QImage img = artCanvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(img.rect(), QColor(255, 255, 250));

    // name is both the heading and the key that selects rows: it must equal AuxShapeRow::group
    // byte for byte, or the column stays empty.
    struct Group {
        const char* name;
        QColor band, fill;
    };
    const Group groups[4] = {
        {"哲理類", QColor(214, 96, 40), QColor(255, 236, 215)},
        {"筆劃類", QColor(46, 140, 60), QColor(222, 246, 220)},
        {"人身類", QColor(40, 100, 190), QColor(220, 234, 255)},
        {"字形類", QColor(140, 60, 160), QColor(242, 226, 248)},
    };
    // Dividing by 4.0 keeps the half pixel: each group is 98.5 px wide. Integer division would
    // give 98 and leave 2 px bare at the right.
    const double gw = W / 4.0;
    // top is the 22 px band plus the 18 px column heads. Seven rows end at 40 + 7 * 51 = 397,
    // inside the height of 403; an eighth would run off the picture.
    const int top = 40, rowH = 51;
    int shortest = 99, shortestGroup = 0;
    for (int gi = 0; gi < 4; ++gi) {
        const Group& g = groups[gi];
        std::vector<const AuxShapeRow*> rows;
        for (const AuxShapeRow& r : kAuxShapeRows)
            if (qstrcmp(r.group, g.name) == 0) rows.push_back(&r);
        // The strict comparison keeps the leftmost group when two are equally short. Both values
        // are needed after the loop to place the hint.
        if (int(rows.size()) < shortest) {
            shortest = int(rows.size());
            shortestGroup = gi;
        }
        const double x0 = gi * gw;
        // Group band and column heads.
        p.setPen(Qt::NoPen);
        p.setBrush(g.band);
        p.drawRect(QRectF(x0, 0, gw, 22));
        p.setFont(ming(14, true));
        p.setPen(Qt::white);
        p.drawText(QRectF(x0, 0, gw, 22), Qt::AlignCenter, QString::fromUtf8(g.name));
        p.setBrush(g.band.lighter(160));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(x0, 22, gw, 18));
        p.setFont(ming(11, true));
        p.setPen(g.band.darker(140));
        p.drawText(QRectF(x0, 22, 34, 18), Qt::AlignCenter, QStringLiteral("字母"));
        p.drawText(QRectF(x0 + 34, 22, gw - 34, 18), Qt::AlignCenter, QStringLiteral("輔助字形"));
        for (size_t ri = 0; ri < rows.size(); ++ri) {
            const AuxShapeRow& r = *rows[ri];
            // Row 2, counted from zero, covers y from 40 + 2 * 51 = 142 to 193.
            const QRectF cell(x0, top + ri * rowH, gw, rowH);
            p.setPen(Qt::NoPen);
            p.setBrush(ri % 2 ? g.fill : g.fill.lighter(104));
            p.drawRect(cell);
            // Radical above its key letter.
            p.setFont(kai(20));
            p.setPen(QColor(30, 30, 30));
            p.drawText(QRectF(x0, cell.top() + 4, 34, 26), Qt::AlignCenter, QString::fromUtf8(r.radical));
            QFont lf = artFont(familyOf(FaceRole::Latin), 13, true);
            p.setFont(lf);
            p.setPen(g.band.darker(130));
            p.drawText(QRectF(x0, cell.top() + 30, 34, 16), Qt::AlignCenter, QString(QChar(r.letter)));
            // The auxiliary shapes: one line for up to two, else two lines, the first the fuller.
            const QStringList shapes = QString::fromUtf8(r.shapes).split(' ', Qt::SkipEmptyParts);
            // Empty parts are skipped, so a blank shapes string gives n = 0; the loop below then
            // does nothing and the placeholder is drawn instead.
            const int n = int(shapes.size());
            // Rounding up puts the odd shape on the first line: five shapes split into 3 and 2,
            // three into 2 and 1.
            const int perLine = n <= 2 ? n : (n + 1) / 2;
            const int lines = n <= 2 ? 1 : 2;
            const double aw = gw - 34;
            const double lineH = lines == 1 ? 30 : 22;
            // The pitch shrinks when a line would not fit. The shape column is 98.5 - 34 = 64.5 px
            // wide, so two per line keep 24 px, while three get 62.5 / 3, about 20.8 px. The max()
            // avoids dividing by zero when there are no shapes.
            const double step = std::min(lines == 1 ? 28.0 : 24.0, (aw - 2) / std::max(perLine, 1));
            const double y0 = cell.top() + (rowH - lines * lineH) / 2;
            for (int k = 0; k < n; ++k) {
                const int line = k / std::max(perLine, 1), col = k % std::max(perLine, 1);
                // Counts the shapes really on this line, so a shorter second line is centred on
                // its own. With five shapes and k = 4, line is 1, col is 1 and inLine is min(3, 5
                // - 3) = 2.
                const int inLine = std::min(perLine, n - line * perLine);
                const double sx = x0 + 34 + (aw - step * inLine) / 2;
                const QRectF sc(sx + col * step, y0 + line * lineH, step, lineH);
                const QColor ink(150, 20, 20);
                // This pair of strokes stands for a single part, so it is drawn by hand; as text
                // it would appear as two characters side by side.
                if (shapes[k] == QStringLiteral("一亅")) {
                    crossHook(p, sc, ink);
                } else {
                    QFont sf = artFont(QStringLiteral("Noto Serif CJK TC"), lines == 1 ? 23 : 18, true);
                    sf.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UMing TW")});
                    p.setFont(sf);
                    p.setPen(ink);
                    p.drawText(sc, Qt::AlignCenter, shapes[k]);
                }
            }
            if (n == 0) {
                p.setFont(ming(11));
                p.setPen(QColor(120, 120, 120));
                p.drawText(QRectF(x0 + 34, cell.top(), gw - 34, rowH), Qt::AlignCenter, QStringLiteral("（無）"));
            }
            p.setPen(QPen(g.band.lighter(130), 0.8));
            p.drawLine(QPointF(x0, cell.bottom()), QPointF(x0 + gw, cell.bottom()));
        }
        // Column rule and group edge.
        const double bottom = top + rows.size() * rowH;
        // The rules and the frame come after the rows, because the cell fills would paint over
        // them.
        p.setPen(QPen(g.band.lighter(130), 0.8));
        p.drawLine(QPointF(x0 + 34, 22), QPointF(x0 + 34, bottom));
        p.setPen(QPen(g.band, 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset of 0.75 is half the pen width, so the frames of neighbouring groups meet side
        // by side without overlapping.
        p.drawRect(QRectF(x0 + 0.75, 0.75, gw - 1.5, bottom - 0.75));
    }
    // The free space under the shortest group carries a hint.
    p.setFont(ming(12));
    p.setPen(QColor(80, 80, 120));
    // With no vertical flag the text starts at the top of its rectangle, 20 px below the last row;
    // a group of five rows would put it at 40 + 255 + 20 = 315.
    p.drawText(QRectF(shortestGroup * gw + 4, top + shortest * rowH + 20, gw - 8, 120), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("雙擊此圖\n即可收起"));
    p.end();
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // The application object has to exist before fonts are used or text is painted.
    QGuiApplication* app = makeArtApp(argc, argv);
    // Exit code 2 means that the output folder argument was not given.
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const int scale : {1, 2}) {
        // The drawing functions take no scale argument, so the scale must be set before they run.
        // Each pass draws all three pictures afresh instead of enlarging the first set.
        setArtScale(scale);
        saveArt(flowChart(), out, QStringLiteral("Image/FlowChart.bmp"));
        saveArt(manual(), out, QStringLiteral("Image/Manual.bmp"));
        saveArt(auxChart(), out, QStringLiteral("Image/AuxChart.bmp"));
    }
    // The images are temporaries that end with their own statements, so none is left when the
    // application object goes.
    delete app;
    return 0;
}
