// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the picture generators: a GUI application for fonts, the font
// mapping, and saving into the Resource folder.
#include "data/FontFaces.h"

#include <QFont>
#include <QImage>
#include <QString>

class QGuiApplication;

// Creates the application (fonts need one) with the design-face substitutions installed.
QGuiApplication* makeArtApp(int& argc, char** argv);

// The scale the pictures are drawn at: 1 for the files the windows are laid out for, 2 for their
// sharp siblings on a high-density screen. A generator draws everything once at each scale.
int artScale();
void setArtScale(int scale);

// A canvas of w x h picture pixels at the current scale, not filled: a painter on it draws in
// picture pixels (its device pixel ratio is the scale), pixel loops see the canvas's own size.
QImage artCanvas(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// Part of a picture, `r` in picture pixels.
QImage artCopy(const QImage& img, const QRect& r);

// Saves `img` as outDir/name (folders made as needed); BMP when `name` ends in .bmp
// (any case), else by suffix. Drawn at scale 2, it goes beside that file as name@2x.png
// (Classroom.bmp -> Classroom@2x.png), the name the program looks for on a high-density screen.
// Exits the program with a message on failure.
void saveArt(const QImage& img, const QString& outDir, const QString& name);

// A font by design name and pixel size (faces mapped as in the program); familyOf() names the
// family of each role.
QFont artFont(const QString& family, int pixelSize, bool bold = false);
