#include "windows/HelpWindow.h"

#include "windows/Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString& helpPath() {
    static QString p;
    return p;
}
HelpWindow*& theViewer() {
    static HelpWindow* w = nullptr;
    return w;
}
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("星橋字塾 說明"));
    resize(640, 520);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    lay->addWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.fragment().isEmpty()) topic_ = url.fragment();
    });
}

HelpWindow* HelpWindow::instance() {
    if (!theViewer()) {
        theViewer() = new HelpWindow();
        // Opened where the learner looks: the middle of the screen, not its corner.
        if (QScreen* s = QGuiApplication::primaryScreen())
            theViewer()->move(s->availableGeometry().center() - theViewer()->rect().center());
    }
    return theViewer();
}

void HelpWindow::setHelpFile(const QString& path) { helpPath() = path; }
QString HelpWindow::helpFile() { return helpPath(); }

bool HelpWindow::showTopic(const QString& context) {
    const QString path = helpPath();
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        errorBox(nullptr, QStringLiteral("找不到說明檔：%1").arg(QFileInfo(path).absoluteFilePath()));
        return false;
    }
    const QString html = QString::fromUtf8(f.readAll());
    const bool hasTopic = html.contains(QStringLiteral("name=\"%1\"").arg(context)) ||
                          html.contains(QStringLiteral("id=\"%1\"").arg(context));
    if (!hasTopic) {
        errorBox(nullptr, QStringLiteral("說明檔中沒有這個主題：%1").arg(context));
        return false;
    }
    HelpWindow* w = instance();
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (w->browser_->source().adjusted(QUrl::RemoveFragment) != url) w->browser_->setSource(url);
    url.setFragment(context);
    w->browser_->setSource(url);
    w->browser_->scrollToAnchor(context);
    w->topic_ = context;
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}
