// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Fonts.h"

#include "core/AppDir.h"
#include "data/FontFaces.h"

#include <QApplication>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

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

bool someFaceDraws(char32_t c) {
    // Every installed face's characters, gathered once: the faces do not change while the
    // classroom runs, and asking fontconfig per character would sort every face each time.
    static FcCharSet* const covered = [] {
        FcCharSet* all = FcCharSetCreate();
        if (FcFontSet* faces = FcConfigGetFonts(nullptr, FcSetSystem)) {
            for (int i = 0; i < faces->nfont; ++i) {
                FcCharSet* chars = nullptr;
                if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch)
                    FcCharSetMerge(all, chars, nullptr);
            }
        }
        return all;
    }();
    return FcCharSetHasChar(covered, c);
}
