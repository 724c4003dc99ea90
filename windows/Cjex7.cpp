#include "windows/Cjex7.h"

#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/Pictures.h"

#include <QLabel>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>

Tuserbook* userbook = nullptr;

namespace {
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

QToolButton* addButton(Tuserbook* w, QToolBar* bar, const char* name, const QString& caption) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(caption);
    b->setFixedSize(71, 27);
    b->setFont(designFont(QStringLiteral("Times New Roman"), 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    bar->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, w, [w, b] { w->ExplorerButton1Click(b); });
    return b;
}
}  // namespace

Tuserbook::Tuserbook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("userbook"));
    setWindowTitle(QStringLiteral("課室手冊"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(432, 293);
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the classroom only, so the help viewer it opens can be read and scrolled.
    setWindowModality(Qt::WindowModal);
    setFont(designFont(QStringLiteral("System"), 13));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 432, 293);
    QStringList missing;
    Image1->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Manual.bmp"), &missing));

    ToolBar1 = makeBar(this, "ToolBar1", 128);
    ExplorerButton1 = addButton(this, ToolBar1, "ExplorerButton1", QStringLiteral("軟體簡介"));
    ExplorerButton3 = addButton(this, ToolBar1, "ExplorerButton3", QStringLiteral("使用簡介"));
    ExplorerButton9 = addButton(this, ToolBar1, "ExplorerButton9", QStringLiteral("使用建議"));
    ExplorerButton2 = addButton(this, ToolBar1, "ExplorerButton2", QStringLiteral("課程指引"));

    ToolBar2 = makeBar(this, "ToolBar2", 200);
    ExplorerButton6 = addButton(this, ToolBar2, "ExplorerButton6", QStringLiteral("選單功能"));
    ExplorerButton7 = addButton(this, ToolBar2, "ExplorerButton7", QStringLiteral("練習按鈕"));
    ExplorerButton8 = addButton(this, ToolBar2, "ExplorerButton8", QStringLiteral("工具棒"));
    ExplorerButton5 = addButton(this, ToolBar2, "ExplorerButton5", QStringLiteral("返回課室"));

    reportMissing(this, missing);
}

Tuserbook::~Tuserbook() {
    if (userbook == this) userbook = nullptr;
}

void Tuserbook::ExplorerButton1Click(QObject* sender) {
    const struct {
        QToolButton* button;
        const char* topic;  // null: close the manual
    } table[] = {
        {ExplorerButton1, "menuitem1"}, {ExplorerButton2, "submenuitem23"},
        {ExplorerButton3, "submenuitem21"}, {ExplorerButton6, "tool1"},
        {ExplorerButton7, "tool2"}, {ExplorerButton8, "tool3"},
        {ExplorerButton9, "tool4"}, {ExplorerButton5, nullptr},
    };
    for (const auto& row : table) {
        if (sender != row.button) continue;
        if (row.topic)
            HelpWindow::showTopic(QString::fromLatin1(row.topic), this);  // the manual stays open, in sight
        else
            close();
        return;
    }
}
