// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar pictures more than one window shows, drawn once so every window shows the same
// picture, and the frame they are drawn in: 52 x 42, coloured under the pointer and grey at
// rest.
#include <QColor>
#include <QImage>

class QPainter;

using ToolbarDrawing = void (*)(QPainter&);

// The coloured look of a toolbar picture: `draw` painted smoothly on a clear 52 x 42 canvas.
QImage toolbarPicture(ToolbarDrawing draw);

// The resting look: the same picture in soft greys that still show its shading, with the same
// outline so the button does not jump under the pointer.
QImage toolbarGrey(const QImage& coloured);

// The round-capped outline every toolbar drawing uses.
void outlinePen(QPainter& p, QColor c, double width = 1.4);

// An alarm clock at ten past ten: the time limit.
void drawAlarmClock(QPainter& p);

// An open door with an arrow going out: leaving the window.
void drawDoor(QPainter& p);
