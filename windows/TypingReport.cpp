// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/TypingReport.h"

#include "core/TypingTime.h"
#include "windows/Colours.h"
#include "windows/Fonts.h"
#include "windows/WindowParts.h"

#include <QApplication>
#include <QHideEvent>
#include <QFontMetricsF>
#include <QScreen>
#include <QPainter>
#include <QFrame>
#include <QLabel>

namespace {

constexpr qint64 kHandBackMs = 1000;

// A caption padded with blanks so that its colon lines up with the others: each blank is drawn
// a quarter of a character wide, the width the captions were laid out for.
class PaddedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF fm(font());
        const qreal blank = fm.horizontalAdvance(QStringLiteral("字")) / 4;
        qreal x = 0;
        const qreal base = (height() - fm.height()) / 2 + fm.ascent();
        const QString t = text();
        qsizetype i = 0;
        while (i < t.size()) {
            if (t[i] == ' ') {
                x += blank;
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < t.size() && t[j] != ' ') ++j;
            const QString run = t.mid(i, j - i);
            p.drawText(QPointF(x, base), run);
            x += fm.horizontalAdvance(run);
            i = j;
        }
    }
};

}  // namespace

TypingReport::TypingReport(QWidget* parent) : QDialog(parent) {
    // Single border with only a close box; stays above the other windows; not modal.
    setUpWindow(this, {.name = "typingReport",
                       .title = QStringLiteral("成績表"),
                       .frame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::WindowStaysOnTopHint,
                       .fixedSize = QSize(256, 341)});
    // The learner may ask for it in the middle of typing: it shows without taking the keyboard,
    // so the next keys still go into the typing grid.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    const QFont caption = Faces::ming(16, true);
    const QFont value = Faces::ming(16, true);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("countsFrame"));
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setMidLineWidth(1);
    frame->setGeometry(10, 10, 236, 212);

    const char* const captions[5] = {"文章字數    :", "正確輸入字:", "漏打字        :", "錯誤輸入字:", "時                :"};
    const char* const captionNames[5] = {"passageCharsCaption", "rightCaption", "missedCaption",
                                         "wrongCaption", "timeCaption"};
    QLabel** values[5] = {&passageCharsValue, &rightValue, &missedValue, &wrongValue, &timeValue};
    const char* const names[5] = {"passageCharsValue", "rightValue", "missedValue", "wrongValue", "timeValue"};
    for (int i = 0; i < 5; ++i) {
        const int y = 22 + i * 32;
        auto* c = new PaddedLabel(QString::fromUtf8(captions[i]), this);
        c->setFont(caption);
        c->setGeometry(20, y, 128, 19);
        setTextColour(c, Colours::navy);
        c->setObjectName(QString::fromLatin1(captionNames[i]));
        *values[i] = makeLabel(this, names[i], QStringLiteral("48"), QRect(150, y, 86, 19), value, Qt::black);
    }

    makeLabel(this, "speedCaption", QStringLiteral("正確字1分"), QRect(20, 186, 128, 22), caption, Colours::maroon);
    speedValue = makeLabel(this, "speedValue", QString(), QRect(150, 186, 86, 22), value, Qt::black);

    auto* commentPanel = new QFrame(this);
    commentPanel->setObjectName(QStringLiteral("commentPanel"));
    commentPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    commentPanel->setGeometry(10, 228, 236, 106);
    makeLabel(commentPanel, "commentCaption", QStringLiteral("評語:"), QRect(8, 3, 60, 19), caption, Colours::purple);
    const QFont comment = Faces::ming(15);
    // Each comment wraps within two lines' height.
    speedComment = makeLabel(commentPanel, "speedComment", QString(), QRect(8, 22, 220, 42), comment, Colours::green);
    secondComment = makeLabel(commentPanel, "secondComment", QString(), QRect(8, 64, 220, 40), comment, Colours::green);
    for (QLabel* l : {speedComment, secondComment}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

TypingReport::~TypingReport() = default;

void TypingReport::showFigures(const ReportFigures& f) {
    passageCharsValue->setText(f.passageChars);
    rightValue->setText(f.right);
    missedValue->setText(f.missed);
    wrongValue->setText(f.wrong);
    timeValue->setText(f.time);
    speedValue->setVisible(f.timed);
    if (f.timed) speedValue->setText(f.speed);
    speedComment->setText(f.speedComment);
    secondComment->setText(f.secondComment);
}

QPoint placeBeside(const QRect& window, const QSize& size, const QRect& screen) {
    int x = window.right() + 1;
    if (x + size.width() > screen.right() + 1) {
        x = window.left() - size.width();
        if (x < screen.left()) x = screen.right() + 1 - size.width();
    }
    const int y = qBound(screen.top(), window.top(), qMax(screen.top(), screen.bottom() + 1 - size.height()));
    return {qMax(screen.left(), x), y};
}

void TypingReport::showBeside(const QWidget* window) {
    if (!isVisible() && window) {
        // Over the article window's buttons rather than its grids, which are on its left.
        const QRect w = window->frameGeometry();
        const QRect screen = window->screen() ? window->screen()->availableGeometry() : w;
        // This window is not framed yet: take the frame the window manager gave the other one.
        const QRect g = window->geometry();
        const QMargins frame(g.left() - w.left(), g.top() - w.top(), w.right() - g.right(), w.bottom() - g.bottom());
        move(placeBeside(w, size().grownBy(frame), screen));
    }
    // Some window managers (and the offscreen platform) activate a window however it asks to be
    // shown; an activation that comes right after showing goes back to where the learner types.
    QWidget* focus = QApplication::focusWidget();
    typingIn_ = focus && focus->window() != this ? focus : nullptr;
    beside_ = const_cast<QWidget*>(window);
    shownAt_.start();
    show();
    raise();
}

void TypingReport::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // Not to whatever window the desktop picks next (a hint window kept on top, say).
    if (beside_ && beside_->isVisible() && !e->spontaneous()) beside_->activateWindow();
}

void TypingReport::putAway() {
    beside_ = nullptr;
    close();
}

bool TypingReport::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && typingIn_ && shownAt_.isValid() && shownAt_.elapsed() < kHandBackMs) {
        QWidget* back = typingIn_;
        typingIn_ = nullptr;
        back->window()->activateWindow();
        back->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QDialog::event(e);
}
