// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppDir.h"

#include <QStandardPaths>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Set for this file by the build: the installed data folder relative to the installed program.
#ifndef QUARB_DATA_FROM_BIN
#error "QUARB_DATA_FROM_BIN is set by the build"
#endif

namespace {
QString& overrideDir() {
    static QString d;
    return d;
}

bool holdsResources(const QString& dir) { return QFileInfo(dir + QStringLiteral("/Resource")).isDir(); }
}  // namespace

QString findDataDir(const QString& programDir, const QString& dataFromProgram) {
    // No program folder (no application object yet): nothing to look for beside it.
    if (programDir.isEmpty()) return QStringLiteral("/");
    if (holdsResources(programDir)) return programDir + '/';
    const QString installed = QDir::cleanPath(programDir + '/' + dataFromProgram);
    if (holdsResources(installed)) return installed + '/';
    // Neither: what is missing is reported beside the program, where a copied folder would be.
    return programDir + '/';
}

QString appDir() {
    if (!overrideDir().isEmpty()) return overrideDir();
    return findDataDir(QCoreApplication::applicationDirPath(), QStringLiteral(QUARB_DATA_FROM_BIN));
}

void setAppDir(const QString& dir) {
    overrideDir() = dir.isEmpty() || dir.endsWith('/') ? dir : dir + "/";
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
