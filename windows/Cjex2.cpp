#include "windows/Cjex2.h"

#include "windows/Fonts.h"
#include "windows/Pictures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

TAboutBox* AboutBox = nullptr;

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

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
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

    Panel2 = yellowPanel(this, "Panel2", QFrame::Raised);
    Panel2->setGeometry(0, 0, 303, 83);
    QStringList missingTitle;
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(37, 7, 220, 50);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    // The title picture is drawn with a transparent ground; without it the panel stays plain.
    Image1->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png"), &missingTitle));
    Label5 = label(Panel2, "Label5", QStringLiteral("特別版"), 112, 59,
                   designFont(QStringLiteral("Times New Roman"), 19, true), "navy");

    Panel1 = yellowPanel(this, "Panel1", QFrame::Sunken);
    Panel1->setGeometry(0, 83, 303, 189);
    const QFont heading = designFont(QStringLiteral("新細明體"), 16, true);
    const QFont line = designFont(QStringLiteral("新細明體"), 16);
    Label2 = label(Panel1, "Label2", QStringLiteral("製作"), 32, 40, heading, "maroon");
    Label6 = label(Panel1, "Label6", QStringLiteral("課程設計：星橋教學組"), 38, 67, line, "black");
    Label3 = label(Panel1, "Label3", QStringLiteral("程式與美術：雲杉工作室"), 38, 90, line, "black");
    const QFont maker = designFont(QStringLiteral("新細明體"), 21);
    Label1 = label(Panel1, "Label1", QStringLiteral("雲杉軟體"), 27, 129, maker, "navy");
    Label4 = label(Panel1, "Label4", QStringLiteral("倉頡學習系列"), 27, 152, maker, "navy");

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(232, 40, 33, 33);
    PaintBox1 = new QWidget(Panel1);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(232, 40, 32, 32);
    PaintBox1->installEventFilter(this);

    OKbutton = new QPushButton(QStringLiteral("確定"), Panel1);
    OKbutton->setObjectName(QStringLiteral("OKbutton"));
    OKbutton->setGeometry(199, 139, 75, 30);
    OKbutton->setFont(designFont(QStringLiteral("System"), 13));
    OKbutton->setStyleSheet(QStringLiteral("color: navy;"));
    OKbutton->setDefault(true);
    connect(OKbutton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);

    FormCreate();
    Timer1->start();
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::FormCreate() {
    QStringList missing;
    for (int n = 1; n <= 5; ++n)
        frames[n] = loadImage(QStringLiteral("Resource/Image/book0%1.Bmp").arg(n), &missing);
    // The frames are drawn on the classroom's grey answer panel; here the book sits on the yellow
    // panel, so that grey is taken out rather than shown as a square around the book.
    for (QImage& f : frames) {
        if (f.isNull()) continue;
        f = f.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (f.pixelColor(x, y) == kBookBackdrop) f.setPixelColor(x, y, Qt::transparent);
    }
    frameNo = 1;
    // One box names every frame that could not be read; the window opens all the same and the
    // paint box stays empty while such a frame is due.
    reportMissing(this, missing);
}

void TAboutBox::Timer1Timer() {
    // The tick draws the frame it is due straight away; later redraws show the one after.
    fromTick = true;
    PaintBox1->repaint();
    fromTick = false;
    shown = frameNo;
    frameNo = frameNo + 1;
    if (frameNo > 5) frameNo = 1;
}

// Runs inside the paint box's paint event. A redraw (uncovering, a grab) shows the frame that
// the next tick will draw, without moving on; a tick's own paint shows the frame it is due.
void TAboutBox::PaintBox1Paint() {
    QPainter p(PaintBox1);
    p.fillRect(PaintBox1->rect(), Panel1->palette().color(QPalette::Window));
    const QImage& f = frames[frameNo];
    // A frame that could not be read leaves the box empty for its turn.
    if (!f.isNull()) p.drawImage(QPoint(0, 0), f, QRect(0, 0, 32, 32));
    if (!fromTick) shown = frameNo;
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        PaintBox1Paint();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::OKButtonClick() { close(); }

void TAboutBox::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    for (QImage& f : frames) f = QImage();
    QDialog::closeEvent(event);
}
