/*
 * Finds the learner's settings file and opens it, with a check of its size beforehand. Both ways
 * of opening go through moveAsideIfHuge() before they make a QSettings, since QSettings would read
 * the file. After a successful rename the settings start empty at the old path; after a failed one
 * the caller gets nullptr and has to do without. A given notice is emptied at each call and filled
 * only in those two cases.
 */
#include "app/LearnerSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString learnerSettingsPath() {
    // Where the default QSettings (native format, user scope) reads, found without reading it.
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty()) organization = QStringLiteral("Unknown Organization");  // as QSettings names it
    // This has to be the very file that QSettings() in openLearnerSettings() picks, or the size of
    // another file would be checked.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(organization + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".conf"));
}

namespace {
// False when the file is too large and could not be moved aside: then it is not to be read.
bool moveAsideIfHuge(const QString& path, QString* notice, qint64 now) {
    if (notice) notice->clear();
    const QFileInfo info(path);
    // A missing file passes, and so does one of exactly 524288 bytes.
    if (!info.isFile() || info.size() <= kMaxSettingsBytes) return true;

    const QString stamp = QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target;
    // A second file set aside within the same second gets "-2" after the stamp, so the earlier one
    // is kept.
    for (int n = 1;; ++n) {
        target = info.dir().filePath(info.completeBaseName() + QStringLiteral("-too-large-") + stamp +
                                     (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".conf"));
        if (!QFileInfo::exists(target)) break;
    }
    const QString size = QString::number(double(info.size()) / (1024 * 1024), 'f', 1);
    if (!QFile::rename(path, target)) {
        if (notice)
            *notice = QStringLiteral("設定檔太大（%1 MB），也無法改名保留：\n%2\n這次上課不讀取也不保存設定，練習照常進行。"
                                     "請把這個檔案移走，下次上課會建立新的設定檔。")
                          .arg(size, QDir::toNativeSeparators(path));
        return false;
    }
    if (notice)
        *notice = QStringLiteral("設定檔太大（%1 MB），已改名保留為：\n%2\n這次上課從預設的設定開始，練習照常進行。")
                      .arg(size, QDir::toNativeSeparators(target));
    return true;
}
}  // namespace

std::unique_ptr<QSettings> openLearnerSettings(QString* notice, qint64 now) {
    if (!moveAsideIfHuge(learnerSettingsPath(), notice, now)) return nullptr;
    return std::make_unique<QSettings>();
}

std::unique_ptr<QSettings> openLearnerSettingsAt(const QString& path, QString* notice, qint64 now) {
    if (!moveAsideIfHuge(path, notice, now)) return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
