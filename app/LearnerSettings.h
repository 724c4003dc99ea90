#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Far above what the classroom writes (a few KB), far below what freezes the splash while
// the settings are read.
inline constexpr qint64 kMaxSettingsBytes = 512 * 1024;

// The learner's settings file, where the default QSettings keeps it.
QString learnerSettingsPath();

// Opens the learner's settings. A file larger than kMaxSettingsBytes is never read: it is renamed
// aside (kept, not deleted) and `notice` says so; when it cannot be renamed, the run goes on
// without settings (nullptr). `now` stamps the kept file's name.
std::unique_ptr<QSettings> openLearnerSettings(QString* notice, qint64 now);

// The same for a settings file of a learner's own folder (where learners take turns on one login).
std::unique_ptr<QSettings> openLearnerSettingsAt(const QString& path, QString* notice, qint64 now);
