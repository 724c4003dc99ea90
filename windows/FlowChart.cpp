// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/FlowChart.h"

#include "data/CodeRules.h"
#include "windows/Colours.h"
#include "windows/DesignPalette.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/WindowParts.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Where each overlay label sits: beside the exit or box of the chart that it marks.
constexpr QPoint kLabelPos[15] = {{}, {}, {134, 91}, {226, 8}, {230, 114}, {132, 254}, {198, 211},
                                  {216, 357}, {312, 138}, {359, 355}, {352, 259}, {416, 352},
                                  {431, 118}, {469, 351}, {534, 204}};
// Slot 0 is unused, so the index is the button's number. The buttons are 33 high and mostly 32
// apart, so neighbours share a border row: button 1 covers 64 to 96 and button 2 begins at 96.
constexpr int kButtonTop[11] = {0, 64, 96, 128, 160, 192, 224, 256, 289, 320, 352};

// An initializer_list only refers to its numbers. They last here because kExamples is static; an
// Example built as a temporary and copied would be left pointing at nothing.
struct Example {
    std::initializer_list<int> labels;  // labels that show the character
    const char* code;                   // the result, as radicals
};
// Indexed by button number, with slot 0 empty. The labels run from 2 to 13; 14 is left out because
// showExample() keeps it for the code.
const Example kExamples[11] = {
    {{}, ""},
    {{2, 3}, "十田十"},
    {{2, 4}, "竹日卜火"},
    {{5, 6, 8}, "尸十水"},
    {{5, 7, 8}, "水口女心"},
    {{5, 6, 9, 11, 12}, "卜口一一口"},
    {{5, 6, 9, 10}, "土口一月金"},
    {{5, 6, 9, 11, 13}, "女火日一人"},
    {{5, 7, 9, 11, 13}, "水弓尸女"},
    {{5, 7, 9, 10}, "手竹日山"},
    {{5, 7, 9, 11, 12}, "心十十中"},
};
}  // namespace

