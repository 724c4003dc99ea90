// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom's scene: the bee flying over the classroom picture, the turning book of the answer
// panel, the clock of the status bar and the tune behind it all. Its parts lie in three places of
// the classroom, so the window hands in the parent of each while it builds itself, and the parts
// keep the place in the window's order they have always had.
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class PaintArea;
class QFrame;
class QLabel;
class QSoundEffect;
class QTimer;

// Every part carries its member's name as objectName; the scene itself is "scene".
class ClassroomScene : public QObject {
    Q_OBJECT
public:
    // `window` is the classroom: nobody sees the animations of a hidden or minimised one.
    explicit ClassroomScene(QWidget* window);

    // The bee's backdrop, one of the classroom's largest pictures (Classroom::largestPictures()).
    static QString beeBackdropPicture();

    // The parts, built where the window wants them: the bee's area over the classroom picture,
    // the book in the answer panel (a click on it calls `onClick`), the clock's two sections
    // (returned, so the window can place its status bar clear of it), and the timers.
    void buildBeeArea(QWidget* parent);
    void buildBookArea(QWidget* parent, std::function<void()> onClick);
    QFrame* buildClock(QWidget* parent);
    void buildTimers();

    // Start-up: the clock blank until its first tick, the bee at the top, the pictures read (the
    // paths of unreadable ones added to `missing`), the clock and the animations running. The
    // tune is checked apart, after every picture, so one box can name them all.
    void start(QStringList* missing);
    void checkMusic(QStringList* missing);
    // Closing: the tune stops, the animations end for good and their pictures are let go.
    void shutDown();
    // While the window is shown and not minimised, the bee and the book move.
    void resumeAnimations();
    void pauseAnimations();

    // The clock shows from its next tick on, or hides at it.
    void setClockShown(bool shown) { clockShown_ = shown; }
    // What the timers call: the clock, the bee and the book.
    void tickClock();
    void moveBee();
    void turnBookPage();

    // The music: started afresh or stopped; whether it is on, the player of the tune now
    // sounding, if any (a new one for every start), and the tune's file.
    void playMusic();
    void stopMusic();
    bool musicPlaying() const { return musicPlaying_; }
    QSoundEffect* musicPlayer() const { return music_; }
    QString musicFile() const { return musicFile_; }
    // The two sections of the clock.
    QString clockDate() const;
    QString clockTime() const;

    // The bee as read at start-up (null where a file could not be read) and as it flies: its
    // picture for each wing position (1 or 2; clear around the bee), its size, the backdrop of
    // its area, the area's canvas as last drawn, its place there and the wing position it draws
    // next.
    const QImage& beePicture(int wings) const { return wings == 1 ? bee1Pic_ : bee2Pic_; }
    QSize beeSize() const { return QSize(beeWidth_, beeHeight_); }
    const QImage& beeBackdrop() const { return beeBack_; }
    const QImage& beeCanvas() const { return beeCanvas_; }
    QPoint beePosition() const { return QPoint(beeX_, beeY_); }
    int beeFrame() const { return beeFrame_; }
    // The turning book: the page it shows (1..5) and each page's picture.
    int bookFrame() const { return bookFrame_; }
    const QImage& bookPage(int n) const { return bookPics_[n]; }

private:
    void loadPictures(QStringList* missing);
    void dropMusic();
    void paintBee(QPainter& p);
    void paintBook(QPainter& p);
    QRect beeInk();

    QWidget* window_;
    // --- parts (objectName = member name) ---
    PaintArea* beeArea = nullptr;
    PaintArea* bookArea = nullptr;
    QFrame* clockHeader = nullptr;
    QLabel* headerDate = nullptr;
    QLabel* headerTime = nullptr;
    QTimer* clockTimer = nullptr;
    QTimer* beeTimer = nullptr;
    QTimer* bookTimer = nullptr;

    // --- state ---
    QString musicFile_;
    QSoundEffect* music_ = nullptr;
    bool musicPlaying_ = false;
    bool musicUsable_ = false;  // the music file was found whole at start-up
    bool clockShown_ = true;
    bool animationsOn_ = false;  // from creation until the classroom closes

    QImage bee1Pic_, bee2Pic_, beeCanvas_, beeBack_;
    QImage bookPics_[6];  // 1..5
    int beeFrame_ = 1;
    int beeX_ = 0;
    int beeY_ = 0;
    int beeWidth_ = 0;
    int beeHeight_ = 0;
    bool beeUp_ = false;
    bool beeDown_ = true;
    // The part of the canvas the last bee frame drew on; the rest of the canvas is the backdrop.
    QRect beeDrawn_;
    int bookFrame_ = 1;
    // Where the bee pictures change what lies under them, for the pictures it was worked out for.
    QRect beeInk_;
    qint64 beeInkKeys_[2] = {};
};

// A plain paint area whose painting, and what a click in it does, its owner hands in.
class PaintArea : public QWidget {
    Q_OBJECT
public:
    explicit PaintArea(std::function<void(QPainter&)> paint, QWidget* parent = nullptr);
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void(QPainter&)> paint_;
    std::function<void()> onClick_;
};
