// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Manual.h"

#include "windows/WindowParts.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/Pictures.h"

#include <QLabel>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>

namespace {
// Builds the class manual as a fixed picture with two columns of text buttons laid over it. The
// constructor loads the backdrop, fills a left and a right bar through the two helpers here, and
// reports a missing picture only once everything is in place. A click on a button with a topic
// goes through openTopic to the shared help viewer, while the one button without a topic closes
// the dialog. Positions are absolute pixels matched to the 432 by 293 window, so the picture, bars
// and buttons must change together.
QToolBar* makeBar(QWidget* parent, const char* name, int x) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setOrientation(Qt::Vertical);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setGeometry(x, 72, 71, 111);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    // Flat and see-through, so the meadow shows around the captions.
    bar->setStyleSheet(QStringLiteral(
        "QToolBar { background: transparent; border: none; padding: 0px; spacing: 0px; }"
        "QToolButton { color: #1d3b12; background: rgba(255,255,240,150); border: 1px solid transparent;"
        " border-radius: 4px; margin: 0px; }"
        "QToolButton:hover { background: rgba(255,250,205,235); border: 1px solid #7a5a18; }"
        "QToolButton:pressed { background: rgba(240,220,150,235); }"));
    return bar;
}

// A button that opens `topic`, or closes the manual when there is none.
QToolButton* addButton(Manual* w, QToolBar* bar, const char* name, const QString& caption,
                       std::optional<HelpTopic> topic) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(caption);
    // Four buttons of 27 pixels take 108 of the bar's 111, and 71 is the bar's full width. A fifth
    // button or a taller one would no longer fit the bar's fixed geometry.
    b->setFixedSize(71, 27);
    b->setFont(Faces::latin(16));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    bar->addWidget(b);
    // The manual is the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards. The topic is captured by value because the
    // parameter is gone by the time of a click.
    QObject::connect(b, &QToolButton::clicked, w, [w, topic] {
        if (topic)
            w->openTopic(*topic);
        else
            w->close();
    });
    return b;
}
}  // namespace

// The help viewer is kept as a reference and not owned, so it must outlive the manual.
Manual::Manual(QWidget* parent, HelpWindow& help) : QDialog(parent), help_(help) {
    // Modal to the classroom only, so the help viewer it opens can be read and scrolled.
    setUpWindow(this, {.name = "manual",
                       .title = QStringLiteral("課室手冊"),
                       .frame = WindowFrame::fixedDialog,
                       .fixedSize = QSize(432, 293),
                       .modality = Qt::WindowModal,
                       .deleteOnClose = true});
    setFont(Faces::system(13));

    // Made before the bars, since later siblings are stacked above earlier ones and the picture
    // would otherwise cover the buttons.
    backdrop = new QLabel(this);
    backdrop->setObjectName(QStringLiteral("backdrop"));
    backdrop->setGeometry(0, 0, 432, 293);
    QStringList missing;
    backdrop->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Manual.bmp"), &missing));

    leftBar = makeBar(this, "leftBar", 128);
    introButton = addButton(this, leftBar, "introButton", QStringLiteral("軟體簡介"), HelpTopic::Introduction);
    usageButton = addButton(this, leftBar, "usageButton", QStringLiteral("使用簡介"), HelpTopic::Usage);
    adviceButton = addButton(this, leftBar, "adviceButton", QStringLiteral("使用建議"), HelpTopic::Advice);
    courseGuideButton = addButton(this, leftBar, "courseGuideButton", QStringLiteral("課程指引"), HelpTopic::CourseGuide);

    // The left bar covers x 128 to 198, so starting at 200 leaves one pixel between the columns.
    rightBar = makeBar(this, "rightBar", 200);
    menusButton = addButton(this, rightBar, "menusButton", QStringLiteral("選單功能"), HelpTopic::Menus);
    exerciseBarButton = addButton(this, rightBar, "exerciseBarButton", QStringLiteral("練習按鈕"), HelpTopic::ExerciseBar);
    toolbarButton = addButton(this, rightBar, "toolbarButton", QStringLiteral("工具棒"), HelpTopic::Toolbar);
    returnButton = addButton(this, rightBar, "returnButton", QStringLiteral("返回課室"), std::nullopt);

    // Without the picture the label stays blank, but the buttons are already made and still work.
    reportMissing(this, missing);
}

Manual::~Manual() = default;

void Manual::openTopic(HelpTopic topic) { help_.showTopic(topic, this); }
