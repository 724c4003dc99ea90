#pragma once
// The program's own help viewer: the HTML help file beside the program, opened at a topic
// whose anchor is the topic's context string ("mainmenu", "menuitem3", ...).
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one viewer of the run (created on first use).
    static HelpWindow* instance();

    // Sets the help file (the classroom sets appDir + "QUARB16.html" at start-up).
    static void setHelpFile(const QString& path);
    static QString helpFile();

    // Shows the file at the topic. A missing file or topic is reported in an error box and
    // false is returned; the caller stays open either way.
    static bool showTopic(const QString& context);

    QString currentTopic() const { return topic_; }
    QTextBrowser* browser() const { return browser_; }

private:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser_;
    QString topic_;
};
