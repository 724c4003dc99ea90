// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BoundedFile.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* why) {
    auto fail = [why](const QString& reason) -> std::optional<QByteArray> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);  // follows links: a link to a regular file is fine
    if (!info.exists()) return fail(QStringLiteral("No such file or directory"));
    if (!info.isFile()) return fail(QStringLiteral("Not a regular file"));
    if (info.size() > maxBytes)
        return fail(QStringLiteral("File too large (%1 bytes, at most %2)").arg(info.size()).arg(maxBytes));

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    // The file may grow between the check and the read: never take more than the cap.
    QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) return fail(f.errorString());
    if (bytes.size() > maxBytes)
        return fail(QStringLiteral("File too large (more than %1 bytes)").arg(maxBytes));
    return bytes;
}
