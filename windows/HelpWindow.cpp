// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HelpWindow.h"

#include "core/BoundedFile.h"
#include "windows/Prompter.h"
#include "windows/WindowParts.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A browser that reads the help file and anything it refers to as every file read by name is
// read: regular files of bounded size only.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = source().resolved(name);
        if (!url.isLocalFile()) return QTextBrowser::loadResource(type, name);
        const auto bytes = readRegularFile(url.toLocalFile(), kMaxDataFileBytes);
        if (!bytes) return {};
        if (type == QTextDocument::HtmlResource) return QString::fromUtf8(*bytes);
        return *bytes;
    }
};
}  // namespace

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent) : QWidget(parent, Qt::Window), helpFile_(helpFile) {
    setUpWindow(this, {.name = "HelpWindow", .title = QStringLiteral("星橋字塾 說明")});
    resize(640, 520);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    helpBrowser = new HelpBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    helpBrowser->setAccessibleName(windowTitle());
    helpBrowser->setOpenLinks(true);
    helpBrowser->setOpenExternalLinks(false);
    lay->addWidget(helpBrowser);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(helpBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.fragment().isEmpty()) topic_ = url.fragment();
    });
    // Opened where the learner looks: the middle of the screen, not its corner.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

QRect HelpWindow::placeBeside(const QRect& beside, const QSize& size, const QRect& screen) {
    const int w = std::min(size.width(), screen.width());
    const int h = std::min(size.height(), screen.height());
    const int top = std::clamp(beside.top(), screen.top(), screen.bottom() + 1 - h);
    const int rightStart = beside.right() + 1 + kGap;
    const int leftEnd = beside.left() - kGap;  // one past the viewer's right edge
    const int roomRight = screen.right() + 1 - rightStart;
    const int roomLeft = leftEnd - screen.left();
    if (roomRight >= w) return {rightStart, top, w, h};
    if (roomLeft >= w) return {leftEnd - w, top, w, h};
    const bool right = roomRight >= roomLeft;
    const int room = right ? roomRight : roomLeft;
    if (room >= kMinWidth) return right ? QRect(rightStart, top, room, h) : QRect(leftEnd - room, top, room, h);
    // No side has room: as narrow as is readable, against the right edge of the screen, over
    // the window's right part (its controls mostly stand on the left).
    const int narrow = std::min(w, kMinWidth);
    return {screen.right() + 1 - narrow, top, narrow, h};
}

void HelpWindow::placeBesideWindow(const QWidget* from) {
    if (!from) from = QApplication::activeModalWidget();
    if (!from || from == this) from = QApplication::activeWindow();
    if (!from || from == this || !from->isVisible()) return;
    const QRect anchor = from->frameGeometry();
    // Placed when it opens, or when it stands over the middle of the window that asks.
    if (isVisible() && !frameGeometry().contains(anchor.center())) return;
    // Title bar and borders: the viewer's own once it has been shown, else those of the window
    // that asks, which the same window manager decorates.
    QSize margins = frameGeometry().size() - size();
    if (margins.isNull()) margins = anchor.size() - from->size();
    const QRect screen = (from->screen() ? from->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QRect frame = placeBeside(anchor, QSize(640, 520) + margins, screen);
    resize(frame.size() - margins);
    move(frame.topLeft());  // a window's position is that of its frame
}

QString anchorOf(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Contents: return QStringLiteral("mainmenu");
    case HelpTopic::Notes: return QStringLiteral("menuitem3");
    case HelpTopic::Introduction: return QStringLiteral("menuitem1");
    case HelpTopic::Usage: return QStringLiteral("submenuitem21");
    case HelpTopic::CourseGuide: return QStringLiteral("submenuitem23");
    case HelpTopic::Menus: return QStringLiteral("tool1");
    case HelpTopic::ExerciseBar: return QStringLiteral("tool2");
    case HelpTopic::Toolbar: return QStringLiteral("tool3");
    case HelpTopic::Advice: return QStringLiteral("tool4");
    }
    return {};
}

bool HelpWindow::showTopic(HelpTopic topic, QWidget* from) { return showTopic(anchorOf(topic), from); }

bool HelpWindow::showTopic(const QString& context, QWidget* from) {
    const QString path = helpFile_;
    QString why;
    const auto bytes = path.isEmpty() ? std::nullopt : readRegularFile(path, kMaxDataFileBytes, &why);
    if (!bytes) {
        QString text = QStringLiteral("找不到說明檔：%1").arg(QFileInfo(path).absoluteFilePath());
        if (!why.isEmpty()) text += QLatin1Char('\n') + why;
        errorBox(nullptr, text);
        return false;
    }
    const QString html = QString::fromUtf8(*bytes);
    const bool hasTopic = html.contains(QStringLiteral("name=\"%1\"").arg(context)) ||
                          html.contains(QStringLiteral("id=\"%1\"").arg(context));
    if (!hasTopic) {
        errorBox(nullptr, QStringLiteral("說明檔中沒有這個主題：%1").arg(context));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (helpBrowser->source().adjusted(QUrl::RemoveFragment) != url) helpBrowser->setSource(url);
    url.setFragment(context);
    helpBrowser->setSource(url);
    helpBrowser->scrollToAnchor(context);
    topic_ = context;
    placeBesideWindow(from);
    show();
    raise();
    activateWindow();
    return true;
}
