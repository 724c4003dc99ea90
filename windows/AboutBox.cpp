#include "windows/AboutBox.h"

#include "core/Version.h"
#include "windows/DesignPalette.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
QFrame* yellowPanel(QWidget* parent, const char* name, QFrame::Shadow shadow) {
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameStyle(QFrame::Panel | shadow);
    p->setLineWidth(1);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    p->setPalette(pal);
    return p;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, const QFont& font,
              const char* color) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    l->move(x, y);
    l->adjustSize();
    return l;
}
}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    pinDesignPalette(this);
    setWindowTitle(QStringLiteral("關於星橋字塾"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(303, 272);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));  // teal
    setPalette(pal);
    setFont(designFont(QStringLiteral("System"), 13));

    titlePanel = yellowPanel(this, "titlePanel", QFrame::Raised);
    titlePanel->setGeometry(0, 0, 303, 83);
    QStringList missingTitle;
    titlePicture = new QLabel(titlePanel);
    titlePicture->setObjectName(QStringLiteral("titlePicture"));
    titlePicture->setGeometry(37, 7, 220, 50);
    titlePicture->setAttribute(Qt::WA_TranslucentBackground);
    // The title picture is drawn with a transparent ground; without it the panel stays plain.
    titlePicture->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png"), &missingTitle));
    edition = label(titlePanel, "edition", QStringLiteral("特別版"), 112, 59,
                   designFont(QStringLiteral("Times New Roman"), 19, true), "navy");
    // The version follows the edition on its line.
    label(titlePanel, "version", appVersion(), edition->geometry().right() + 8, 64,
          designFont(QStringLiteral("Times New Roman"), 14), "navy");

    creditsPanel = yellowPanel(this, "creditsPanel", QFrame::Sunken);
    creditsPanel->setGeometry(0, 83, 303, 189);
    const QFont heading = designFont(QStringLiteral("新細明體"), 16, true);
    const QFont line = designFont(QStringLiteral("新細明體"), 16);
    creditsHeading = label(creditsPanel, "creditsHeading", QStringLiteral("製作"), 32, 40, heading, "maroon");
    courseCredit = label(creditsPanel, "courseCredit", QStringLiteral("課程設計：星橋教學組"), 38, 67, line, "black");
    artCredit = label(creditsPanel, "artCredit", QStringLiteral("程式與美術：雲杉工作室"), 38, 90, line, "black");
    const QFont maker = designFont(QStringLiteral("新細明體"), 21);
    makerName = label(creditsPanel, "makerName", QStringLiteral("雲杉軟體"), 27, 129, maker, "navy");
    seriesName = label(creditsPanel, "seriesName", QStringLiteral("倉頡學習系列"), 27, 152, maker, "navy");

    bookBorder = new QFrame(creditsPanel);
    bookBorder->setObjectName(QStringLiteral("bookBorder"));
    bookBorder->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bookBorder->setGeometry(232, 40, 33, 33);
    bookArea = new QWidget(creditsPanel);
    bookArea->setObjectName(QStringLiteral("bookArea"));
    bookArea->setGeometry(232, 40, 32, 32);
    bookArea->installEventFilter(this);

    okButton = new QPushButton(QStringLiteral("確定"), creditsPanel);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(199, 139, 75, 30);
    okButton->setFont(designFont(QStringLiteral("System"), 13));
    okButton->setStyleSheet(QStringLiteral("color: navy;"));
    pinDesignPalette(okButton);  // a style sheet would take the rest from the desktop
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
        frames_[n] = loadImage(QStringLiteral("Resource/Image/book0%1.Bmp").arg(n), &missing);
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
    if (!f.isNull()) p.drawImage(QPoint(0, 0), f, QRect(0, 0, 32, 32));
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
