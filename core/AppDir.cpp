#include "core/AppDir.h"

#include <QCoreApplication>

namespace {
QString& overrideDir() {
    static QString d;
    return d;
}
}  // namespace

QString appDir() {
    if (!overrideDir().isEmpty()) return overrideDir();
    return QCoreApplication::applicationDirPath() + "/";
}

void setAppDir(const QString& dir) {
    overrideDir() = dir.isEmpty() || dir.endsWith('/') ? dir : dir + "/";
}
