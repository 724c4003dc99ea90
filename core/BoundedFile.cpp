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
    if (!info.exists()) return fail(QStringLiteral("找不到這個檔案"));
    if (!info.isFile()) return fail(QStringLiteral("不是一般檔案"));
    if (info.size() > maxBytes)
        return fail(QStringLiteral("檔案太大（%1 個位元組，最多 %2 個）").arg(info.size()).arg(maxBytes));

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(info.isReadable() ? QStringLiteral("無法開啟檔案") : QStringLiteral("沒有讀取這個檔案的權限"));
    // Reserve what the file holds, not the cap: a read of maxBytes would allocate it all up front.
    // The file may grow between the check and the read (or claim size 0, as /proc does), so
    // read on in steps, never taking more than the cap and one byte.
    constexpr qint64 kStep = 64 * 1024;
    QByteArray bytes;
    qint64 want = qMin(qMax<qint64>(info.size(), 0), maxBytes) + 1;
    while (want > 0) {
        const qint64 at = bytes.size();
        bytes.resize(at + want);
        const qint64 got = f.read(bytes.data() + at, want);
        bytes.resize(at + qMax<qint64>(got, 0));
        if (got < want) break;  // the end of the file
        want = qMin(kStep, maxBytes + 1 - bytes.size());
    }
    if (f.error() != QFileDevice::NoError) return fail(QStringLiteral("讀取檔案時出錯"));
    if (bytes.size() > maxBytes)
        return fail(QStringLiteral("檔案太大（超過 %1 個位元組）").arg(maxBytes));
    return bytes;
}
