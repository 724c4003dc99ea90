#include "windows/Fonts.h"

#include "core/AppDir.h"
#include "data/FontFaces.h"

#include <QApplication>
#include <QFontDatabase>

void installFontSubstitutes() {
    for (const QString& file : classroomFontFiles())
        QFontDatabase::addApplicationFont(appDir() + QStringLiteral("Resource/") + file);
    for (const FontFace& f : fontFaces()) QFont::insertSubstitutions(f.designName, f.installed);
    QApplication::setFont(designFont(QStringLiteral("System"), 13));
}

QFont designFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
