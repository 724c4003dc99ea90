// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ScoreSheet.h"

#include "windows/Colours.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/WindowParts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
const QRect kFrameRect(150, 70, 385, 300);
const QRect kGaugeColumn(14, 70, 124, 300);
}  // namespace

VerticalGauge::VerticalGauge(const QColor& bar, QWidget* parent) : QWidget(parent), bar_(bar) {}

void VerticalGauge::setProgress(int value) {
    value_ = qBound(0, value, 100);
    update();
}

void VerticalGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, Qt::white);
    const int h = (r.height() - 1) * value_ / 100;
    const QRect filled(r.left() + 1, r.bottom() - h, r.width() - 1, h);
    p.fillRect(filled, bar_);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(r);
    // The percentage stays readable over both the empty and the filled part.
    const QString text = QStringLiteral("%1%").arg(value_);
    p.setFont(Faces::latin(13, true));
    p.setClipRect(r.adjusted(1, 1, 0, 0));
    p.setPen(bar_);
    p.drawText(r, Qt::AlignCenter, text);
    p.setClipRect(filled);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

ScoreSheet::ScoreSheet(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setUpWindow(this, {.name = "scoreSheet",
                       .title = QStringLiteral("成績表"),
                       .fixedSize = QSize(549, 384),
                       .ground = Colours::grey});

    QStringList missing;  // decoration only: the sheet works without it
    title_ = loadPixmap(QStringLiteral("Resource/Image/ScoreTitle.png"), &missing);
    frame_ = loadPixmap(QStringLiteral("Resource/Image/ScoreFrame.bmp"), &missing);

    auto label = [&](const char* name, const QString& text, const QRect& geo, const QColor& color,
                     const QFont& font) {
        QLabel* l = makeLabel(this, name, text, geo, font, color);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    const QFont captionFont = Faces::latin(16);
    const QFont valueFont = Faces::latin(16, true);
    const QColor aqua = Colours::aqua, lime = Colours::lime;
    const int x0 = 175, x1 = 375, y0 = 96, dy = 44;
    label(nullptr, QStringLiteral("已試答題數 ："), QRect(x0, y0, 190, 24), aqua, captionFont);
    triedValue = label("triedValue", QString(), QRect(x1, y0, 140, 24), lime, valueFont);
    label(nullptr, QStringLiteral("答對題數："), QRect(x0, y0 + dy, 190, 24), aqua, captionFont);
    rightValue = label("rightValue", QString(), QRect(x1, y0 + dy, 140, 24), lime, valueFont);
    label(nullptr, QStringLiteral("放棄題數："), QRect(x0, y0 + 2 * dy, 190, 24), aqua, captionFont);
    givenUpValue = label("givenUpValue", QString(), QRect(x1, y0 + 2 * dy, 140, 24), lime, valueFont);
    speedCaption = label("speedCaption", QStringLiteral("速度(正確字數/分鐘):"), QRect(x0, y0 + 3 * dy, 195, 24), aqua,
                    captionFont);
    speedValue = label("speedValue", QString(), QRect(x1, y0 + 3 * dy, 140, 24), lime, valueFont);
    label(nullptr, QStringLiteral("完成時間："), QRect(x0, y0 + 4 * dy, 190, 24), aqua, captionFont);
    timeValue = label("timeValue", QString(), QRect(x1, y0 + 4 * dy, 140, 24), lime, valueFont);
    pausedNote = label("pausedNote", QStringLiteral("暫停計時!"), QRect(x1, y0 + 5 * dy - 8, 140, 24), lime, valueFont);
    speedCaption->hide();
    speedValue->hide();
    pausedNote->hide();

    hitRateGauge = new VerticalGauge(Colours::blue, this);
    hitRateGauge->setObjectName(QStringLiteral("hitRateGauge"));
    hitRateGauge->setGeometry(kGaugeColumn.left() + 14, kGaugeColumn.top() + 14, 42, 200);
    giveUpRateGauge = new VerticalGauge(Colours::red, this);
    giveUpRateGauge->setObjectName(QStringLiteral("giveUpRateGauge"));
    giveUpRateGauge->setGeometry(kGaugeColumn.left() + 68, kGaugeColumn.top() + 14, 42, 200);
    const QFont small = Faces::ming(16);
    QLabel* hit = label("hitRateCaption", QStringLiteral("命中率"), QRect(hitRateGauge->x() + 12, 292, 18, 66), Qt::white, small);
    QLabel* give = label("giveUpRateCaption", QStringLiteral("放棄率"), QRect(giveUpRateGauge->x() + 12, 292, 18, 66), Qt::white, small);
    hit->setWordWrap(true);
    give->setWordWrap(true);

    okButton = new QPushButton(QStringLiteral("確定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(455, 18, 75, 30);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ScoreSheet::closeWindow);
}

ScoreSheet::~ScoreSheet() = default;

void ScoreSheet::closeWindow() { accept(); }

void ScoreSheet::showFigures(const ExerciseSession::ScoreFigures& f) {
    triedValue->setText(QString::number(f.tried));
    rightValue->setText(QString::number(f.right));
    givenUpValue->setText(QString::number(f.givenUp));
    hitRateGauge->setProgress(f.hitRate);
    giveUpRateGauge->setProgress(f.giveUpRate);
    timeValue->setText(f.timeText);
    // The speed row only beside a time that has run.
    speedCaption->setVisible(!f.speedText.isEmpty());
    speedValue->setVisible(!f.speedText.isEmpty());
    if (!f.speedText.isEmpty()) speedValue->setText(f.speedText);
    if (f.timed) pausedNote->setText(QStringLiteral("暫停計時!"));
    pausedNote->setVisible(f.timed);
}

void ScoreSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Framed picture behind the rows, a framed column behind the gauges, the title at the top.
    if (!frame_.isNull())
        p.drawPixmap(kFrameRect, frame_);
    else
        p.fillRect(kFrameRect, QColor(0, 64, 96));
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.drawRect(kFrameRect.adjusted(1, 1, -1, -1));
    p.fillRect(kGaugeColumn, QColor(0, 64, 96));
    p.drawRect(kGaugeColumn.adjusted(1, 1, -1, -1));
    if (!title_.isNull()) {
        // A title taller than its place is fitted to it; its place is counted in the window's
        // pixels, whatever the density of the picture.
        QPixmap t = title_;
        if (t.deviceIndependentSize().height() > 56) {
            t = title_.scaledToHeight(qRound(56 * title_.devicePixelRatio()), Qt::SmoothTransformation);
            t.setDevicePixelRatio(title_.devicePixelRatio());
        }
        p.drawPixmap(14, 8, t);
    } else {
        p.setPen(Qt::white);
        p.setFont(Faces::kai(34, true));
        p.drawText(QRect(14, 8, 300, 56), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    }
}
