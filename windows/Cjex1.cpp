#include "windows/Cjex1.h"

#include "core/AppDir.h"
#include "core/Article.h"
#include "core/Big5.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "core/TimeRules.h"
#include "data/Lists.h"
#include "data/Messages.h"
#include "windows/AuxUnit.h"
#include "windows/Cjauxex.h"
#include "windows/Cjesy.h"
#include "windows/Cjex2.h"
#include "windows/Cjex4.h"
#include "windows/Cjex5.h"
#include "windows/Cjex7.h"
#include "windows/Cjextxt.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/HintUnit.h"
#include "windows/LatinBox.h"
#include "windows/OnDemand.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QTextLayout>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <utility>

Tcjmain* cjmain = nullptr;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kAqua(0, 255, 255);

QString msg(int n) { return big5::decode(shownLine(n)); }

void setTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geo) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (geo.width() > 0)
        l->setGeometry(geo);
    else {
        l->move(geo.topLeft());
        l->adjustSize();
    }
    return l;
}

QFrame* makeBevel(QWidget* parent, const char* name, int x) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, 5, 2, 26);
    return f;
}

// The selectors drop down as scrolled lists of their own number of rows; some desktop styles
// would open a menu as tall as all the entries instead.
class ListDropStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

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

int StaticText::lineStep() const {
    const int px = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
    return px - 1;
}

int StaticText::layoutLines(QTextLayout& layout) const {
    // Lines set as tightly as the face allows, so two lines fit the 29-pixel box of a message.
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    const int step = lineStep();
    layout.beginLayout();
    int count = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width() - 2);
        const int baseline = (step - 1) + count * step;
        line.setPosition(QPointF(1, baseline - line.ascent()));
        ++count;
    }
    layout.endLayout();
    return count;
}

int StaticText::lineCount() const {
    QTextLayout layout(text(), font());
    return layoutLines(layout);
}

void StaticText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    QTextLayout layout(text(), font());
    const int count = layoutLines(layout);
    // A single line sits in the middle of the box.
    const qreal offset = count == 1 ? (height() - lineStep()) / 2.0 : 0;
    layout.draw(&p, QPointF(0, offset));
}

void PaintArea::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter p(this);
    onPaint(p);
}

void PaintArea::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (onClick && rect().contains(e->position().toPoint())) onClick();
}

// ---------------------------------------------------------------------------------------------

