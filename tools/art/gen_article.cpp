// Toolbar pictures of the article window: an alarm clock (time limit), a marked sheet (report)
// and an open door (leave). Each comes coloured, shown under the pointer, and in grey.
#include "common/Art.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int W = 52;
constexpr int H = 42;

QImage canvas() {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage clock() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(26, 23);
    // Bells and legs.
    p.setPen(QPen(QColor(90, 40, 20), 1.2));
    p.setBrush(QColor(230, 170, 40));
    p.drawChord(QRectF(9, 2, 14, 14), 30 * 16, 180 * 16);
    p.drawChord(QRectF(29, 2, 14, 14), -30 * 16, 180 * 16);
    p.setPen(QPen(QColor(90, 40, 20), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 35), QPointF(12, 40));
    p.drawLine(QPointF(36, 35), QPointF(40, 40));
    // Case and face.
    QRadialGradient rim(c + QPointF(-4, -4), 18);
    rim.setColorAt(0, QColor(255, 120, 110));
    rim.setColorAt(1, QColor(190, 20, 30));
    p.setPen(QPen(QColor(110, 10, 20), 1.2));
    p.setBrush(rim);
    p.drawEllipse(c, 16, 16);
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.setBrush(QColor(255, 252, 235));
    p.drawEllipse(c, 12.5, 12.5);
    // Hour marks.
    p.setPen(QPen(QColor(60, 60, 60), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6;
        const double r1 = h % 3 == 0 ? 8.5 : 10.0;
        p.drawLine(c + QPointF(std::sin(a) * r1, -std::cos(a) * r1), c + QPointF(std::sin(a) * 11.2, -std::cos(a) * 11.2));
    }
    // Hands at ten past ten.
    p.setPen(QPen(QColor(20, 20, 60), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::sin(-M_PI / 3) * 6.5, -std::cos(-M_PI / 3) * 6.5));
    p.setPen(QPen(QColor(20, 20, 60), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::sin(M_PI / 3) * 9.5, -std::cos(M_PI / 3) * 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(c, 1.6, 1.6);
    return img;
}

QImage sheet() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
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
    return img;
}

QImage door() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Frame and dark doorway.
    p.setPen(QPen(QColor(90, 60, 30), 1.2));
    p.setBrush(QColor(150, 110, 60));
    p.drawRect(QRectF(12, 3, 24, 37));
    p.setBrush(QColor(40, 40, 70));
    p.drawRect(QRectF(15, 6, 18, 34));
    // Light through the doorway.
    QLinearGradient light(15, 6, 33, 40);
    light.setColorAt(0, QColor(255, 250, 200));
    light.setColorAt(1, QColor(255, 210, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(QRectF(22, 6, 11, 34));
    // The open leaf, swung towards the viewer.
    QPainterPath leaf;
    leaf.moveTo(15, 6);
    leaf.lineTo(24, 9);
    leaf.lineTo(24, 37);
    leaf.lineTo(15, 40);
    leaf.closeSubpath();
    QLinearGradient wood(15, 0, 24, 0);
    wood.setColorAt(0, QColor(120, 70, 30));
    wood.setColorAt(1, QColor(190, 120, 60));
    p.setPen(QPen(QColor(80, 45, 15), 1.0));
    p.setBrush(wood);
    p.drawPath(leaf);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(22, 24), 1.3, 1.3);
    // Arrow out.
    p.setPen(QPen(QColor(20, 150, 40), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(30, 23), QPointF(46, 23));
    QPainterPath head;
    head.moveTo(49, 23);
    head.lineTo(42, 17);
    head.lineTo(42, 29);
    head.closeSubpath();
    p.setPen(QPen(QColor(20, 150, 40), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(20, 150, 40));
    p.drawPath(head);
    return img;
}

// The resting look: the same picture in soft grey.
QImage grey(const QImage& src) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int g = qBound(0, int(qGray(c) * 0.75 + 50), 255);
            line[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    makeArtApp(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        QImage (*draw)();
    } pictures[] = {{"Clock", clock}, {"Report", sheet}, {"Exit", door}};
    for (const auto& pic : pictures) {
        const QImage img = pic.draw();
        saveArt(img, out, QStringLiteral("Image/Article%1.png").arg(QLatin1String(pic.name)));
        saveArt(grey(img), out, QStringLiteral("Image/Article%1Grey.png").arg(QLatin1String(pic.name)));
    }
    return 0;
}
