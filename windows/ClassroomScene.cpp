// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's scene: the bee, the turning book, the clock and the music.
#include "windows/ClassroomScene.h"

#include "core/AppDir.h"
#include "core/Random.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSoundEffect>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// The current time in the learner's long time format: hours, minutes, seconds and the half of the
// day, without the time zone (the clock's section has no room for it). Some locales (Taiwan's)
// mark the half of the day with "B", which the formatter does not know and would print as a
// letter: it becomes AP (上午 / 下午) here.
QString longTimeText(const QTime& time) {
    const QLocale locale;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString usable;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('B')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('B')) ++i;
            usable += QLatin1String("AP");
            continue;
        }
        if (!quoted && c == QLatin1Char('t')) continue;
        usable += c;
    }
    usable.remove(QLatin1String("[]")).remove(QLatin1String("()"));
    return locale.toString(time, usable.trimmed());
}

}  // namespace

// --- building, start-up and closing ------------------------------------------------------------

ClassroomScene::ClassroomScene(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("scene"));
}

void ClassroomScene::buildBeeArea(QWidget* parent) {
    beeArea = new PaintArea([this](QPainter& p) { paintBee(p); }, parent);
    beeArea->setObjectName(QStringLiteral("beeArea"));
    beeArea->setGeometry(340, 96, 257, 305);
}

void ClassroomScene::buildBookArea(QWidget* parent, std::function<void()> onClick) {
    bookArea = new PaintArea([this](QPainter& p) { paintBook(p); }, parent);
    bookArea->setObjectName(QStringLiteral("bookArea"));
    bookArea->setGeometry(165, 22, 32, 32);
    bookArea->setCursor(Qt::PointingHandCursor);
    bookArea->setToolTip(QStringLiteral("倉頡筆記"));
    bookArea->setOnClick(std::move(onClick));
}

QFrame* ClassroomScene::buildClock(QWidget* parent) {
    clockHeader = new QFrame(parent);
    clockHeader->setObjectName(QStringLiteral("clockHeader"));
    clockHeader->setGeometry(416, 8, 215, 20);
    QPalette pal = clockHeader->palette();
    pal.setColor(QPalette::Window, window_->palette().color(QPalette::Button));
    clockHeader->setPalette(pal);
    clockHeader->setAutoFillBackground(true);
    auto section = [&](const char* name, int x, int w) {
        auto* l = new QLabel(QString(), clockHeader);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, 0, w, 20);
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setFont(Faces::ming(13));
        l->setIndent(4);
        return l;
    };
    headerDate = section("headerDate", 0, 116);
    headerTime = section("headerTime", 116, 152);
    return clockHeader;
}