Tcjmain::Tcjmain(QWidget* parent) : QMainWindow(parent) {
    cjmain = this;
    setObjectName(QStringLiteral("cjmain"));
    setWindowTitle(QStringLiteral("雲杉軟體 - 星橋字塾"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(designFont(QStringLiteral("System"), 13));
    {
        QStringList none;
        const QPixmap icon = loadPixmap(QStringLiteral("Resource/Image/AppIcon.png"), &none);
        if (!icon.isNull()) setWindowIcon(icon);
    }
    buildMenus();
    buildWindow();
    setFixedSize(632, 434 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

Tcjmain::~Tcjmain() {
    if (cjmain == this) cjmain = nullptr;
}

QToolButton* Tcjmain::toolButton(const char* name, const QString& caption, int image) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(caption);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(65, 57);
    b->setIconSize(QSize(52, 42));
    b->setFocusPolicy(Qt::NoFocus);
    const QString n = QStringLiteral("%1").arg(image, 2, 10, QLatin1Char('0'));
    QIcon icon;
    const QPixmap grey = loadPixmap(QStringLiteral("Resource/Image/ToolGrey%1.png").arg(n), &missingPictures);
    const QPixmap hot = loadPixmap(QStringLiteral("Resource/Image/ToolHot%1.png").arg(n), &missingPictures);
    if (!grey.isNull()) icon.addPixmap(grey, QIcon::Normal);
    if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
    b->setIcon(icon);
    ToolBar1->addWidget(b);
    return b;
}

void Tcjmain::buildMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [&](const char* name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const QString& text, void (Tcjmain::*handler)(),
                    bool checkable = false, bool checked = false) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (checkable) {
            a->setCheckable(true);
            a->setChecked(checked);
            // The handlers toggle the mark themselves, as the menu commands of the classroom do.
            connect(a, &QAction::triggered, this, [this, a, handler] {
                a->setChecked(!a->isChecked());
                (this->*handler)();
            });
        } else {
            connect(a, &QAction::triggered, this, handler);
        }
        return a;
    };
    N1 = menu("N1", QStringLiteral("檔案[&F]"));
    N2 = item(N1, "N2", QStringLiteral("結束[&C]"), &Tcjmain::closebtnClick);
    N3 = menu("N3", QStringLiteral("環境選項[&O]"));
    N4 = item(N3, "N4", QStringLiteral("音效[&S]"), &Tcjmain::N4Click, true, true);
    J1 = item(N3, "J1", QStringLiteral("顯示英文輸入鍵[&E]"), &Tcjmain::J1Click, true, true);
    er1 = item(N3, "er1", QStringLiteral("顯示倉頡字根[&C]"), &Tcjmain::er1Click, true, true);
    b1 = item(N3, "b1", QStringLiteral("顯示日期及時間[&N]"), &Tcjmain::b1Click, true, true);
    mwE1 = menu("mwE1", QStringLiteral("練習選項[&E]"));
    wT1 = item(mwE1, "wT1", QStringLiteral("設定時限[&T]"), &Tcjmain::timebtnClick);
    DG1 = item(mwE1, "DG1", QStringLiteral("放棄此題[&G]"), &Tcjmain::givebtnClick);
    ZR1 = item(mwE1, "ZR1", QStringLiteral("看成績表[&L]"), &Tcjmain::rptbtnClick);
    HXD1 = item(mwE1, "HXD1", QStringLiteral("隨機出題[&R]"), &Tcjmain::HXD1Click, true, false);
    ffg1 = menu("ffg1", QStringLiteral("錯字重溫[&W]"));
    lm1 = item(ffg1, "lm1", QStringLiteral("開始練習[&S]"), &Tcjmain::btnredoClick);
    rO1 = item(ffg1, "rO1", QStringLiteral("檢視錯字記錄[&V]"), &Tcjmain::rO1Click);
    MrO1 = item(ffg1, "MrO1", QStringLiteral("清除錯字記錄[&C]"), &Tcjmain::MrO1Click);
    uT1 = menu("uT1", QStringLiteral("工具[&T]"));
    UC1 = item(uT1, "UC1", QStringLiteral("課室手冊[&C]"), &Tcjmain::rulebtnClick);
    ON1 = item(uT1, "ON1", QStringLiteral("倉頡筆記[&N]"), &Tcjmain::notebtnClick);
    Xy1 = item(uT1, "Xy1", QStringLiteral("取碼流程[&F]"), &Tcjmain::flowbtnClick);
    N5 = item(uT1, "N5", QStringLiteral("答案提示[&H]"), &Tcjmain::HintbtnClick);
    UrA1 = item(uT1, "UrA1", QStringLiteral("輔助字形[&A]"), &Tcjmain::auxbtnClick);
    U1 = menu("U1", QStringLiteral("輔助說明[&H]"));
    MUDD1 = item(U1, "MUDD1", QStringLiteral("內容[&C]"), &Tcjmain::MUDD1Click);
    e1 = item(U1, "e1", QStringLiteral("關於星橋字塾[&A]"), &Tcjmain::e1Click);
}

void Tcjmain::buildWindow() {
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(632, 434);
    setCentralWidget(client);

    // Classroom picture first, so the bars and panels lie over its edges.
    Image1 = makeLabel(client, "Image1", QString(), QRect(0, 96, 638, 305));
    Image1->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Classroom.bmp"), &missingPictures));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgOpen = makeLabel(client, "imgOpen", QString(), QRect(0, 96, 300, 257));
    imgOpen->setPixmap(loadPixmap(QStringLiteral("Resource/Image/LadyOpen.bmp"), &missingPictures));
    imgOpen->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    PaintBox1 = new PaintArea(client);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(340, 96, 257, 305);
    PaintBox1->onPaint = [this](QPainter& p) { PaintBox1Paint(p); };

    Label1 = makeLabel(client, "Label1", QString(), QRect(125, 207, 97, 96));
    Label1->setFont(designFont(QStringLiteral("標楷體"), 96, true));
    setTextColor(Label1, kNavy);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto staticText = [&](const char* name, int y) {
        QLabel* l = new StaticText(client);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(272, y, 153, 29);
        l->setFont(designFont(QStringLiteral("新細明體"), 15));
        setBackground(l, Qt::white);
        setTextColor(l, kNavy);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    Label2 = staticText("Label2", 304);
    Label3 = staticText("Label3", 333);

    // Answer panel.
    Panel2 = new QFrame(client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 337, 206, 64);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(2);
    // The colour the turning book's pictures are drawn on, so the book shows no square of its own.
    setBackground(Panel2, kBookBackdrop);
    Label4 = makeLabel(Panel2, "Label4", QStringLiteral("倉頡字根"), QRect(6, 11, 0, 0));
    setTextColor(Label4, Qt::red);
    cjanslb = makeLabel(Panel2, "cjanslb", QString(), QRect(77, 6, 124, 22));
    cjanslb->setFont(designFont(QStringLiteral("新細明體"), 16));
    Label6 = makeLabel(Panel2, "Label6", QStringLiteral("英文按鍵"), QRect(6, 35, 0, 0));
    setTextColor(Label6, kNavy);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(76, 30, 84, 24);
    Edit1->setMaxLength(6);
    Edit1->setCursor(Qt::PointingHandCursor);
    // The box expects key letters: a Chinese input method left on must not compose into it.
    keepInputMethodsOff(Edit1);
    Edit1->setContextMenuPolicy(Qt::NoContextMenu);
    Edit1->installEventFilter(this);
    // Pasted text is shown in upper case too, like every letter typed.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int pos = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(pos);
    });
    PaintBox12 = new PaintArea(Panel2);
    PaintBox12->setObjectName(QStringLiteral("PaintBox12"));
    PaintBox12->setGeometry(165, 22, 32, 32);
    PaintBox12->setCursor(Qt::PointingHandCursor);
    PaintBox12->setToolTip(QStringLiteral("倉頡筆記"));
    PaintBox12->onPaint = [this](QPainter& p) { PaintBox12Paint(p); };
    PaintBox12->onClick = [this] { notebtnClick(); };

    // Countdown panel.
    timepanel = new QFrame(client);
    timepanel->setObjectName(QStringLiteral("timepanel"));
    timepanel->setGeometry(468, 374, 158, 21);
    timepanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(timepanel, palette().color(QPalette::Button));
    Label9 = makeLabel(timepanel, "Label9", QStringLiteral("剩餘時間："), QRect(6, 3, 70, 16));
    Label10 = makeLabel(timepanel, "Label10", QString(), QRect(78, 3, 76, 16));
    setTextColor(Label10, kNavy);
    Label10->hide();
    timepanel->hide();

    // Exercise bar.
    expanel = new QFrame(client);
    expanel->setObjectName(QStringLiteral("expanel"));
    expanel->setGeometry(0, 0, 632, 37);
    expanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    expanel->setLineWidth(1);
    setBackground(expanel, palette().color(QPalette::Button));
    Button3D1 = new QPushButton(QStringLiteral("輔助字形練習"), expanel);
    Button3D1->setObjectName(QStringLiteral("Button3D1"));
    Button3D1->setGeometry(7, 3, 86, 29);
    connect(Button3D1, &QPushButton::clicked, this, &Tcjmain::Button3D1Click);
    // Two lines of two, broken by hand: 礎 reaches a pixel past its cell, so wrapping would
    // leave it alone on a line.
    Label5 = makeLabel(expanel, "Label5", QStringLiteral("基礎\n取碼"), QRect(101, 2, 32, 32));
    Label5->setFont(designFont(QStringLiteral("新細明體"), 16));
    // One style for both selectors (each style is a whole copy of the desktop's); made after the
    // window's other children, so it outlives the selectors when the window goes.
    auto* dropStyle = new ListDropStyle(QApplication::style()->name());
    dropStyle->setParent(this);
    auto selector = [&](const char* name, const QRect& geo, int rows, int which) {
        auto* c = new QComboBox(expanel);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(geo);
        c->setFont(designFont(QStringLiteral("Times New Roman"), 15));
        c->setMaxVisibleItems(rows);
        c->setStyle(dropStyle);
        c->setFocusPolicy(Qt::ClickFocus);
        c->installEventFilter(this);  // no change of exercise by the mouse wheel
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, kAqua);
        pal.setColor(QPalette::Button, kAqua);
        c->setPalette(pal);
        for (const auto& e : catalogue())
            if (e.selector == which) c->addItem(QString::fromUtf8(e.name));
        // The dropped list scrolls with a bar and is wide enough for the longest name.
        QAbstractItemView* list = c->view();
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        int widest = 0;
        for (int i = 0; i < c->count(); ++i)
            widest = qMax(widest, list->fontMetrics().horizontalAdvance(c->itemText(i)));
        list->setMinimumWidth(widest + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        connect(c, &QComboBox::activated, this, [this, c] {
            if (ComboBox1Click(c)) ComboBox1Change(c);
        });
        return c;
    };
    ComboBox2 = selector("ComboBox2", QRect(136, 7, 139, 24), 7, 2);
    Label7 = makeLabel(expanel, "Label7", QStringLiteral("取碼進階"), QRect(280, 2, 32, 32));
    Label7->setFont(designFont(QStringLiteral("新細明體"), 16));
    Label7->setWordWrap(true);
    ComboBox1 = selector("ComboBox1", QRect(314, 7, 180, 24), 8, 1);
    btnredo = new QPushButton(QStringLiteral("錯字重溫"), expanel);
    btnredo->setObjectName(QStringLiteral("btnredo"));
    btnredo->setGeometry(496, 5, 69, 27);
    // A click leaves the keyboard focus where it was (the answer box), so the learner types on
    // and a Space meant as "grade" does not start the review again.
    btnredo->setFocusPolicy(Qt::TabFocus);
    connect(btnredo, &QPushButton::clicked, this, &Tcjmain::btnredoClick);
    Button3D2 = new QPushButton(QStringLiteral("文章練習"), expanel);
    Button3D2->setObjectName(QStringLiteral("Button3D2"));
    Button3D2->setGeometry(565, 5, 67, 26);
    connect(Button3D2, &QPushButton::clicked, this, &Tcjmain::Button3D2Click);
    Bevel1 = makeBevel(expanel, "Bevel1", 98);
    Bevel2 = makeBevel(expanel, "Bevel2", 277);
    Bevel3 = makeBevel(expanel, "Bevel3", 496);

    // Tool band.
    CoolBar1 = new QFrame(client);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setGeometry(0, 37, 632, 66);
    {
        const QPixmap band = loadPixmap(QStringLiteral("Resource/Image/Band.bmp"), &missingPictures);
        QPalette pal = CoolBar1->palette();
        if (!band.isNull())
            pal.setBrush(QPalette::Window, QBrush(band));
        else
            pal.setColor(QPalette::Window, palette().color(QPalette::Button));
        CoolBar1->setPalette(pal);
        CoolBar1->setAutoFillBackground(true);
    }
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(8, 4, 615, 60);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(52, 42));
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; spacing: 0px; }"));
    auto separator = [&](const char* name) {
        auto* s = new QWidget(ToolBar1);
        s->setObjectName(QLatin1String(name));
        s->setFixedSize(15, 57);
        ToolBar1->addWidget(s);
    };
    rulebtn = toolButton("rulebtn", QStringLiteral("課室手冊"), 0);
    separator("ToolButton1");
    notebtn = toolButton("notebtn", QStringLiteral("倉頡筆記"), 1);
    flowbtn = toolButton("flowbtn", QStringLiteral("取碼流程"), 2);
    timebtn = toolButton("timebtn", QStringLiteral("設定時限"), 4);
    Hintbtn = toolButton("Hintbtn", QStringLiteral("答案提示"), 5);
    auxbtn = toolButton("auxbtn", QStringLiteral("輔助字形"), 6);
    givebtn = toolButton("givebtn", QStringLiteral("放棄此題"), 7);
    ToolButton11 = toolButton("ToolButton11", QStringLiteral("成績表"), 8);
    separator("ToolButton12");
    closebtn = toolButton("closebtn", QStringLiteral("離開課室"), 9);
    connect(rulebtn, &QToolButton::clicked, this, &Tcjmain::rulebtnClick);
    connect(notebtn, &QToolButton::clicked, this, &Tcjmain::notebtnClick);
    connect(flowbtn, &QToolButton::clicked, this, &Tcjmain::flowbtnClick);
    connect(timebtn, &QToolButton::clicked, this, &Tcjmain::timebtnClick);
    connect(Hintbtn, &QToolButton::clicked, this, &Tcjmain::HintbtnClick);
    connect(auxbtn, &QToolButton::clicked, this, &Tcjmain::auxbtnClick);
    connect(givebtn, &QToolButton::clicked, this, &Tcjmain::givebtnClick);
    connect(ToolButton11, &QToolButton::clicked, this, &Tcjmain::rptbtnClick);
    connect(closebtn, &QToolButton::clicked, this, &Tcjmain::closebtnClick);

    // Status bar.
    basebar = new QFrame(client);
    basebar->setObjectName(QStringLiteral("basebar"));
    basebar->setGeometry(0, 399, 632, 35);
    basebar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    basebar->setLineWidth(1);
    setBackground(basebar, QColor(0, 128, 0));
    Image3 = makeLabel(basebar, "Image3", QString(), QRect(4, 4, 130, 26));
    Image3->setScaledContents(true);
    Image3->setAttribute(Qt::WA_TranslucentBackground);
    Image3->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png"), &missingPictures));
    exlb1 = makeLabel(basebar, "exlb1", QString(), QRect(216, 8, 0, 0));
    exlb1->setFont(designFont(QStringLiteral("Times New Roman"), 16));
    setTextColor(exlb1, kNavy);
    exlb2 = makeLabel(basebar, "exlb2", QString(), QRect(359, 9, 0, 0));
    setTextColor(exlb2, Qt::yellow);
    Header1 = new QFrame(basebar);
    Header1->setObjectName(QStringLiteral("Header1"));
    Header1->setGeometry(416, 8, 215, 20);
    setBackground(Header1, palette().color(QPalette::Button));
    auto section = [&](const char* name, int x, int w) {
        QLabel* l = makeLabel(Header1, name, QString(), QRect(x, 0, w, 20));
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setFont(designFont(QStringLiteral("細明體"), 13));
        l->setIndent(4);
        return l;
    };
    headerDate = section("Header1Section0", 0, 116);
    headerTime = section("Header1Section1", 116, 152);

    // Timers.
    auto timer = [&](const char* name, int ms, void (Tcjmain::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    Timer1 = timer("Timer1", 1000, &Tcjmain::Timer1Timer);
    Timer2 = timer("Timer2", 1000, &Tcjmain::Timer2Timer);
    Timer3 = timer("Timer3", 100, &Tcjmain::Timer3Timer);
    Timer4 = timer("Timer4", 200, &Tcjmain::Timer4Timer);
    tmrChangeQues = timer("tmrChangeQues", 1000, &Tcjmain::tmrChangeQuesTimer);
}

// --- creation, show, close ---------------------------------------------------------------------

void Tcjmain::FormCreate() {
    Randomize();
    Label9->hide();
    quesNo = 0;
    missed = false;
    rightCount = giveUpCount = doneCount = doneAtTick = 0;
    headerDate->setText(QStringLiteral("     "));
    headerTime->setText(QStringLiteral("     "));
    setMessages(0, 1);
    timedTest = false;
    Label1->hide();
    imgOpen->hide();
    tmrChangeQues->stop();
    Hintbtn->setEnabled(false);
    givebtn->setEnabled(false);
    Edit1->setEnabled(false);
    cjanslb->clear();
    appDir = ::appDir();
    beeFrame = 1;
    beeX = 0;
    beeY = 0;
    beeUp = false;
    beeDown = true;
    loadPictures();
    musicFile = appDir + QStringLiteral("Resource/Music/CJBG.wav");
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (!N4->isChecked()) return;
        if (s == Qt::ApplicationActive)
            playMusic();
        else
            stopMusic();
    });
    // The application title: boxes are captioned with appTitle(); the task bar shows the caption.
    QCoreApplication::setApplicationName(appTitle());
    HelpWindow::setHelpFile(appDir + QStringLiteral("QUARB16.html"));
    Timer1->start();
    animationsOn_ = true;
    resumeAnimations();
    // Every unreadable picture in one box, and the music if it is missing or damaged too; the
    // classroom works on without them.
    musicUsable_ = checkSound(musicFile, &missingPictures);
    reportMissing(this, missingPictures);
}

