// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar pictures of the article window: an alarm clock (time limit), a marked sheet (report)
// and an open door (leave). Each comes coloured, shown under the pointer, and in grey. The clock
// and the door are the classroom's own pictures.
#include "common/Art.h"
#include "common/ToolbarIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// A marked sheet with a pencil: the typing report.
void drawReportSheet(QPainter& p) {
    // Paper with a folded corner.
    QPainterPath paper;
    paper.moveTo(12, 3);
    paper.lineTo(34, 3);
    paper.lineTo(41, 10);
    paper.lineTo(41, 39);
    paper.lineTo(12, 39);
    paper.closeSubpath();
    p.setPen(QPen(QColor(70, 90, 130), 1.2));
    p.setBrush(QColor(250, 250, 255));
    p.drawPath(paper);
    QPainterPath fold;
    fold.moveTo(34, 3);
    fold.lineTo(34, 10);
    fold.lineTo(41, 10);
    fold.closeSubpath();
    p.setBrush(QColor(200, 210, 230));
    p.drawPath(fold);
    // Rows of writing with red ticks.
    for (int i = 0; i < 5; ++i) {
        const double y = 14 + i * 5.2;
        p.setPen(QPen(QColor(80, 110, 190), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, y), QPointF(i == 4 ? 30 : 37, y));
        p.setPen(QPen(i == 2 ? QColor(30, 120, 220) : QColor(220, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
        if (i == 2) {  // a cross for the one wrong row
            p.drawLine(QPointF(15, y - 2), QPointF(19, y + 2));
            p.drawLine(QPointF(19, y - 2), QPointF(15, y + 2));
        } else {
            p.drawLine(QPointF(15, y), QPointF(16.8, y + 2));
            p.drawLine(QPointF(16.8, y + 2), QPointF(20, y - 2.5));
        }
    }
    // A pencil across the corner.
    p.save();
    p.translate(38, 30);
    p.rotate(-50);
    p.setPen(QPen(QColor(120, 80, 20), 0.8));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(QRectF(-2, -2.5, 14, 5));
    p.setBrush(QColor(240, 150, 150));
    p.drawRect(QRectF(12, -2.5, 3, 5));
    QPainterPath tip;
    tip.moveTo(-2, -2.5);
    tip.lineTo(-7, 0);
    tip.lineTo(-2, 2.5);
    tip.closeSubpath();
    p.setBrush(QColor(240, 220, 180));
    p.drawPath(tip);
    p.restore();
}

}  // namespace

int main(int argc, char** argv) {
    makeArtApp(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        ToolbarDrawing draw;
    } pictures[] = {{"Clock", drawAlarmClock}, {"Report", drawReportSheet}, {"Exit", drawDoor}};
    for (const int scale : {1, 2}) {
        setArtScale(scale);
        for (const auto& pic : pictures) {
            const QImage img = toolbarPicture(pic.draw);
            saveArt(img, out, QStringLiteral("Image/Article%1.png").arg(QLatin1String(pic.name)));
            saveArt(toolbarGrey(img), out, QStringLiteral("Image/Article%1Grey.png").arg(QLatin1String(pic.name)));
        }
    }
    return 0;
}
