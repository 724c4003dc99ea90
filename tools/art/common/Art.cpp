#include "Art.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstdlib>

QGuiApplication* makeArtApp(int& argc, char** argv) {
    auto* app = new QGuiApplication(argc, argv);
    const QStringList ming = {"AR PL UMing TW", "Noto Sans CJK TC"};
    const QStringList kai = {"AR PL UKai TW", "Noto Sans CJK TC"};
    QFont::insertSubstitutions(QStringLiteral("新細明體"), ming);
    QFont::insertSubstitutions(QStringLiteral("細明體"), ming);
    QFont::insertSubstitutions(QStringLiteral("標楷體"), kai);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {"DejaVu Serif", "AR PL UMing TW"});
    QFont::insertSubstitutions(QStringLiteral("System"), {"DejaVu Sans", "AR PL UMing TW"});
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
