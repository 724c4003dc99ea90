#include "core/BoundedFile.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* why) {
    auto fail = [why](const QString& reason) -> std::optional<QByteArray> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);  // follows links: a link to a regular file is fine
    if (!info.exists()) return fail(QStringLiteral("找不到這個檔案"));
    if (!info.isFile()) return fail(QStringLiteral("不是一般檔案"));
    if (info.size() > maxBytes)
        return fail(QStringLiteral("檔案太大（%1 個位元組，最多 %2 個）").arg(info.size()).arg(maxBytes));

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(info.isReadable() ? QStringLiteral("無法開啟檔案") : QStringLiteral("沒有讀取這個檔案的權限"));
    // The file may grow between the check and the read: never take more than the cap.
    QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) return fail(QStringLiteral("讀取檔案時出錯"));
    if (bytes.size() > maxBytes)
        return fail(QStringLiteral("檔案太大（超過 %1 個位元組）").arg(maxBytes));
    return bytes;
}