void Tcjmain::loadPictures() {
    auto rgb = [this](const QString& file) {
        QImage img = loadImage(QStringLiteral("Resource/Image/") + file, &missingPictures);
        return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
    };
    bee1Pic = rgb(QStringLiteral("Bee1.Bmp"));
    bee1Mask = rgb(QStringLiteral("BeeM1.Bmp"));
    bee2Pic = rgb(QStringLiteral("Bee2.Bmp"));
    bee2Mask = rgb(QStringLiteral("BeeM2.Bmp"));
    beeCanvas = rgb(QStringLiteral("BeeBG.Bmp"));
    beeBack = beeCanvas.isNull() ? QImage() : beeCanvas.copy();
    for (int n = 1; n <= 5; ++n) bookPics[n] = rgb(QStringLiteral("book0%1.Bmp").arg(n));
    beeWidth = bee1Pic.width();
    beeHeight = bee1Pic.height();
    beeDrawn = QRect();
    // The canvas covers the whole area: nothing under it needs painting first.
    PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent,
                            QRect(QPoint(0, 0), beeCanvas.size()).contains(QRect(QPoint(0, 0), PaintBox1->size())));
}

void Tcjmain::FormShow() {
    saveDir = QDir::currentPath();
    if (exform) exform->setSaveDir(saveDir);
}

