// SPDX-License-Identifier: GPL-3.0-or-later
#include "Art.h"

#include "data/FontFaces.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstdlib>

QGuiApplication* makeArtApp(int& argc, char** argv) {
    auto* app = new QGuiApplication(argc, argv);
    for (const FontFace& f : fontFaces()) QFont::insertSubstitutions(f.designName, f.installed);
    return app;
}

void saveArt(const QImage& img, const QString& outDir, const QString& relativePath) {
    const QString path = QDir(outDir).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray fmt = relativePath.toLower().endsWith(".bmp") ? "BMP" : QByteArray();
    QImage out = img;
    if (fmt == "BMP") out = img.convertToFormat(QImage::Format_RGB32);
    if (!out.save(path, fmt.isEmpty() ? nullptr : fmt.constData())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QFont artFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
