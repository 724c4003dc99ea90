// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom was designed around Windows faces; they are mapped once, by substitution, to the
// free faces installed with the program so every Chinese text keeps a Ming or Kai look.
#include <QFont>

// Registers the classroom's own faces from the Resource folder and the substitutions; call
// once after the QApplication exists and the program's folder is known.
void installFontSubstitutes();

// Whether any face installed on the machine has a glyph for `c` (the rarer characters of the CJK
// extensions are drawn only by faces a machine may lack; without one they show as boxes).
bool someFaceDraws(char32_t c);

// A font by its design name and pixel size; the windows ask through the roles below.
QFont designFont(const QString& family, int pixelSize, bool bold = false);

// The faces by the part they play (data/FontFaces says which family each role is), at a pixel size.
namespace Faces {
QFont ming(int pixelSize, bool bold = false);    // most Chinese text
QFont kai(int pixelSize, bool bold = false);     // titles and the characters asked
QFont latin(int pixelSize, bool bold = false);   // letters, figures and codes
QFont system(int pixelSize, bool bold = false);  // menus, buttons and the windows' own text
}  // namespace Faces