void Tcjmain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    resumeAnimations();
}

void Tcjmain::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    pauseAnimations();
}

void Tcjmain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
    if (isMinimized())
        pauseAnimations();
    else if (wasMinimized)
        resumeAnimations();
}

bool Tcjmain::animationsRunning() const { return Timer3->isActive() || Timer4->isActive(); }

void Tcjmain::resumeAnimations() {
    // Nobody sees a hidden or minimised classroom: its animations would only cost wake-ups.
    if (!animationsOn_ || !isVisible() || isMinimized()) return;
    if (!Timer3->isActive()) Timer3->start();
    if (!Timer4->isActive()) Timer4->start();
}

void Tcjmain::pauseAnimations() {
    Timer3->stop();
    Timer4->stop();
}

void Tcjmain::FormClose() {
    stopMusic();
    animationsOn_ = false;
    pauseAnimations();
    bee1Pic = bee1Mask = bee2Pic = bee2Mask = beeCanvas = beeBack = QImage();
    for (auto& b : bookPics) b = QImage();
    // Closing the classroom ends the program: no other window may keep it alive.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->hide();
}

void Tcjmain::closeEvent(QCloseEvent* e) {
    FormClose();
    QMainWindow::closeEvent(e);
}

void Tcjmain::closebtnClick() {
    if (askOkCancel(this, QStringLiteral("老師再見"), QStringLiteral("下課回家嗎？"))) {
        stopMusic();
        close();
    } else {
        focusAnswer();
    }
}

