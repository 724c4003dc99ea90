// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the classroom's other windows open. The classroom was laid out filling its 640 × 480
// screen, so a window's position in that layout is its offset from the classroom's top-left, and
// a window laid out centred on the screen was centred on the classroom. Opening each one at that
// offset from wherever the classroom now is keeps it beside the learner's work on a large screen;
// the classroom also becomes its transient parent, which a Wayland compositor (where a program
// cannot place its own windows) uses to open it over the classroom.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Offsets from the classroom's top-left (of its frame, as of the window's).
inline constexpr QPoint kRecordWindowOffset{198, 68};
inline constexpr QPoint kHintWindowOffset{10, 74};

// The frame's top-left for a window of `frameSize` at `offset` from `classroomFrame`, moved just
// enough to lie inside `available` (its top-left corner kept in sight if it is larger).
QPoint placeAtOffset(const QRect& classroomFrame, QPoint offset, QSize frameSize, const QRect& available);
// The same for a window centred on the classroom.
QPoint placeCentred(const QRect& classroomFrame, QSize frameSize, const QRect& available);

// Where 查碼 opens: its frame right of the classroom's; on a screen too narrow for that, over the
// classroom's right side but clear of what the learner reads and types in (the speech bubble ends
// `keepClear` pixels from the classroom frame's left), narrowed down to `minimumWidth` when it must.
// A screen too narrow even then gives the window its minimum width at the screen's right edge.
QRect placeBeside(const QRect& classroomFrame, int keepClear, QSize frameSize, int minimumWidth, const QRect& available);

// Moves `window`, not shown yet, to `offset` from `classroom` (or centred on it) and makes the
// classroom its transient parent. A window already on the screen stays where the learner has it.
void openAtOffset(QWidget* window, const QWidget* classroom, QPoint offset);
void openCentred(QWidget* window, const QWidget* classroom);
