// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HintWindow.h"

#include "windows/Colours.h"
#include "windows/StepAside.h"
#include "windows/WindowParts.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "core/ExerciseSession.h"
#include "windows/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

HintWindow::HintWindow(const ExerciseSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setUpWindow(this, {.name = "hintWindow", .title = QStringLiteral("答案提示"), .fixedSize = QSize(263, 83)});
    new StepAsideForModals(this);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setGeometry(0, 0, 263, 30);
    toolBar->setMovable(false);
    auto button = [&](const char* name, const QString& caption, HintPart part, Qt::Key key) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(Faces::ming(15));
        b->setMinimumWidth(56);
        toolBar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, part] { showHint(part); });
        // While the window is shown its key gives the hint from any window of the program, so
        // the learner asks for it without leaving the answer box.
        auto* shortcut = new QShortcut(QKeySequence(key), b);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, part] { showHint(part); });
        b->setAccessibleDescription(QKeySequence(key).toString(QKeySequence::NativeText));
        return b;
    };
    firstKeyButton = button("firstKeyButton", QStringLiteral("首碼"), HintPart::FirstKey, Qt::Key_F5);
    lastKeyButton = button("lastKeyButton", QStringLiteral("尾碼"), HintPart::LastKey, Qt::Key_F6);
    firstTwoKeysButton = button("firstTwoKeysButton", QStringLiteral("首二碼"), HintPart::FirstTwoKeys, Qt::Key_F7);
    wholeCodeButton = button("wholeCodeButton", QStringLiteral("全碼"), HintPart::WholeCode, Qt::Key_F8);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("hintStrip"));
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setGeometry(4, 34, 255, 45);
    phraseFont_ = Faces::ming(19);
    phraseLabel = makeLabel(strip, "phraseLabel", QString(), QRect(4, 4, 118, 37), phraseFont_, Colours::navy);
    codeLabel = makeLabel(strip, "codeLabel", QString(), QRect(124, 4, 50, 37), Faces::latin(16), Colours::green);
    // Escape puts it away, as its close box does; it keeps its last hint.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    radicalFont_ = Faces::ming(16);
    radicalsLabel = makeLabel(strip, "radicalsLabel", QString(), QRect(174, 4, 78, 37), radicalFont_, Colours::purple);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* lookUp = new QAction(QStringLiteral("查碼[&L]"), this);
    lookUp->setObjectName(QStringLiteral("lookupAction"));
    connect(lookUp, &QAction::triggered, this, &HintWindow::lookUpQuestion);
    addAction(lookUp);
    strip->setToolTip(QStringLiteral("按兩下查這個字的倉頡碼"));
}

void HintWindow::lookUpQuestion() {
    const QString ch = session_.questionChar();
    if (!ch.isEmpty()) emit lookupAsked(ch);
}

void HintWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) lookUpQuestion();
    QWidget::mouseDoubleClickEvent(e);
}

HintWindow::~HintWindow() = default;

void HintWindow::closeEvent(QCloseEvent* e) {
    // Closing only hides it: the window lives for the whole run and keeps its last hint.
    hide();
    e->ignore();
}

void HintWindow::showHint(HintPart part) {
    const ExItem item = session_.currentItem();
    const QString code = item.code;
    QString phrase;
    QString shown;
    switch (part) {
    case HintPart::FirstKey:
        phrase = QStringLiteral("的首碼是");
        shown = code.left(1);
        break;
    case HintPart::LastKey:
        phrase = QStringLiteral("的尾碼是");
        shown = code.right(1);
        break;
    case HintPart::FirstTwoKeys:
        phrase = QStringLiteral("的首二碼是");
        shown = code.left(2);
        break;
    case HintPart::WholeCode:
        phrase = QStringLiteral("的倉頡碼是");
        shown = code;
        break;
    }
    phraseLabel->setText(item.character + phrase);
    codeLabel->setText(shown);
    radicalsLabel->setText(QStringLiteral("(") + big5::decode(lettersToRadicals(shown.toLatin1())) + QStringLiteral(")"));
    placeLabels();
    emit hintShown();
}

void HintWindow::placeLabels() {
    // Each part keeps its own place when the texts allow. A long code would push the radicals out
    // of the window: the parts then close up, and the radicals and the phrase take smaller faces,
    // a pixel at a time in turn, until the row fits.
    phraseLabel->setFont(phraseFont_);
    radicalsLabel->setFont(radicalFont_);
    const int right = radicalsLabel->parentWidget()->contentsRect().right() - 1;
    auto need = [](const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 1; };
    const int x2 = qMax(124, 4 + qMax(118, need(phraseLabel)) + 2);
    const int x3 = qMax(174, x2 + qMax(50, need(codeLabel)) + 2);
    if (x3 + need(radicalsLabel) - 1 <= right) {
        phraseLabel->setGeometry(4, 4, x2 - 6, 37);
        codeLabel->setGeometry(x2, 4, x3 - 2 - x2, 37);
        radicalsLabel->setGeometry(x3, 4, right - x3 + 1, 37);
        return;
    }
    const int smallest = 11;
    bool radicals = true;
    while (4 + need(phraseLabel) + 2 + need(codeLabel) + 2 + need(radicalsLabel) - 1 > right) {
        if (phraseLabel->font().pixelSize() <= smallest && radicalsLabel->font().pixelSize() <= smallest) break;
        QLabel* l = radicals ? radicalsLabel : phraseLabel;
        radicals = !radicals;
        QFont f = l->font();
        if (f.pixelSize() <= smallest) continue;
        f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
    }
    int x = 4;
    for (QLabel* l : {phraseLabel, codeLabel}) {
        l->setGeometry(x, 4, need(l), 37);
        x += need(l) + 2;
    }
    radicalsLabel->setGeometry(x, 4, right - x + 1, 37);
}