// --- clock, options, music, help -----------------------------------------------------------

void Tcjmain::Timer1Timer() {
    if (!b1->isChecked()) {
        Header1->hide();
        return;
    }
    Header1->show();
    headerTime->setText(longTimeText(QTime::currentTime()));
    const QDate d = QDate::currentDate();
    headerDate->setText(QStringLiteral("%1年 %2月 %3日").arg(d.year()).arg(d.month()).arg(d.day()));
}

QString Tcjmain::clockDate() const { return headerDate->text(); }
QString Tcjmain::clockTime() const { return headerTime->text(); }

void Tcjmain::N4Click() {
    N4->setChecked(!N4->isChecked());
    if (N4->isChecked())
        playMusic();
    else
        stopMusic();
    focusAnswer();
}

void Tcjmain::J1Click() {
    J1->setChecked(!J1->isChecked());
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Text, J1->isChecked() ? palette().color(QPalette::Text) : QColor(Qt::white));
    Edit1->setPalette(pal);
    focusAnswer();
}

void Tcjmain::er1Click() {
    er1->setChecked(!er1->isChecked());
    Label4->setVisible(er1->isChecked());
    cjanslb->setVisible(er1->isChecked());
    focusAnswer();
}

void Tcjmain::b1Click() {
    b1->setChecked(!b1->isChecked());
    focusAnswer();
}

void Tcjmain::playMusic() {
    musicPlaying_ = true;
    // A fresh player every time, so each return to the classroom starts the tune from its
    // beginning: one player stopped and started again falls silent for good after a few rounds
    // on some sound servers.
    dropMusic();
    if (!musicUsable_) return;
    music_ = new QSoundEffect(this);
    music_->setSource(QUrl::fromLocalFile(musicFile));
    music_->setLoopCount(QSoundEffect::Infinite);
    music_->play();
}

void Tcjmain::stopMusic() {
    musicPlaying_ = false;
    dropMusic();
}

void Tcjmain::dropMusic() {
    if (!music_) return;
    music_->stop();
    delete music_;
    music_ = nullptr;
}

void Tcjmain::MUDD1Click() {
    HelpWindow::showTopic(QStringLiteral("mainmenu"), this);
    focusAnswer();
}

void Tcjmain::notebtnClick() {
    HelpWindow::showTopic(QStringLiteral("menuitem3"), this);
    focusAnswer();
}

// --- other windows --------------------------------------------------------------------------

void Tcjmain::rulebtnClick() {
    openOnDemand(userbook, this);
    focusAnswer();
}

void Tcjmain::flowbtnClick() {
    openOnDemand(FLOW, this);
    focusAnswer();
}

void Tcjmain::e1Click() { openOnDemand(AboutBox, this); }
void Tcjmain::Button3D1Click() { openOnDemand(auxex, this); }
void Tcjmain::Button3D2Click() { openOnDemand(esyex, this); }

void Tcjmain::auxbtnClick() {
    if (!frmAux) frmAux = new TfrmAux;
    frmAux->show();
    frmAux->raise();
    activateWindow();
    focusAnswer();
}

void Tcjmain::HintbtnClick() {
    if (!frmHint) frmHint = new TfrmHint;
    frmHint->show();
    frmHint->raise();
    activateWindow();
    focusAnswer();
}

void Tcjmain::focusAnswer() {
    if (Edit1->isEnabled()) Edit1->setFocus();
}

// --- question flow ----------------------------------------------------------------------------

const ExList& Tcjmain::currentList() const {
    static const ExList none;
    return LBox1 ? *LBox1 : none;
}

bool Tcjmain::randomMode() const { return HXD1->isChecked(); }

void Tcjmain::showQuestionChar() {
    Label1->setText(big5::decode(itemChar(currentList().item(quesNo))));
}