FlowChart::FlowChart(QWidget* parent) : QDialog(parent) {
    setUpWindow(this, {.name = "flowChart",
                       .title = QStringLiteral("倉頡取碼流程圖"),
                       .frame = WindowFrame::fixedDialog,
                       .fixedSize = QSize(619, 430),
                       .deleteOnClose = true,
                       .ground = Colours::aqua});
    setFont(Faces::system(11, true));

    // The chart, centred in its area: picture pixel (x, y) lies at window (49 + x, 1 + y).
    chart = new QLabel(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setGeometry(49, 0, 570, 430);
    chart->setAlignment(Qt::AlignCenter);
    QStringList missing;
    // A picture that cannot be read is only noted here; the report waits until the window is fully
    // built.
    chart->setPixmap(loadPixmap(QStringLiteral("Resource/Image/FlowChart.bmp"), &missing));

    exampleCaption = makeLabel(this, "exampleCaption", QStringLiteral("字例"), QRect(8, 32, 0, 0), Faces::ming(16, true),
                               Colours::red);

    // Left null so that the index matches the example's number; showExample() turns 0 away before
    // it could be used.
    exampleButtons[0] = nullptr;
    for (int k = 1; k <= 10; ++k) {
        // The characters count from 0 and the buttons from 1. If the list is too short, value()
        // gives an empty text instead of reading past its end.
        auto* b = new QPushButton(flowChartExampleChars().value(k - 1), this);
        b->setObjectName(QStringLiteral("exampleButton%1").arg(k));
        b->setGeometry(8, kButtonTop[k], 33, 33);
        b->setFont(Faces::latin(16, true));
        b->setStyleSheet(QStringLiteral("color: black;"));
        pinDesignPalette(b);  // a style sheet would take the rest from the desktop
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // click the focused one. Space still does.
        b->setAutoDefault(false);
        exampleButtons[k] = b;
    }
    connect(exampleButtons[1], &QPushButton::clicked, this, &FlowChart::showExample1);
    connect(exampleButtons[2], &QPushButton::clicked, this, &FlowChart::showExample2);
    connect(exampleButtons[3], &QPushButton::clicked, this, &FlowChart::showExample3);
    connect(exampleButtons[4], &QPushButton::clicked, this, &FlowChart::showExample4);
    connect(exampleButtons[5], &QPushButton::clicked, this, &FlowChart::showExample5);
    connect(exampleButtons[6], &QPushButton::clicked, this, &FlowChart::showExample6);
    connect(exampleButtons[7], &QPushButton::clicked, this, &FlowChart::showExample7);
    connect(exampleButtons[8], &QPushButton::clicked, this, &FlowChart::showExample8);
    connect(exampleButtons[9], &QPushButton::clicked, this, &FlowChart::showExample9);
    connect(exampleButtons[10], &QPushButton::clicked, this, &FlowChart::showExample10);

    // The chart's labels start at 2, so the first two slots stay null and every loop over the
    // marks must begin at 2.
    marks[0] = marks[1] = nullptr;
    for (int i = 2; i <= 14; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("mark%1").arg(i));
        // Only the place is set here; the size follows in showExample(), once there is a text to
        // measure.
        l->move(kLabelPos[i]);
        l->setFont(Faces::system(11, true));
        setTextColour(l, Colours::maroon);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        marks[i] = l;
    }

    okButton = makeOkButton(this, QRect(66, 342, 75, 30));
    okButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &FlowChart::closeWindow);

    // Tab order from 取 round to 確定, so 取 has the focus when the window opens.
    QWidget* order[] = {exampleButtons[3], exampleButtons[4], exampleButtons[5], exampleButtons[6], exampleButtons[7], exampleButtons[8],
                        exampleButtons[9], exampleButtons[10], exampleButtons[1], exampleButtons[2], okButton};
    // Links each widget to the next: eleven widgets make ten pairs, and the bound stops before
    // reading past the last.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    chart->setFocusPolicy(Qt::NoFocus);
    exampleButtons[3]->setFocus();

    // The chart's area begins at x 49 and reaches the bottom of the window, so it takes in the OK
    // button at (66, 342). It must stay beneath, or it would cover the button and the marks.
    chart->lower();
    reportMissing(this, missing);
}

FlowChart::~FlowChart() = default;

// Hidden marks keep their old text, which does no harm because showExample() sets it anew before
// showing them.
void FlowChart::clearExample() {
    exampleCaption->show();
    for (int i = 2; i <= 14; ++i) marks[i]->hide();
}

// Clears first and checks the range after, so a number outside 1 to 10 just leaves the chart
// without marks.
void FlowChart::showExample(int k) {
    clearExample();
    if (k < 1 || k > 10) return;
    const QString ch = exampleButtons[k]->text();
    // For k = 5, marks 5, 6, 9, 11 and 12 show the button's character along its way through the
    // chart, and mark 14 then shows 卜口一一口.
    for (int i : kExamples[k].labels) {
        marks[i]->setText(ch);
        marks[i]->adjustSize();
        marks[i]->show();
    }
    marks[14]->setText(QString::fromUtf8(kExamples[k].code));
    marks[14]->adjustSize();
    marks[14]->show();
}

// One slot for each button, since clicked() does not tell which button sent it. The number passed
// must match the button's index in the constructor's connections.
void FlowChart::showExample1() { showExample(1); }
void FlowChart::showExample2() { showExample(2); }
void FlowChart::showExample3() { showExample(3); }
void FlowChart::showExample4() { showExample(4); }
void FlowChart::showExample5() { showExample(5); }
void FlowChart::showExample6() { showExample(6); }
void FlowChart::showExample7() { showExample(7); }
void FlowChart::showExample8() { showExample(8); }
void FlowChart::showExample9() { showExample(9); }
void FlowChart::showExample10() { showExample(10); }

void FlowChart::closeWindow() { close(); }
