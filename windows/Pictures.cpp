#include "windows/Pictures.h"

#include "core/AppDir.h"
#include "windows/Prompter.h"

#include <QFileInfo>

QImage loadImage(const QString& relativePath, QStringList* missing) {
    const QString path = appDir() + relativePath;
    QImage img(path);
    if (img.isNull() && missing) missing->append(QFileInfo(path).absoluteFilePath());
    return img;
}

QPixmap loadPixmap(const QString& relativePath, QStringList* missing) {
    return QPixmap::fromImage(loadImage(relativePath, missing));
}

void reportMissing(QWidget* parent, const QStringList& missing) {
    if (missing.isEmpty()) return;
    errorBox(parent, QStringLiteral("無法開啟以下檔案：\n") + missing.join('\n'));
}
