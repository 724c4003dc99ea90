// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolbarIcons.h"

#include "Art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// Paints toolbar pictures with QPainter and derives a grey twin from a finished one.
// toolbarPicture makes a clear canvas at the current art scale, sets the smoothing hints and runs
// the drawing it gets as a function pointer, so the scale must be set before it is called.
// toolbarGrey works on the finished pixels alone. The drawings use fixed coordinates on the 52 x
// 42 frame and leave pen and brush changed, so a step sets the ones it depends on.
constexpr double kPi = 3.14159265358979323846;

QColor rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

}  // namespace

QImage toolbarPicture(ToolbarDrawing draw) {
    QImage img = artCanvas(52, 42);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    draw(p);
    return img;
}

// Red, green and blue weigh 30, 59 and 11 hundredths; the result is squeezed from 0..255 into
// 42..195, with blue 4 higher for a cool tint. A red of (200, 30, 30) gives l = 81 and g = 90,
// stored as (90, 90, 94).
QImage toolbarGrey(const QImage& coloured) {
    // The format without premultiplied alpha matters: line[x] then holds the true colour of a
    // half-clear edge pixel, not one darkened by its alpha.
    QImage out = coloured.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int l = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
            const int g = 42 + l * 60 / 100;
            line[x] = qRgba(g, g, g + 4 > 255 ? 255 : g + 4, qAlpha(c));
        }
    }
    return out;
}

void outlinePen(QPainter& p, QColor c, double width) { p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }

void drawAlarmClock(QPainter& p) {
    const QPointF c(26, 23);
    // bells
    outlinePen(p, rgba(120, 20, 20), 1.3);
    p.setBrush(rgba(240, 200, 60));
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock: 30 to 210 makes
    // this dome lean left, and -30 to 150 mirrors it.
    p.drawChord(QRectF(10, 3, 14, 14), 30 * 16, 180 * 16);
    p.drawChord(QRectF(28, 3, 14, 14), -30 * 16, 180 * 16);
    // legs
    p.setPen(QPen(rgba(90, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 34), QPointF(14, 39));
    p.drawLine(QPointF(35, 34), QPointF(38, 39));
    // case
    QRadialGradient g(c + QPointF(-4, -4), 18);
    g.setColorAt(0, rgba(255, 110, 100));
    g.setColorAt(1, rgba(200, 30, 30));
    outlinePen(p, rgba(110, 15, 15), 1.5);
    p.setBrush(g);
    p.drawEllipse(c, 14, 14);
    p.setBrush(rgba(255, 253, 240));
    p.setPen(QPen(rgba(150, 60, 50), 1));
    p.drawEllipse(c, 10.5, 10.5);
    p.setPen(QPen(rgba(80, 70, 70), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const double r0 = i % 3 == 0 ? 7.5 : 8.6;
        p.drawLine(c + QPointF(std::cos(a) * r0, std::sin(a) * r0), c + QPointF(std::cos(a) * 9.6, std::sin(a) * 9.6));
    }
    p.setPen(QPen(rgba(40, 40, 60), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -6.5));
    p.drawLine(c, c + QPointF(4.5, 2));
    p.setBrush(rgba(40, 40, 60));
    p.drawEllipse(c, 1.3, 1.3);
}

void drawDoor(QPainter& p) {
    // frame and the dark room behind
    outlinePen(p, rgba(90, 60, 30), 1.4);
    p.setBrush(rgba(200, 160, 110));
    p.drawRect(QRectF(13, 3, 26, 37));
    p.setBrush(rgba(60, 50, 70));
    p.drawRect(QRectF(16, 6, 20, 34));
    // the door, ajar, in perspective
    QPainterPath door;
    // The hinge side runs from 6 to 40 but the free edge only from 9 to 38; that shortening is
    // what makes the door look turned.
    door.moveTo(16, 6); door.lineTo(30, 9); door.lineTo(30, 38); door.lineTo(16, 40); door.closeSubpath();
    QLinearGradient g(16, 0, 30, 0);
    g.setColorAt(0, rgba(190, 120, 60));
    g.setColorAt(1, rgba(150, 90, 40));
    outlinePen(p, rgba(90, 50, 20), 1.3);
    p.setBrush(g);
    p.drawPath(door);
    p.setPen(QPen(rgba(120, 70, 30), 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath panel1, panel2;
    panel1.moveTo(18.5, 10); panel1.lineTo(27.5, 12); panel1.lineTo(27.5, 21); panel1.lineTo(18.5, 20.5); panel1.closeSubpath();
    panel2.moveTo(18.5, 24); panel2.lineTo(27.5, 24.5); panel2.lineTo(27.5, 35); panel2.lineTo(18.5, 37); panel2.closeSubpath();
    p.drawPath(panel1);
    p.drawPath(panel2);
    p.setPen(QPen(rgba(150, 110, 20), 0.8));
    p.setBrush(rgba(255, 210, 60));
    p.drawEllipse(QPointF(27.5, 23), 1.6, 1.6);
    // light spilling through
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 240, 160, 200));
    QPainterPath light;
    light.moveTo(30, 9); light.lineTo(36, 6); light.lineTo(36, 40); light.lineTo(30, 38); light.closeSubpath();
    p.drawPath(light);
    // an arrow going out
    p.setPen(QPen(rgba(30, 110, 200), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(38, 24), QPointF(48, 24));
    p.drawLine(QPointF(44, 20), QPointF(48, 24));
    p.drawLine(QPointF(44, 28), QPointF(48, 24));
}
