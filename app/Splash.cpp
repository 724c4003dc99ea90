// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Splash.h"

#include "windows/Fonts.h"
#include "windows/Pictures.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>

// Stacks a frame, a full-size picture and a title picture into one fixed card, each owned by its
// parent, so deleting the splash frees them all. The constructor only builds and places the card;
// nothing appears until showNow() is called, which paints it without waiting for an event loop.
Splash::Splash(QWidget* parent)
    // Not kept on top: a box that start-up opens must be readable over it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("splashscreen"));
    setWindowTitle(QStringLiteral("splashscreen"));
    setFixedSize(260, 160);
    setCursor(Qt::WaitCursor);

    cardFrame = new QFrame(this);
    cardFrame->setObjectName(QStringLiteral("cardFrame"));
    cardFrame->setGeometry(0, 0, 260, 160);
    cardFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    cardFrame->setLineWidth(1);
    cardFrame->setCursor(Qt::WaitCursor);

    cardPicture = new QLabel(cardFrame);
    cardPicture->setObjectName(QStringLiteral("cardPicture"));
    cardPicture->setGeometry(0, 0, 260, 160);
    const QPixmap card = loadPixmap(QStringLiteral("Resource/Image/Splash.bmp"));
    if (!card.isNull()) {
        cardPicture->setPixmap(card);
    } else {
        // Without the card the notice is still readable.
        cardPicture->setStyleSheet(QStringLiteral("background:#1f4e9c;color:white;"));
        // Bottom alignment keeps the text clear of the title, which covers y 8 to 57.
        cardPicture->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        cardPicture->setFont(Faces::ming(15));
        cardPicture->setText(QStringLiteral("課室準備中，請稍候…\nLoading, please wait...\n"));
    }

    // Made after cardPicture under the same parent, so it stacks above it.
    titlePicture = new QLabel(cardFrame);
    titlePicture->setObjectName(QStringLiteral("titlePicture"));
    titlePicture->setGeometry(24, 8, 220, 50);
    titlePicture->setAttribute(Qt::WA_TranslucentBackground);
    titlePicture->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png")));

    // rect().center() is (129, 79), so an available area of 1920 x 1040 at the origin, centre
    // (959, 519), puts the corner at (830, 440). With no screen the position is left alone.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void Splash::showNow() {
    show();
    raise();
    // show() alone would leave the painting to a later event.
    repaint();
    QApplication::processEvents();
}
