#include "core/ExList.h"

#include <QFile>
#include <QFileInfo>

QList<ExItem> parseItems(const QByteArray& bytes) {
    QList<ExItem> out;
    qsizetype end = bytes.indexOf('\0');
    if (end < 0) end = bytes.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            out.append(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < end) out.append(bytes.mid(start, end - start));
    return out;
}

bool loadItemsFile(const QString& path, ExList& into, QString* error) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open file \"%1\". %2").arg(full, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("Cannot open file \"%1\". %2").arg(full, f.errorString());
        return false;
    }
    into.items = parseItems(bytes);
    return true;
}

QByteArray itemChar(const ExItem& item) { return item.left(2); }
