#include "data/FontFaces.h"

const QList<FontFace>& fontFaces() {
    // StarBridge Ming is Noto Serif CJK TC with lines one em apart, the spacing the windows
    // were laid out for. Noto's glyphs put Taiwan's punctuation in the middle of the cell (a
    // comma at the bottom left, as AR PL UMing TW draws it, reads as a full stop). If the made
    // face is missing, Noto Serif CJK TC itself is next; AR PL UMing TW is the last resort.
    static const QStringList ming = {"StarBridge Ming", "Noto Serif CJK TC", "AR PL UMing TW"};
    static const QStringList kai = {"AR PL UKai TW", "StarBridge Ming", "Noto Serif CJK TC"};
    // Latin faces keep a Latin look; Chinese text in them falls back to the Ming face.
    static const QList<FontFace> faces = {
        {"新細明體", ming},
        {"細明體", ming},
        {"PMingLiU", ming},
        {"MingLiU", ming},
        {"標楷體", kai},
        {"DFKai-SB", kai},
        {"Times New Roman", QStringList{"DejaVu Serif"} + ming},
        {"MS Sans Serif", QStringList{"DejaVu Sans"} + ming},
        {"System", QStringList{"DejaVu Sans"} + ming},
    };
    return faces;
}

const QStringList& classroomFontFiles() {
    static const QStringList files = {"Fonts/StarBridgeMing-Regular.otf", "Fonts/StarBridgeMing-Bold.otf"};
    return files;
}
