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

namespace {
int currentScale = 1;
}

int artScale() { return currentScale; }

void setArtScale(int scale) { currentScale = scale; }

QImage artCanvas(int w, int h, QImage::Format format) {
    QImage img(w * currentScale, h * currentScale, format);
    img.setDevicePixelRatio(currentScale);
    return img;
}

QImage artCopy(const QImage& img, const QRect& r) {
    const qreal s = img.devicePixelRatio();
    QImage part = img.copy(QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s).toRect());
    part.setDevicePixelRatio(s);
    return part;
}

void saveArt(const QImage& img, const QString& outDir, const QString& name) {
    QString relativePath = name;
    // The sharp sibling is a PNG whatever the first is: a BMP twice the size would be four times
    // the bytes for no gain.
    if (currentScale != 1)
        relativePath = name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@%1x.png").arg(currentScale);
    const QString path = QDir(outDir).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray fmt = relativePath.toLower().endsWith(".bmp") ? "BMP" : QByteArray();
    QImage out = img;
    // A BMP has no transparency: its sibling shows the same opaque pixels.
    if (name.toLower().endsWith(".bmp")) out = img.convertToFormat(QImage::Format_RGB32);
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
