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
    // StarBridge Ming is Noto Serif CJK TC with lines one em apart, the spacing the windows
    // were laid out for. Noto's glyphs put Taiwan's punctuation in the middle of the cell (a
    // comma at the bottom left, as AR PL UMing TW draws it, reads as a full stop). If the made
    // face is missing, Noto Serif CJK TC itself is next; AR PL UMing TW is the last resort.
    static const QStringList ming = {"StarBridge Ming", "Noto Serif CJK TC", "AR PL UMing TW"};
    static const QStringList kai = {"AR PL UKai TW", "StarBridge Ming", "Noto Serif CJK TC"};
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

const QStringList& classroomFontFiles() {
    static const QStringList files = {"Fonts/StarBridgeMing-Regular.otf", "Fonts/StarBridgeMing-Bold.otf"};
    return files;
}
