#include "windows/HintUnit.h"

#include "windows/StepAside.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "windows/Cjex1.h"
#include "windows/Fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

TfrmHint* frmHint = nullptr;

TfrmHint::TfrmHint(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHint"));
    setWindowTitle(QStringLiteral("答案提示"));
    setFixedSize(263, 83);
    move(10, 74);
    new StepAsideForModals(this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, 263, 30);
    ToolBar1->setMovable(false);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(designFont(QStringLiteral("新細明體"), 15));
        b->setMinimumWidth(56);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { ToolButton1Click(b); });
        return b;
    };
    ToolButton1 = button("ToolButton1", QStringLiteral("首碼"));
    ToolButton2 = button("ToolButton2", QStringLiteral("尾碼"));
    ToolButton3 = button("ToolButton3", QStringLiteral("首二碼"));
    ToolButton4 = button("ToolButton4", QStringLiteral("全碼"));

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Bevel1"));
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setGeometry(4, 34, 255, 45);
    auto label = [&](const char* name, const QRect& geo, const QFont& font, const QColor& color) {
        auto* l = new QLabel(strip);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geo);
        l->setFont(font);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, color);
        l->setPalette(pal);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    phraseFont_ = designFont(QStringLiteral("新細明體"), 19);
    Label1 = label("Label1", QRect(4, 4, 118, 37), phraseFont_, QColor(0, 0, 128));
    Label2 = label("Label2", QRect(124, 4, 50, 37), designFont(QStringLiteral("Times New Roman"), 16),
                   QColor(0, 128, 0));
    radicalFont_ = designFont(QStringLiteral("新細明體"), 16);
    Label3 = label("Label3", QRect(174, 4, 78, 37), radicalFont_, QColor(128, 0, 128));
}

TfrmHint::~TfrmHint() {
    if (frmHint == this) frmHint = nullptr;
}

void TfrmHint::closeEvent(QCloseEvent* e) {
    // Closing only hides it: the window lives for the whole run and keeps its last hint.
    hide();
    e->ignore();
}

void TfrmHint::ToolButton1Click(QToolButton* sender) {
    QByteArray item;
    if (cjmain) item = cjmain->currentList().item(cjmain->quesNo);
    const QByteArray code = rightCodeOf(item);
    QString phrase;
    QByteArray shown;
    if (sender == ToolButton1) {
        phrase = QStringLiteral("的首碼是");
        shown = code.left(1);
    } else if (sender == ToolButton2) {
        phrase = QStringLiteral("的尾碼是");
        shown = code.right(1);
    } else if (sender == ToolButton3) {
        phrase = QStringLiteral("的首二碼是");
        shown = code.left(2);
    } else {
        phrase = QStringLiteral("的倉頡碼是");
        shown = code;
    }
    Label1->setText(big5::decode(item.left(2)) + phrase);
    Label2->setText(QString::fromLatin1(shown));
    Label3->setText(QStringLiteral("(") + big5::decode(engtocj(shown)) + QStringLiteral(")"));
    placeLabels();
}

void TfrmHint::placeLabels() {
    // Each part keeps its own place when the texts allow. A long code would push the radicals out
    // of the window: the parts then close up, and the radicals and the phrase take smaller faces,
    // a pixel at a time in turn, until the row fits.
    Label1->setFont(phraseFont_);
    Label3->setFont(radicalFont_);
    const int right = Label3->parentWidget()->contentsRect().right() - 1;
    auto need = [](const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 1; };
    const int x2 = qMax(124, 4 + qMax(118, need(Label1)) + 2);
    const int x3 = qMax(174, x2 + qMax(50, need(Label2)) + 2);
    if (x3 + need(Label3) - 1 <= right) {
        Label1->setGeometry(4, 4, x2 - 6, 37);
        Label2->setGeometry(x2, 4, x3 - 2 - x2, 37);
        Label3->setGeometry(x3, 4, right - x3 + 1, 37);
        return;
    }
    const int smallest = 11;
    bool radicals = true;
    while (4 + need(Label1) + 2 + need(Label2) + 2 + need(Label3) - 1 > right) {
        if (Label1->font().pixelSize() <= smallest && Label3->font().pixelSize() <= smallest) break;
        QLabel* l = radicals ? Label3 : Label1;
        radicals = !radicals;
        QFont f = l->font();
        if (f.pixelSize() <= smallest) continue;
        f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
    }
    int x = 4;
    for (QLabel* l : {Label1, Label2}) {
        l->setGeometry(x, 4, need(l), 37);
        x += need(l) + 2;
    }
    Label3->setGeometry(x, 4, right - x + 1, 37);
}
