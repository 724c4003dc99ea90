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

// Saves `img` as outDir/relativePath (folders made as needed); BMP when the name ends in .bmp
// (any case), else by suffix. Exits the program with a message on failure.
void saveArt(const QImage& img, const QString& outDir, const QString& relativePath);

// A font by design name and pixel size (faces mapped as in the program); familyOf() names the
// family of each role.
QFont artFont(const QString& family, int pixelSize, bool bold = false);
