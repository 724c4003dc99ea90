// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FontFaces.h"

QString familyOf(FaceRole role) {
    switch (role) {
    case FaceRole::Ming: return QStringLiteral("新細明體");
    case FaceRole::Kai: return QStringLiteral("標楷體");
    case FaceRole::Latin: return QStringLiteral("Times New Roman");
    case FaceRole::System: return QStringLiteral("System");
    }
    return {};
}

const QList<FontFace>& fontFaces() {
    // The system's Noto Serif CJK TC: its glyphs put Taiwan's punctuation in the middle of the
    // cell (a comma at the bottom left, as AR PL UMing TW draws it, reads as a full stop). Its
    // lines stand almost 1.5 em apart; boxes drawn for tighter lines set their own (SpacedLabel).
    // AR PL UMing TW is the last resort.
    static const QStringList ming = {"Noto Serif CJK TC", "AR PL UMing TW"};
    static const QStringList kai = {"AR PL UKai TW", "Noto Serif CJK TC"};
    // Latin faces keep a Latin look; Chinese text in them falls back to the Ming face.
    // The other names stand for the same faces wherever a text asks for them by name.
    static const QList<FontFace> faces = {
        {familyOf(FaceRole::Ming), ming},
        {"細明體", ming},
        {"PMingLiU", ming},
        {"MingLiU", ming},
        {familyOf(FaceRole::Kai), kai},
        {"DFKai-SB", kai},
        {familyOf(FaceRole::Latin), QStringList{"DejaVu Serif"} + ming},
        {"MS Sans Serif", QStringList{"DejaVu Sans"} + ming},
        {familyOf(FaceRole::System), QStringList{"DejaVu Sans"} + ming},
    };
    return faces;
}
