// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint placeAtOffset(const QRect& classroomFrame, QPoint offset, QSize frameSize, const QRect& available) {
    const QPoint wanted = classroomFrame.topLeft() + offset;
    // Right and bottom edges first, then left and top: a window larger than the screen keeps its
    // title bar and close box in sight.
    const int x = std::max(available.left(), std::min(wanted.x(), available.right() + 1 - frameSize.width()));
    const int y = std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - frameSize.height()));
    return {x, y};
}

QPoint placeCentred(const QRect& classroomFrame, QSize frameSize, const QRect& available) {
    const QPoint offset((classroomFrame.width() - frameSize.width()) / 2, (classroomFrame.height() - frameSize.height()) / 2);
    return placeAtOffset(classroomFrame, offset, frameSize, available);
}

QRect placeBeside(const QRect& classroomFrame, int keepClear, QSize frameSize, int minimumWidth, const QRect& available) {
    const int right = available.right() + 1;
    int width = frameSize.width();
    int x = std::min(classroomFrame.right() + 1, right - width);
    const int clear = classroomFrame.left() + keepClear;
    if (x < clear) {
        width = std::max(minimumWidth, std::min(width, right - clear));
        x = right - width;
    }
    x = std::max(available.left(), x);
    const int y = std::max(available.top(), classroomFrame.top());
    return {x, y, width, frameSize.height()};
}

namespace {

void open(QWidget* window, const QWidget* classroom, const QPoint* offset) {
    if (!window || !classroom || window->isVisible()) return;
    // A window the classroom does not own gets it as its transient parent by hand.
    if (!window->parentWidget()) {
        window->winId();  // makes the native window, to which the parent is given
        if (QWindow* handle = window->windowHandle()) handle->setTransientParent(classroom->window()->windowHandle());
    }
    const QWidget* room = classroom->window();
    const QRect roomFrame = room->frameGeometry();
    // Not framed yet: the window manager gives it the classroom's frame widths.
    const QRect roomInside = room->geometry();
    const QMargins frame(roomInside.left() - roomFrame.left(), roomInside.top() - roomFrame.top(),
                         roomFrame.right() - roomInside.right(), roomFrame.bottom() - roomInside.bottom());
    const QSize frameSize = window->size().grownBy(frame);
    const QScreen* screen = room->screen() ? room->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : roomFrame;
    window->move(offset ? placeAtOffset(roomFrame, *offset, frameSize, available)
                        : placeCentred(roomFrame, frameSize, available));
}

}  // namespace

void openAtOffset(QWidget* window, const QWidget* classroom, QPoint offset) { open(window, classroom, &offset); }
void openCentred(QWidget* window, const QWidget* classroom) { open(window, classroom, nullptr); }
