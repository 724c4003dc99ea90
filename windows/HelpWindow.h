// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own help viewer: the HTML help file beside the program, opened at a topic
// (one of the file's anchors).
#include <QRect>
#include <QString>
#include <QWidget>

class QTextBrowser;

// The topics the program opens by itself. Each is an anchor of the help file, which keeps its
// own names for them (anchorOf).
enum class HelpTopic {
    Contents,      // the contents page
    Notes,         // 倉頡筆記, the notes on the method
    Introduction,  // 軟體簡介
    Usage,         // 使用簡介
    CourseGuide,   // 課程指引
    Menus,         // 選單功能
    ExerciseBar,   // 練習按鈕
    Toolbar,       // 工具棒
    Advice,        // 使用建議
};
inline constexpr HelpTopic kHelpTopics[] = {
    HelpTopic::Contents, HelpTopic::Notes,   HelpTopic::Introduction, HelpTopic::Usage,  HelpTopic::CourseGuide,
    HelpTopic::Menus,    HelpTopic::ExerciseBar, HelpTopic::Toolbar,  HelpTopic::Advice,
};
// The help file's anchor of the topic.
QString anchorOf(HelpTopic topic);

// One viewer serves the whole run: the window owner makes it and hands it to the windows that
// open help. A window of its own (a parent would be blocked by the modal windows that open it).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens `helpFile` when a topic is asked for; the viewer first stands in the middle of the screen.
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);

    void setHelpFile(const QString& path) { helpFile_ = path; }
    QString helpFile() const { return helpFile_; }

    // Shows the file at the topic. A file that cannot be read (missing, not a regular file, too
    // large) or a missing topic is reported in an error box and false is returned; the caller
    // stays open either way. A viewer that opens goes beside `from`, the window that asks (the
    // active window when none is given), so that window stays in sight and usable.
    bool showTopic(HelpTopic topic, QWidget* from = nullptr);
    // The same for any anchor of the file.
    bool showTopic(const QString& context, QWidget* from = nullptr);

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
    void placeBesideWindow(const QWidget* from);

    QTextBrowser* helpBrowser;
    QString helpFile_;
    QString topic_;
};
