#include "windows/HintUnit.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "windows/Cjex1.h"
#include "windows/Fonts.h"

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
    Label1 = label("Label1", QRect(4, 4, 118, 37), designFont(QStringLiteral("新細明體"), 19), QColor(0, 0, 128));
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
    // Each part keeps its own place unless the part before it needs the room, so a long code
    // pushes the radicals right; when five radicals would then run out of the window, they get
    // a smaller face instead of being cut off.
    const int homes[3] = {4, 124, 174};
    const int widths[3] = {118, 50, 78};
    QLabel* labels[3] = {Label1, Label2, Label3};
    const int right = Label3->parentWidget()->contentsRect().right() - 1;
    auto need = [](const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 1; };
    Label3->setFont(radicalFont_);
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        x = qMax(homes[i], x);
        if (i == 2) {
            QFont f = radicalFont_;
            while (x + need(Label3) - 1 > right && f.pixelSize() > 9) {
                f.setPixelSize(f.pixelSize() - 1);
                Label3->setFont(f);
            }
        }
        const int w = i == 2 ? right - x + 1 : qMax(widths[i], need(labels[i]));
        labels[i]->setGeometry(x, 4, w, 37);
        x += w + 2;
    }
}