void Tcjmain::showFirstLine(const QString& text) {
    Label2->setText(text);
    // A first line too long for two lines grows upwards into the bubble, clear of the second.
    auto* box = static_cast<StaticText*>(Label2);
    const int extra = qMax(0, box->lineCount() - 2) * box->lineStep();
    Label2->setGeometry(272, 304 - extra, 153, 29 + extra);
}

void Tcjmain::showExerciseName(const QString& name) {
    exlb1->setText(name);
    // A long name moves left, towards the title picture, rather than run into the question number.
    // When even that is not enough (a question number of many digits), it takes a smaller face.
    const int left = Image3->geometry().right() + 4;
    const int room = exlb2->x() - 4 - left;
    int px = 16;
    exlb1->setFont(designFont(QStringLiteral("Times New Roman"), px));
    exlb1->adjustSize();
    while (exlb1->width() > room && px > 11) {
        exlb1->setFont(designFont(QStringLiteral("Times New Roman"), --px));
        exlb1->adjustSize();
    }
    const int x = qMin(216, exlb2->x() - 4 - exlb1->width());
    exlb1->move(qMax(left, x), 8 + (16 - px) / 2);
}

void Tcjmain::showQuestionNumber(int n) {
    exlb2->setText(QStringLiteral("第%1題").arg(n));
    exlb2->adjustSize();
    // Its place unless a long number needs more room: then it grows leftwards, clear of the clock,
    // and the exercise name makes way.
    exlb2->move(qMin(359, Header1->x() - 4 - exlb2->width()), 9);
    exlb2->show();
    showExerciseName(exlb1->text());
}

void Tcjmain::setMessages(int first, int second) {
    showFirstLine(msg(first));
    Label3->setText(second < 0 ? QString() : msg(second));
}

bool Tcjmain::ComboBox1Click(QComboBox* sender) {
    const int which = sender == ComboBox2 ? 2 : 1;
    const int index = sender->currentIndex();
    const int n = listFor(which, index);
    if (index < 0 || n == 0 || !exform) return false;
    ExList& chosen = exform->listBox(n);
    auto undo = [&] { sender->setCurrentIndex(which == 2 ? lastIndex2 : lastIndex1); };
    if (n == 18 && chosen.count() == 0) {
        const QString path = appDir + QStringLiteral("Resource/Data/exall.dta");
        QString error, cut;
        if (!loadItemsFile(path, chosen, &error, &cut)) {
            errorBox(this, error);
            undo();
            return false;
        }
        if (!cut.isEmpty()) warningBox(this, cut);
        if (chosen.count() == 0) {
            // Nothing to ask: keep the exercise in force rather than open an empty one.
            warningBox(this, QStringLiteral("檔案 %1 沒有任何練習題目！").arg(QDir::toNativeSeparators(path)));
            undo();
            return false;
        }
    }
    LBox1 = &chosen;
    if (randomMode()) {
        quesNo = Random(LBox1->count() - 1);
        exlb2->clear();
        exlb2->hide();
    } else {
        quesNo = 0;
        showQuestionNumber(quesNo + 1);
    }
    showQuestionChar();
    missed = false;
    rightCount = doneCount = giveUpCount = 0;
    (which == 2 ? lastIndex2 : lastIndex1) = index;
    return true;
}

void Tcjmain::ComboBox1Change(QComboBox* sender) {
    const QString name = sender->currentText();
    Edit1->setEnabled(true);
    ExerciseChange(name);
    Hintbtn->setEnabled(true);
    givebtn->setEnabled(true);
    Edit1->setFocus();
}

void Tcjmain::ExerciseChange(const QString& name) {
    showExerciseName(name);
    timedTest = false;
    timeLimit = 0;
    Timer2->stop();
    timepanel->hide();
    timeUsed = 0;
    QString first = randomMode() ? QStringLiteral("你已設定隨機出題，任何時間均可停止。")
                                 : QStringLiteral("這個練習有%1題，").arg(currentList().count());
    if (exform && LBox1 == &exform->listBox(18)) {
        if (!randomMode()) HXD1Click();
        first += QStringLiteral("  自動進入隨機模式！");
    }
    showFirstLine(first);
    Label3->setText(QStringLiteral("可以開始練習，亦可按時鐘設定時限。"));
    Edit1->clear();
    cjanslb->clear();
    imgOpen->show();
    Label1->show();
}

void Tcjmain::tmrChangeQuesTimer() {
    tmrChangeQues->stop();
    imgOpen->show();
    Label1->show();
    Newquest();
}

void Tcjmain::Newquest() {
    const int count = currentList().count();
    if (randomMode()) {
        missed = false;
        quesNo = Random(count - 1);
        showQuestionChar();
        Edit1->clear();
        exlb2->clear();
        exlb2->hide();
        return;
    }
    ++quesNo;
    if (quesNo < count) {
        missed = false;
        showQuestionChar();
        Edit1->clear();
        showQuestionNumber(doneCount + 1);
        Edit1->setFocus();
        return;
    }
    if (askYesNo(this, QStringLiteral("你已完成了這個練習"), QStringLiteral("想看看成績單嗎？"))) rptbtnClick();
    quesNo = 0;
    missed = false;
    showQuestionChar();
    Edit1->clear();
    Edit1->setFocus();
    Label10->setText(QStringLiteral("停止計時"));
    Timer2->stop();
}

void Tcjmain::HXD1Click() {
    HXD1->setChecked(!HXD1->isChecked());
    focusAnswer();
}

// --- answer entry and grading ------------------------------------------------------------------

