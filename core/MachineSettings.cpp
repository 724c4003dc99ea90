// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MachineSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
constexpr qint64 kMaxBytes = 64 * 1024;  // a hand-written file of a few lines; anything larger is not one
}

QStringList machineSettingsFolders() {
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("XDG_CONFIG_DIRS");
    for (const QString& folder : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) folders << folder;
    if (folders.isEmpty()) folders << QStringLiteral("/etc/xdg");
    return folders;
}

MachineSettings readMachineSettings(const QStringList& folders) {
    MachineSettings result;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("quarb16/classroom.conf"));
        const QFileInfo info(path);
        if (!info.exists()) continue;
        result.file = path;
        if (!info.isFile() || !info.isReadable()) {
            result.problems << QStringLiteral("無法讀取電腦的設定檔 %1，這部電腦當作家用。").arg(path);
            return result;
        }
        if (info.size() > kMaxBytes) {
            result.problems << QStringLiteral("電腦的設定檔 %1 太大，不是設定檔，這部電腦當作家用。").arg(path);
            return result;
        }
        QSettings file(path, QSettings::IniFormat);
        if (file.status() != QSettings::NoError) {
            result.problems << QStringLiteral("電腦的設定檔 %1 格式有誤，這部電腦當作家用。").arg(path);
            return result;
        }
        const QString mode = file.value(QStringLiteral("learners/mode"), QStringLiteral("home")).toString().trimmed();
        if (mode.compare(QLatin1String("shared"), Qt::CaseInsensitive) == 0)
            result.shared = true;
        else if (mode.compare(QLatin1String("home"), Qt::CaseInsensitive) != 0)
            result.problems << QStringLiteral("電腦的設定檔 %1 裡的 mode=%2 不明白（應為 home 或 shared），這部電腦當作家用。")
                                   .arg(path, mode);
        result.classList = file.value(QStringLiteral("learners/class_list")).toString().trimmed();
        result.listsFolder = file.value(QStringLiteral("lists/folder")).toString().trimmed();
        return result;
    }
    return result;
}
