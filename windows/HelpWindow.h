#pragma once
// The program's own help viewer: the HTML help file beside the program, opened at a topic
// whose anchor is the topic's context string ("mainmenu", "menuitem3", ...).
#include <QRect>
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one viewer of the run: created on first use, freed when the application object goes.
    static HelpWindow* instance();
    // Frees the viewer now; the next use creates a new one.
    static void release();

    // Sets the help file (the classroom sets appDir + "QUARB16.html" at start-up).
    static void setHelpFile(const QString& path);
    static QString helpFile();

    // Shows the file at the topic. A file that cannot be read (missing, not a regular file, too
    // large) or a missing topic is reported in an error box and false is returned; the caller
    // stays open either way. A viewer that opens goes beside `from`, the window that asks (the
    // active window when none is given), so that window stays in sight and usable.
    static bool showTopic(const QString& context, QWidget* from = nullptr);

    // Where a viewer whose frame is `size` opens beside a window whose frame is `beside`, on the
    // screen area `screen`: to its right, else to its left, with the tops aligned; when neither
    // side has room, on the side with more room, narrowed to it if it is at least kMinWidth wide,
    // else kMinWidth wide at the right edge of the screen, so most of the window stays in sight.
    static QRect placeBeside(const QRect& beside, const QSize& size, const QRect& screen);
    static constexpr int kMinWidth = 340;
    static constexpr int kGap = 8;

    // The topic shown last (the anchor of a link the learner followed counts).
    QString currentTopic() const { return topic_; }

private:
    explicit HelpWindow(QWidget* parent = nullptr);
    void placeBesideWindow(const QWidget* from);

    QTextBrowser* helpBrowser;
    QString topic_;
};
