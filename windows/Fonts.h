#pragma once
// The classroom was designed around Windows faces; they are mapped once, by substitution, to the
// free faces installed with the program so every Chinese text keeps a Ming or Kai look.
#include <QFont>

// Registers the classroom's own faces from the Resource folder and the substitutions; call
// once after the QApplication exists and the program's folder is known.
void installFontSubstitutes();

// A font by its design name and pixel size, e.g. designFont("標楷體", 96, true).
QFont designFont(const QString& family, int pixelSize, bool bold = false);
