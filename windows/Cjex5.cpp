#include "windows/Cjex5.h"

#include "windows/Fonts.h"
#include "windows/Pictures.h"

#include <QLabel>
#include <QPushButton>

TFLOW* FLOW = nullptr;

namespace {
// Where each overlay label sits: beside the exit or box of the chart that it marks.
constexpr QPoint kLabelPos[15] = {{}, {}, {134, 91}, {226, 8}, {230, 114}, {132, 254}, {198, 211},
                                  {216, 357}, {312, 138}, {359, 355}, {352, 259}, {416, 352},
                                  {431, 118}, {469, 351}, {534, 204}};
constexpr int kButtonTop[11] = {0, 64, 96, 128, 160, 192, 224, 256, 289, 320, 352};

struct Example {
    const char* caption;
    std::initializer_list<int> labels;  // labels that show the character
    const char* code;                   // the result, as radicals
};
const Example kExamples[11] = {
    {"", {}, ""},
    {"車", {2, 3}, "十田十"},
    {"鳥", {2, 4}, "竹日卜火"},
    {"取", {5, 6, 8}, "尸十水"},
    {"泯", {5, 7, 8}, "水口女心"},
    {"語", {5, 6, 9, 11, 12}, "卜口一一口"},
    {"頡", {5, 6, 9, 10}, "土口一月金"},
    {"緹", {5, 6, 9, 11, 13}, "女火日一人"},
    {"漲", {5, 7, 9, 11, 13}, "水弓尸女"},
    {"搗", {5, 7, 9, 10}, "手竹日山"},
    {"慚", {5, 7, 9, 11, 12}, "心十十中"},
};
}  // namespace

TFLOW::TFLOW(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FLOW"));
    setWindowTitle(QStringLiteral("倉頡取碼流程圖"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(619, 430);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255));  // aqua
    setPalette(pal);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 11, true));

    // The chart, centred in its area: picture pixel (x, y) lies at window (49 + x, 1 + y).
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(49, 0, 570, 430);
    Image1->setAlignment(Qt::AlignCenter);
    QStringList missing;
    Image1->setPixmap(loadPixmap(QStringLiteral("Resource/Image/FlowChart.bmp"), &missing));

    Label1 = new QLabel(QStringLiteral("字例"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 32);
    Label1->setFont(designFont(QStringLiteral("細明體"), 16, true));
    Label1->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    Label1->adjustSize();

    Button[0] = nullptr;
    for (int k = 1; k <= 10; ++k) {
        auto* b = new QPushButton(QString::fromUtf8(kExamples[k].caption), this);
        b->setObjectName(QStringLiteral("Button%1").arg(k));
        b->setGeometry(8, kButtonTop[k], 33, 33);
        b->setFont(designFont(QStringLiteral("Times New Roman"), 16, true));
        b->setStyleSheet(QStringLiteral("color: black;"));
        b->setAutoDefault(false);
        Button[k] = b;
    }
    connect(Button[1], &QPushButton::clicked, this, &TFLOW::Button1Click);
    connect(Button[2], &QPushButton::clicked, this, &TFLOW::Button2Click);
    connect(Button[3], &QPushButton::clicked, this, &TFLOW::Button3Click);
    connect(Button[4], &QPushButton::clicked, this, &TFLOW::Button4Click);
    connect(Button[5], &QPushButton::clicked, this, &TFLOW::Button5Click);
    connect(Button[6], &QPushButton::clicked, this, &TFLOW::Button6Click);
    connect(Button[7], &QPushButton::clicked, this, &TFLOW::Button7Click);
    connect(Button[8], &QPushButton::clicked, this, &TFLOW::Button8Click);
    connect(Button[9], &QPushButton::clicked, this, &TFLOW::Button9Click);
    connect(Button[10], &QPushButton::clicked, this, &TFLOW::Button10Click);

    Label[0] = Label[1] = nullptr;
    for (int i = 2; i <= 14; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i));
        l->move(kLabelPos[i]);
        l->setFont(designFont(QStringLiteral("System"), 11, true));
        l->setStyleSheet(QStringLiteral("color: maroon; background: transparent;"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        Label[i] = l;
    }

    OKbutton = new QPushButton(QStringLiteral("確定"), this);
    OKbutton->setObjectName(QStringLiteral("OKbutton"));
    OKbutton->setGeometry(66, 342, 75, 30);
    OKbutton->setFont(designFont(QStringLiteral("System"), 13));
    OKbutton->setStyleSheet(QStringLiteral("color: navy;"));
    OKbutton->setAutoDefault(false);
    connect(OKbutton, &QPushButton::clicked, this, &TFLOW::OKbuttonClick);

    // Tab order from 取 round to 確定, so 取 has the focus when the window opens.
    QWidget* order[] = {Button[3], Button[4], Button[5], Button[6], Button[7], Button[8],
                        Button[9], Button[10], Button[1], Button[2], OKbutton};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    Image1->setFocusPolicy(Qt::NoFocus);
    Button[3]->setFocus();

    Image1->lower();
    reportMissing(this, missing);
}

TFLOW::~TFLOW() {
    if (FLOW == this) FLOW = nullptr;
}

void TFLOW::hidelabel() {
    Label1->show();
    for (int i = 2; i <= 14; ++i) Label[i]->hide();
}

void TFLOW::showExample(int k) {
    hidelabel();
    const QString ch = Button[k]->text();
    for (int i : kExamples[k].labels) {
        Label[i]->setText(ch);
        Label[i]->adjustSize();
        Label[i]->show();
    }
    Label[14]->setText(QString::fromUtf8(kExamples[k].code));
    Label[14]->adjustSize();
    Label[14]->show();
}

void TFLOW::Button1Click() { showExample(1); }
void TFLOW::Button2Click() { showExample(2); }
void TFLOW::Button3Click() { showExample(3); }
void TFLOW::Button4Click() { showExample(4); }
void TFLOW::Button5Click() { showExample(5); }
void TFLOW::Button6Click() { showExample(6); }
void TFLOW::Button7Click() { showExample(7); }
void TFLOW::Button8Click() { showExample(8); }
void TFLOW::Button9Click() { showExample(9); }
void TFLOW::Button10Click() { showExample(10); }

void TFLOW::OKbuttonClick() { close(); }
