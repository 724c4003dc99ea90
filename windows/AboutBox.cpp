// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/AboutBox.h"

#include "core/Version.h"
#include "windows/Colours.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/WindowParts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setUpWindow(this, {.name = "aboutBox",
                       .title = QStringLiteral("關於星橋字塾"),
                       .frame = WindowFrame::fixedDialog,
                       .fixedSize = QSize(303, 272),
                       .deleteOnClose = true,
                       .ground = Colours::teal});
    setFont(Faces::system(13));

    titlePanel = makePanel(this, "titlePanel", QRect(0, 0, 303, 83), QFrame::Raised, Colours::yellow);
    QStringList missingTitle;
    titlePicture = new QLabel(titlePanel);
    titlePicture->setObjectName(QStringLiteral("titlePicture"));
    titlePicture->setGeometry(37, 7, 220, 50);
    titlePicture->setAttribute(Qt::WA_TranslucentBackground);
    // The title picture is drawn with a transparent ground; without it the panel stays plain.
    titlePicture->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png"), &missingTitle));
    edition = makeLabel(titlePanel, "edition", QStringLiteral("特別版"), QRect(112, 59, 0, 0), Faces::latin(19, true), Colours::navy);
    // The version follows the edition on its line.
    makeLabel(titlePanel, "version", appVersion(), QRect(edition->geometry().right() + 8, 64, 0, 0), Faces::latin(14), Colours::navy);

    creditsPanel = makePanel(this, "creditsPanel", QRect(0, 83, 303, 189), QFrame::Sunken, Colours::yellow);
    const QFont heading = Faces::ming(16, true);
    const QFont line = Faces::ming(16);
    creditsHeading = makeLabel(creditsPanel, "creditsHeading", QStringLiteral("製作"), QRect(32, 40, 0, 0), heading, Colours::maroon);
    courseCredit = makeLabel(creditsPanel, "courseCredit", QStringLiteral("課程設計：星橋教學組"), QRect(38, 67, 0, 0), line, Qt::black);
    artCredit = makeLabel(creditsPanel, "artCredit", QStringLiteral("程式與美術：雲杉工作室"), QRect(38, 90, 0, 0), line, Qt::black);
    const QFont maker = Faces::ming(21);
    makerName = makeLabel(creditsPanel, "makerName", QStringLiteral("雲杉軟體"), QRect(27, 129, 0, 0), maker, Colours::navy);
    seriesName = makeLabel(creditsPanel, "seriesName", QStringLiteral("倉頡學習系列"), QRect(27, 152, 0, 0), maker, Colours::navy);

    bookBorder = new QFrame(creditsPanel);
    bookBorder->setObjectName(QStringLiteral("bookBorder"));
    bookBorder->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bookBorder->setGeometry(232, 40, 33, 33);
    bookArea = new QWidget(creditsPanel);
    bookArea->setObjectName(QStringLiteral("bookArea"));
    bookArea->setGeometry(232, 40, 32, 32);
    bookArea->installEventFilter(this);

    okButton = makeOkButton(creditsPanel, QRect(199, 139, 75, 30));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &AboutBox::closeWindow);

    bookTimer = new QTimer(this);
    bookTimer->setObjectName(QStringLiteral("bookTimer"));
    bookTimer->setInterval(200);
    connect(bookTimer, &QTimer::timeout, this, &AboutBox::turnBookPage);

    loadFrames();
    bookTimer->start();
}

AboutBox::~AboutBox() = default;

void AboutBox::loadFrames() {
    QStringList missing;
    for (int n = 1; n <= 5; ++n)
        frames_[n] = loadSharpImage(QStringLiteral("Resource/Image/book0%1.Bmp").arg(n), &missing);
    // The frames are drawn on the classroom's grey answer panel; here the book sits on the yellow
    // panel, so that grey is taken out rather than shown as a square around the book.
    for (QImage& f : frames_) {
        if (f.isNull()) continue;
        f = f.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (f.pixelColor(x, y) == kBookBackdrop) f.setPixelColor(x, y, Qt::transparent);
    }
    frameNo_ = 1;
    // One box names every frame that could not be read; the window opens all the same and the
    // paint box stays empty while such a frame is due.
    reportMissing(this, missing);
}

void AboutBox::turnBookPage() {
    // The tick draws the frame it is due straight away; later redraws show the one after.
    fromTick_ = true;
    bookArea->repaint();
    fromTick_ = false;
    shown_ = frameNo_;
    frameNo_ = frameNo_ + 1;
    if (frameNo_ > 5) frameNo_ = 1;
}

// Runs inside the paint box's paint event. A redraw (uncovering, a grab) shows the frame that
// the next tick will draw, without moving on; a tick's own paint shows the frame it is due.
void AboutBox::paintBook() {
    QPainter p(bookArea);
    p.fillRect(bookArea->rect(), creditsPanel->palette().color(QPalette::Window));
    const QImage& f = frames_[frameNo_];
    // A frame that could not be read leaves the box empty for its turn.
    if (!f.isNull()) p.drawImage(QPointF(0, 0), f, QRectF(0, 0, 32 * f.devicePixelRatio(), 32 * f.devicePixelRatio()));
    if (!fromTick_) shown_ = frameNo_;
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bookArea && event->type() == QEvent::Paint) {
        paintBook();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::closeWindow() { close(); }

void AboutBox::closeEvent(QCloseEvent* event) {
    bookTimer->stop();
    for (QImage& f : frames_) f = QImage();
    QDialog::closeEvent(event);
}
