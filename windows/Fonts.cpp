#include "windows/Fonts.h"

#include <QApplication>

void installFontSubstitutes() {
    const QStringList ming = {"AR PL UMing TW", "Noto Sans CJK TC"};
    const QStringList kai = {"AR PL UKai TW", "Noto Sans CJK TC"};
    QFont::insertSubstitutions(QStringLiteral("新細明體"), ming);
    QFont::insertSubstitutions(QStringLiteral("細明體"), ming);
    QFont::insertSubstitutions(QStringLiteral("PMingLiU"), ming);
    QFont::insertSubstitutions(QStringLiteral("MingLiU"), ming);
    QFont::insertSubstitutions(QStringLiteral("標楷體"), kai);
    QFont::insertSubstitutions(QStringLiteral("DFKai-SB"), kai);
    // Latin faces: a serif and a sans, with a Ming face behind them for any Chinese text.
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {"DejaVu Serif", "AR PL UMing TW", "Noto Sans CJK TC"});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {"DejaVu Sans", "AR PL UMing TW", "Noto Sans CJK TC"});
    QFont::insertSubstitutions(QStringLiteral("System"), {"DejaVu Sans", "AR PL UMing TW", "Noto Sans CJK TC"});
    QApplication::setFont(designFont(QStringLiteral("System"), 13));
}

QFont designFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