bool Tcjmain::eventFilter(QObject* watched, QEvent* event) {
    // A turn of the mouse wheel over a selector must not change the exercise: that would reset
    // the counters and end a time limit without a word. Only a click and a choice do.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched)) return true;
    if (watched != Edit1) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The handlers see Windows virtual-key codes, so a modifier or function key never
        // arrives as Enter or Space.
        int vk = virtualKeyOf(ke->key());
        Edit1KeyDown(vk, ke->modifiers());
        if (isEditingKey(ke)) return false;  // no pasting, no shortcuts of the box's own
        // The character of the key, when it types one: chords with Ctrl, Alt or Meta type nothing.
        const QString text = ke->text();
        const bool chord = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        char c = 0;
        if (ke->key() == Qt::Key_Backspace)
            c = 8;
        else if (!chord && text.size() == 1 && text[0].unicode() < 128)
            c = char(text[0].unicode());
        Edit1KeyPress(c);
        if (c == 0) return true;
        if (c == 8) return false;
        Edit1->insert(QString(QChar(c).toUpper()));
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int vk = virtualKeyOf(ke->key());
        Edit1KeyUp(vk, ke->modifiers());
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        // Text an input method commits all the same goes through the letter filter, letter by
        // letter, so no Chinese character or blank gets into the box.
        for (QChar ch : static_cast<QInputMethodEvent*>(event)->commitString()) {
            char c = ch.unicode() < 128 ? char(ch.unicode()) : 0;
            Edit1KeyPress(c);
            if (c != 0 && c != 8) Edit1->insert(QString(QChar(c).toUpper()));
        }
        int none = 0;
        Edit1KeyUp(none, Qt::NoModifier);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tcjmain::Edit1KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == 13 || key == 32) grade();
}

void Tcjmain::Edit1KeyPress(char& key) {
    const bool letter = (key >= 'A' && key <= 'Y') || (key >= 'a' && key <= 'y');
    if (key != 8 && !letter) key = 0;
}

void Tcjmain::Edit1KeyUp(int&, Qt::KeyboardModifiers) {
    cjanslb->setText(big5::decode(engtocj(big5::encode(Edit1->text()))));
}

void Tcjmain::grade() {
    const ExItem item = currentList().item(quesNo);
    rightCode = rightCodeOf(item);
    const QByteArray typed = big5::encode(Edit1->text());
    if (typed == rightCode) {
        if (!missed) ++rightCount;
        ++doneCount;
        showFirstLine(msg(feedback1(missed)));
        Label3->clear();
        cjanslb->clear();
        Edit1->clear();
        Label1->hide();
        imgOpen->hide();
        tmrChangeQues->start();
        return;
    }
    if (!missed && exform) exform->appendWrong(item);
    missed = true;
    const auto [first, second] = feedback2(rightCode, typed);
    setMessages(first, second);
    Edit1->selectAll();
}

// --- hints and giving up --------------------------------------------------------------------

void Tcjmain::givebtnClick() {
    if (!Edit1->isEnabled()) return;
    ++giveUpCount;
    ++doneCount;
    Label1->hide();
    imgOpen->hide();
    if (!tmrChangeQues->isActive()) tmrChangeQues->start();
    if (!missed && exform) exform->appendWrong(currentList().item(quesNo));
    Edit1->setFocus();
}

// --- time limit and score sheet -----------------------------------------------------------------

void Tcjmain::resetScore() {
    rightCount = giveUpCount = doneCount = doneAtTick = 0;
    missed = false;
}

void Tcjmain::timebtnClick() {
    const std::optional<QString> answer =
        prompter().getText(this, QStringLiteral("請輸入測驗時限"),
                           QStringLiteral("你需要多少分鐘？  輸入０可終止計時！"), QStringLiteral("0"));
    const bool ok = answer.has_value();
    const TimeLimitEntry entry = readTimeLimit(ok ? *answer : QStringLiteral("0"), ok);
    for (const QString& w : entry.warnings) warningBox(this, w);
    if (entry.action == TimeLimitEntry::Start) {
        timedTest = true;
        timeLimit = entry.minutes;
        timeUsed = 0;
        Timer2->start();
        Label9->show();
        Label10->clear();
        Label10->show();
        resetScore();
    } else if (entry.action == TimeLimitEntry::Stop) {
        timedTest = false;
        timeLimit = 0;
        Timer2->stop();
        Label9->hide();
        Label10->hide();
        timeUsed = 0;
        resetScore();
    }
    timepanel->setVisible(Timer2->isActive());
    focusAnswer();
}

void Tcjmain::Timer2Timer() {
    const int limit = timeLimit * 60;
    if (timeUsed == limit && timeUsed != 0) {
        Label10->setText(QStringLiteral("時間夠了"));
        Timer2->stop();
        rptbtnClick();
        doneAtTick = doneCount;
        return;
    }
    ++timeUsed;
    Label10->setText(minSecText(limit - timeUsed));
    doneAtTick = doneCount;
}

