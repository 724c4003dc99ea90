#include "windows/TypingReport.h"

#include "core/TypingTime.h"
#include "windows/DesignPalette.h"
#include "windows/Fonts.h"

#include <QApplication>
#include <QHideEvent>
#include <QFontMetricsF>
#include <QScreen>
#include <QPainter>
#include <QFrame>
#include <QLabel>

namespace {

constexpr qint64 kHandBackMs = 1000;

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry, const QFont& font, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(geometry);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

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
    setObjectName(QStringLiteral("typingReport"));
    pinDesignPalette(this);
    setWindowTitle(QStringLiteral("成績表"));
    // Single border with only a close box; stays above the other windows; not modal.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    // The learner may ask for it in the middle of typing: it shows without taking the keyboard,
    // so the next keys still go into the typing grid.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(256, 341);

    const QColor navy(0, 0, 128), maroon(128, 0, 0), purple(128, 0, 128), green(0, 128, 0);
    const QFont caption = designFont(QStringLiteral("新細明體"), 16, true);
    const QFont value = designFont(QStringLiteral("新細明體"), 16, true);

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
        QPalette cp = c->palette();
        cp.setColor(QPalette::WindowText, navy);
        c->setPalette(cp);
        c->setObjectName(QString::fromLatin1(captionNames[i]));
        *values[i] = makeLabel(this, QStringLiteral("48"), QRect(150, y, 86, 19), value, Qt::black);
        (*values[i])->setObjectName(QString::fromLatin1(names[i]));
    }

    auto* speedCaption = makeLabel(this, QStringLiteral("正確字1分"), QRect(20, 186, 128, 22), caption, maroon);
    speedCaption->setObjectName(QStringLiteral("speedCaption"));
    speedValue = makeLabel(this, QString(), QRect(150, 186, 86, 22), value, Qt::black);
    speedValue->setObjectName(QStringLiteral("speedValue"));

    auto* commentPanel = new QFrame(this);
    commentPanel->setObjectName(QStringLiteral("commentPanel"));
    commentPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    commentPanel->setGeometry(10, 228, 236, 106);
    auto* commentCaption = makeLabel(commentPanel, QStringLiteral("評語:"), QRect(8, 3, 60, 19), caption, purple);
    commentCaption->setObjectName(QStringLiteral("commentCaption"));
    const QFont comment = designFont(QStringLiteral("新細明體"), 15);
    // Each comment wraps within two lines' height.
    speedComment = makeLabel(commentPanel, QString(), QRect(8, 22, 220, 42), comment, green);
    speedComment->setObjectName(QStringLiteral("speedComment"));
    secondComment = makeLabel(commentPanel, QString(), QRect(8, 64, 220, 40), comment, green);
    secondComment->setObjectName(QStringLiteral("secondComment"));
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
