// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Fonts.h"

#include "core/AppDir.h"
#include "data/FontFaces.h"

#include <QApplication>
#include <QFontDatabase>

void installFontSubstitutes() {
    for (const FontFace& f : fontFaces()) QFont::insertSubstitutions(f.designName, f.installed);
    QApplication::setFont(Faces::system(13));
}

QFont designFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

namespace Faces {
QFont ming(int pixelSize, bool bold) { return designFont(familyOf(FaceRole::Ming), pixelSize, bold); }
QFont kai(int pixelSize, bool bold) { return designFont(familyOf(FaceRole::Kai), pixelSize, bold); }
QFont latin(int pixelSize, bool bold) { return designFont(familyOf(FaceRole::Latin), pixelSize, bold); }
QFont system(int pixelSize, bool bold) { return designFont(familyOf(FaceRole::System), pixelSize, bold); }
}  // namespace Faces