void Tcjmain::rptbtnClick() {
    if (doneCount <= 0 && !missed) {
        infoBox(this, QStringLiteral("沒有成績可以公佈！"));
        focusAnswer();
        return;
    }
    if (!BtnBottomDlg) BtnBottomDlg = new TBtnBottomDlg;
    TBtnBottomDlg* s = BtnBottomDlg;
    const int tried = doneCount + (missed ? 1 : 0);
    s->Label7->setText(QString::number(tried));
    s->Label8->setText(QString::number(rightCount));
    s->Label9->setText(QString::number(giveUpCount));
    s->Gauge1->setProgress(gaugePercent(rightCount, tried));
    s->Gauge2->setProgress(gaugePercent(giveUpCount, tried));
    s->Label11->hide();
    s->Label12->hide();
    if ((timedTest && doneCount == doneAtTick) || Timer2->isActive()) {
        s->Label10->setText(minSecText(timeUsed));
        // Before the first tick no time has passed, so no speed can be given yet.
        if (timeUsed > 0) {
            s->Label11->show();
            s->Label12->show();
            s->Label12->setText(fixedText(rightCount * 60.0 / timeUsed, 4, 10));
        }
        s->Label13->setText(QStringLiteral("暫停計時!"));
        s->Label13->show();
    } else if (timedTest && doneCount > doneAtTick && !Timer2->isActive()) {
        s->Label10->setText(QStringLiteral("超時測驗"));
        s->Label13->hide();
    } else {
        s->Label10->setText(QStringLiteral("沒有設定時限"));
        s->Label13->hide();
    }
    Timer2->stop();
    prompter().exec(s);
    focusAnswer();
}

// --- the record and its review --------------------------------------------------------------

void Tcjmain::btnredoClick() {
    if (!exform || exform->wrongex.count() == 0) {
        warningBox(this, QStringLiteral("沒有錯字記錄！"));
        return;
    }
    LBox1 = &exform->wrongex;
    if (randomMode()) {
        quesNo = Random(LBox1->count() - 1);
        exlb2->clear();
    } else {
        quesNo = 0;
        // Random mode may have hidden the number; a review in order shows it from the start.
        showQuestionNumber(1);
    }
    showQuestionChar();
    missed = false;
    rightCount = doneCount = giveUpCount = 0;
    ExerciseChange(btnredo->text());
}

void Tcjmain::rO1Click() {
    if (!exform) return;
    prompter().exec(exform);
}

void Tcjmain::MrO1Click() {
    if (!exform) return;
    exform->clearWrong();
    exform->Initex();
}

// --- animations -----------------------------------------------------------------------------

QRect Tcjmain::beeInk() {
    const qint64 keys[4] = {bee1Pic.cacheKey(), bee1Mask.cacheKey(), bee2Pic.cacheKey(), bee2Mask.cacheKey()};
    if (std::equal(keys, keys + 4, beeInkKeys_)) return beeInk_;
    std::copy(keys, keys + 4, beeInkKeys_);
    // The mask is ANDed and the picture ORed in: where the mask is white and the picture black,
    // the canvas stays as it was.
    QRect ink;
    for (const auto& [mask, pic] : {std::pair(&bee1Mask, &bee1Pic), std::pair(&bee2Mask, &bee2Pic)}) {
        for (int y = 0; y < qMin(mask->height(), pic->height()); ++y) {
            const auto* m = reinterpret_cast<const QRgb*>(mask->constScanLine(y));
            const auto* c = reinterpret_cast<const QRgb*>(pic->constScanLine(y));
            for (int x = 0; x < qMin(mask->width(), pic->width()); ++x)
                if ((m[x] & 0xffffff) != 0xffffff || (c[x] & 0xffffff) != 0) ink |= QRect(x, y, 1, 1);
        }
    }
    beeInk_ = ink;
    return ink;
}

void Tcjmain::Timer3Timer() {
    if (beeFrame == 1) {
        if (Random(2) == 0) {
            beeUp = true;
            beeDown = false;
        } else {
            beeUp = false;
            beeDown = true;
        }
        if (beeUp) {
            if (beeY <= 0) {
                beeUp = false;
                beeDown = true;
            } else {
                --beeY;
            }
        }
        if (beeDown) {
            if (beeY >= 40) {
                beeUp = true;
                beeDown = false;
            } else {
                ++beeY;
            }
        }
    }
    // Only the bee's old and new places change: put the backdrop back where it was, then mask the
    // frame in where it is now. The canvas ends as the backdrop with one bee on it, as if it had
    // been drawn afresh.
    const QRect before = beeDrawn;
    if (!beeCanvas.isNull() && !beeBack.isNull()) {
        QPainter p(&beeCanvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (!beeDrawn.isEmpty()) p.drawImage(beeDrawn.topLeft(), beeBack, beeDrawn);
        beeDrawn = QRect();
        const QImage& mask = beeFrame == 1 ? bee1Mask : bee2Mask;
        const QImage& pic = beeFrame == 1 ? bee1Pic : bee2Pic;
        if (!mask.isNull() && !pic.isNull()) {
            const QRect src = beeInk() & QRect(0, 0, beeWidth, beeHeight);
            const QPoint at = QPoint(beeX, beeY) + src.topLeft();
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(at, mask, src);
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p.drawImage(at, pic, src);
            beeDrawn = QRect(at, src.size()) & beeCanvas.rect() & beeBack.rect();
        }
    }
    const QRect changed = before | beeDrawn;
    if (!changed.isEmpty()) PaintBox1->update(changed);
    if (++beeFrame > 2) beeFrame = 1;
}

void Tcjmain::PaintBox1Paint(QPainter& p) {
    if (beeCanvas.isNull()) return;
    p.drawImage(QPoint(0, 0), beeCanvas, QRect(QPoint(0, 0), PaintBox1->size()));
}

void Tcjmain::Timer4Timer() {
    // The area paints the frame at bookFrame: move on to the next one and let it be drawn with
    // the bee's change, in one pass.
    if (++bookFrame > 5) bookFrame = 1;
    PaintBox12->update();
}

void Tcjmain::PaintBox12Paint(QPainter& p) {
    const QImage& pic = bookPics[bookFrame];
    if (pic.isNull()) return;
    p.drawImage(QPoint(0, 0), pic, QRect(0, 0, 32, 32));
}
