// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MachineSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Finds the machine's classroom.conf and turns it into a MachineSettings. machineSettingsFolders()
// gives the search order, readMachineSettings() settles on the first file that exists, and
// readClassServer() fills in the server part last. Trouble never stops the program: a line for the
// learner goes into problems and the affected settings keep their defaults, which mean home use
// and no server.
constexpr qint64 kMaxBytes = 64 * 1024;  // a hand-written file of a few lines; anything larger is not one


void readClassServer(QSettings& file, const QString& path, MachineSettings& result) {
    ClassServerSettings& server = result.classServer;
    file.beginGroup(QStringLiteral("class_server"));
    // Keys are relative to the group opened above, so this helper must not be called after
    // endGroup().
    auto text = [&](const char* key) { return file.value(QLatin1String(key)).toString().trimmed(); };
    server.host = text("host");
    server.database = text("database");
    server.user = text("user");
    // Not trimmed like the others, since blanks can belong to a password.
    server.password = file.value(QStringLiteral("password")).toString();
    server.className = text("class");
    server.machine = text("machine");
    server.sslMode = text("sslmode").toLower();
    const QString port = text("port");
    file.endGroup();
    // With none of the three filled in, the machine has no server and nothing is reported,
    // whatever else the section holds.
    if (server.host.isEmpty() && server.database.isEmpty() && server.user.isEmpty()) return;
    static const QStringList kSslModes = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                          QStringLiteral("require"), QStringLiteral("verify-ca"),
                                          QStringLiteral("verify-full")};
    bool portOk = true;
    // An absent port keeps the default 5432. "54x" fails to parse and 70000 parses but is out of
    // range, so both are reported.
    if (!port.isEmpty()) {
        const int n = port.toInt(&portOk);
        portOk = portOk && n > 0 && n < 65536;
        if (portOk) server.port = n;
    }
    QStringList wrong;
    if (!server.configured()) wrong << QStringLiteral("要有 host、database 和 user");
    if (!portOk) wrong << QStringLiteral("port=%1 不是連接埠號碼").arg(port);
    if (!server.sslMode.isEmpty() && !kSslModes.contains(server.sslMode))
        wrong << QStringLiteral("sslmode=%1 不明白").arg(server.sslMode);
    if (!wrong.isEmpty()) {
        result.problems << QStringLiteral("電腦的設定檔 %1 裡的班級伺服器設定有誤（%2），學習記錄只留在這部電腦。")
                               .arg(path, wrong.join(QStringLiteral("；")));
        // One wrong value drops the whole section, so rows are never sent with half-understood
        // settings; the learner settings read earlier stay.
        server = ClassServerSettings();
    }
}

}  // namespace

QStringList machineSettingsFolders() {
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // Relative entries are dropped, as they would depend on the directory the program was started
    // in.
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
        // Only a missing file moves the search on. A file that exists but cannot be used ends it,
        // so later folders are not consulted.
        if (!info.exists()) continue;
        // Set before the checks, so the caller can tell a rejected file from no file.
        result.file = path;
        if (!info.isFile() || !info.isReadable()) {
            result.problems << QStringLiteral("無法讀取電腦的設定檔 %1，這部電腦當作家用。").arg(path);
            return result;
        }
        // Checked before QSettings opens the file and parses it.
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
        readClassServer(file, path, result);
        return result;
    }
    return result;
}
