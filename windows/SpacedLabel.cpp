// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SpacedLabel.h"

#include <QPainter>
#include <QTextLayout>

SpacedLabel::SpacedLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

void SpacedLabel::setLineStep(int step) {
    if (step == lineStep_) return;
    lineStep_ = step;
    update();
}

int SpacedLabel::layoutLines(QTextLayout& layout) const {
    QTextOption opt;
    opt.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    opt.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
    layout.setTextOption(opt);
    const int step = lineStep();
    // Chinese glyphs stand about 0.88 em above the baseline and 0.12 em below it: the baseline
    // that puts their ink in the middle of each line's band.
    const int px = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
    const int baseline = qRound(step / 2.0 + 0.38 * px);
    layout.beginLayout();
    int count = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // A glyph may reach a pixel or two past its cell ("礎"): that alone does not break a line.
        line.setLineWidth(width() + 2);
        line.setPosition(QPointF(0, baseline + count * step - line.ascent()));
        ++count;
    }
    layout.endLayout();
    return count;
}

int SpacedLabel::lineCount() const {
    QTextLayout layout(text(), font());
    return layoutLines(layout);
}

void SpacedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().color(backgroundRole()));
    p.setPen(palette().color(foregroundRole()));
    // Hand-broken lines ("基礎\n取碼") are lines too.
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    const int count = layoutLines(layout);
    layout.draw(&p, QPointF(0, (height() - count * lineStep()) / 2.0));
}