void ClassroomScene::buildTimers() {
    auto timer = [&](const char* name, int ms, void (ClassroomScene::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    clockTimer = timer("clockTimer", 1000, &ClassroomScene::tickClock);
    beeTimer = timer("beeTimer", 100, &ClassroomScene::moveBee);
    bookTimer = timer("bookTimer", 200, &ClassroomScene::turnBookPage);
}

void ClassroomScene::start(QStringList* missing) {
    headerDate->setText(QStringLiteral("     "));
    headerTime->setText(QStringLiteral("     "));
    beeFrame_ = 1;
    beeX_ = 0;
    beeY_ = 0;
    beeUp_ = false;
    beeDown_ = true;
    loadPictures(missing);
    musicFile_ = ::appDir() + QStringLiteral("Resource/Music/CJBG.wav");
    clockTimer->start();
    animationsOn_ = true;
    resumeAnimations();
}

void ClassroomScene::checkMusic(QStringList* missing) { musicUsable_ = checkSound(musicFile_, missing); }

void ClassroomScene::shutDown() {
    stopMusic();
    animationsOn_ = false;
    pauseAnimations();
    bee1Pic_ = bee2Pic_ = beeCanvas_ = beeBack_ = QImage();
    for (auto& b : bookPics_) b = QImage();
}

// --- pictures and animations ----------------------------------------------------------------

namespace {
const QString kBeeBackdrop = QStringLiteral("BeeBG.Bmp");
}  // namespace

QString ClassroomScene::beeBackdropPicture() { return QStringLiteral("Resource/Image/") + kBeeBackdrop; }

void ClassroomScene::loadPictures(QStringList* missing) {
    // On a high-density screen the pictures drawn at twice the size, where they are there.
    auto rgb = [missing](const QString& file) {
        QImage img = loadSharpImage(QStringLiteral("Resource/Image/") + file, missing);
        return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
    };
    // The bee's frames are pictures with transparency: what is clear in them leaves the backdrop.
    auto clear = [missing](const QString& file) {
        QImage img = loadSharpImage(QStringLiteral("Resource/Image/") + file, missing);
        return img.isNull() ? img : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    bee1Pic_ = clear(QStringLiteral("Bee1.png"));
    bee2Pic_ = clear(QStringLiteral("Bee2.png"));
    beeCanvas_ = rgb(kBeeBackdrop);
    // The bee is laid on its backdrop pixel for pixel: both at one density, else both as first drawn.
    const qreal density = beeCanvas_.devicePixelRatio();
    if (bee1Pic_.devicePixelRatio() != density || bee2Pic_.devicePixelRatio() != density) {
        auto plain = [](QImage& img, QImage::Format format, const QString& file) {
            if (!img.isNull()) img = loadImage(QStringLiteral("Resource/Image/") + file).convertToFormat(format);
        };
        plain(bee1Pic_, QImage::Format_ARGB32_Premultiplied, QStringLiteral("Bee1.png"));
        plain(bee2Pic_, QImage::Format_ARGB32_Premultiplied, QStringLiteral("Bee2.png"));
        plain(beeCanvas_, QImage::Format_RGB32, kBeeBackdrop);
    }
    beeBack_ = beeCanvas_.isNull() ? QImage() : beeCanvas_.copy();
    for (int n = 1; n <= 5; ++n) bookPics_[n] = rgb(QStringLiteral("book0%1.Bmp").arg(n));
    beeWidth_ = qRound(bee1Pic_.deviceIndependentSize().width());
    beeHeight_ = qRound(bee1Pic_.deviceIndependentSize().height());
    beeDrawn_ = QRect();
    // The canvas covers the whole area: nothing under it needs painting first.
    beeArea->setAttribute(Qt::WA_OpaquePaintEvent,
                            QRect(QPoint(0, 0), beeCanvas_.deviceIndependentSize().toSize()).contains(QRect(QPoint(0, 0), beeArea->size())));
}

void ClassroomScene::resumeAnimations() {
    // Nobody sees a hidden or minimised classroom: its animations would only cost wake-ups.
    if (!animationsOn_ || !window_->isVisible() || window_->isMinimized()) return;
    if (!beeTimer->isActive()) beeTimer->start();
    if (!bookTimer->isActive()) bookTimer->start();
}

void ClassroomScene::pauseAnimations() {
    beeTimer->stop();
    bookTimer->stop();
}

QRect ClassroomScene::beeInk() {
    const qint64 keys[2] = {bee1Pic_.cacheKey(), bee2Pic_.cacheKey()};
    if (std::equal(keys, keys + 2, beeInkKeys_)) return beeInk_;
    std::copy(keys, keys + 2, beeInkKeys_);
    // Where a frame is wholly clear, the canvas stays as it was. The ink is counted in the
    // layout's pixels, whatever the density of the pictures.
    QRect ink;
    for (const QImage* pic : {&bee1Pic_, &bee2Pic_}) {
        const int density = qRound(pic->devicePixelRatio());
        for (int y = 0; y < pic->height(); ++y) {
            const auto* c = reinterpret_cast<const QRgb*>(pic->constScanLine(y));
            for (int x = 0; x < pic->width(); ++x)
                if (qAlpha(c[x]) != 0) ink |= QRect(x / density, y / density, 1, 1);
        }
    }
    beeInk_ = ink;
    return ink;
}

void ClassroomScene::moveBee() {
    if (beeFrame_ == 1) {
        if (RandomSource::shared().below(2) == 0) {
            beeUp_ = true;
            beeDown_ = false;
        } else {
            beeUp_ = false;
            beeDown_ = true;
        }
        if (beeUp_) {
            if (beeY_ <= 0) {
                beeUp_ = false;
                beeDown_ = true;
            } else {
                --beeY_;
            }
        }
        if (beeDown_) {
            if (beeY_ >= 40) {
                beeUp_ = true;
                beeDown_ = false;
            } else {
                ++beeY_;
            }
        }
    }
    // Only the bee's old and new places change: put the backdrop back where it was, then lay the
    // frame over it where it is now. The canvas ends as the backdrop with one bee on it, as if it had
    // been drawn afresh.
    const QRect before = beeDrawn_;
    if (!beeCanvas_.isNull() && !beeBack_.isNull()) {
        // The painter works in the layout's pixels; the parts of the pictures are in their own.
        const qreal density = beeCanvas_.devicePixelRatio();
        auto own = [density](const QRect& r) {
            return QRectF(r.x() * density, r.y() * density, r.width() * density, r.height() * density);
        };
        QPainter p(&beeCanvas_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (!beeDrawn_.isEmpty()) p.drawImage(QPointF(beeDrawn_.topLeft()), beeBack_, own(beeDrawn_));
        beeDrawn_ = QRect();
        const QImage& pic = beeFrame_ == 1 ? bee1Pic_ : bee2Pic_;
        if (!pic.isNull()) {
            const QRect src = beeInk() & QRect(0, 0, beeWidth_, beeHeight_);
            const QPoint at = QPoint(beeX_, beeY_) + src.topLeft();
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.drawImage(QPointF(at), pic, own(src));
            const QRect canvas(QPoint(0, 0), beeCanvas_.deviceIndependentSize().toSize());
            beeDrawn_ = QRect(at, src.size()) & canvas;
        }
    }
    const QRect changed = before | beeDrawn_;
    if (!changed.isEmpty()) beeArea->update(changed);
    if (++beeFrame_ > 2) beeFrame_ = 1;
}

void ClassroomScene::paintBee(QPainter& p) {
    if (beeCanvas_.isNull()) return;
    p.drawImage(QPointF(0, 0), beeCanvas_, QRectF(QPointF(0, 0), beeArea->size() * beeCanvas_.devicePixelRatio()));
}

void ClassroomScene::turnBookPage() {
    // The area paints the frame at bookFrame_: move on to the next one and let it be drawn with
    // the bee's change, in one pass.
    if (++bookFrame_ > 5) bookFrame_ = 1;
    bookArea->update();
}

void ClassroomScene::paintBook(QPainter& p) {
    const QImage& pic = bookPics_[bookFrame_];
    if (pic.isNull()) return;
    p.drawImage(QPointF(0, 0), pic, QRectF(0, 0, 32 * pic.devicePixelRatio(), 32 * pic.devicePixelRatio()));
}

// --- clock and music --------------------------------------------------------------------------

void ClassroomScene::tickClock() {
    if (!clockShown_) {
        clockHeader->hide();
        return;
    }
    clockHeader->show();
    headerTime->setText(longTimeText(QTime::currentTime()));
    const QDate d = QDate::currentDate();
    headerDate->setText(QStringLiteral("%1年 %2月 %3日").arg(d.year()).arg(d.month()).arg(d.day()));
}

QString ClassroomScene::clockDate() const { return headerDate->text(); }
QString ClassroomScene::clockTime() const { return headerTime->text(); }

void ClassroomScene::playMusic() {
    musicPlaying_ = true;
    // A fresh player every time, so each return to the classroom starts the tune from its
    // beginning: one player stopped and started again falls silent for good after a few rounds
    // on some sound servers.
    dropMusic();
    if (!musicUsable_) return;
    music_ = new QSoundEffect(this);
    music_->setSource(QUrl::fromLocalFile(musicFile_));
    music_->setLoopCount(QSoundEffect::Infinite);
    music_->play();
}

void ClassroomScene::stopMusic() {
    musicPlaying_ = false;
    dropMusic();
}

void ClassroomScene::dropMusic() {
    if (!music_) return;
    music_->stop();
    delete music_;
    music_ = nullptr;
}

// --- the paint area ----------------------------------------------------------------------------

PaintArea::PaintArea(std::function<void(QPainter&)> paint, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)) {}

void PaintArea::paintEvent(QPaintEvent*) {
    if (!paint_) return;
    QPainter p(this);
    paint_(p);
}

void PaintArea::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (onClick_ && rect().contains(e->position().toPoint())) onClick_();
}
