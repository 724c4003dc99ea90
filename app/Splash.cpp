#include "app/Splash.h"

#include "windows/Fonts.h"
#include "windows/Pictures.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>

Tsplashscreen::Tsplashscreen(QWidget* parent)
    // Not kept on top: a box that start-up opens must be readable over it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("splashscreen"));
    setWindowTitle(QStringLiteral("splashscreen"));
    setFixedSize(260, 160);
    setCursor(Qt::WaitCursor);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 260, 160);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setCursor(Qt::WaitCursor);

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, 260, 160);
    const QPixmap card = loadPixmap(QStringLiteral("Resource/Image/Splash.bmp"));
    if (!card.isNull()) {
        Image2->setPixmap(card);
    } else {
        // Without the card the notice is still readable.
        Image2->setStyleSheet(QStringLiteral("background:#1f4e9c;color:white;"));
        Image2->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        Image2->setFont(designFont(QStringLiteral("新細明體"), 15));
        Image2->setText(QStringLiteral("課室準備中，請稍候…\nLoading, please wait...\n"));
    }

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 8, 220, 50);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png")));

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void Tsplashscreen::showNow() {
    show();
    raise();
    repaint();
    QApplication::processEvents();
}
