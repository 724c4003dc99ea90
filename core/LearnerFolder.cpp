// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LearnerFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

namespace {
// Limit of the readable part of a folder name in UTF-16 units, underscores included; the hyphen
// and hash come on top.
constexpr int kReadableChars = 40;
}

QString Learner::shownAs() const {
    if (className.isEmpty()) return name;
    return QStringLiteral("%1 %2號 %3").arg(className, number, name);
}

// Composed and decomposed forms of a letter, and extra blanks, come out the same, so they lead to
// the same folder.
QString normalLearnerText(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).simplified();
}

QString learnerFolderName(const Learner& learner) {
    // The separators keep the fields apart: class "1" with number "23" and class "12" with number
    // "3" would otherwise both begin with "123".
    const QString identity = normalLearnerText(learner.className) + QChar(0x1F) + normalLearnerText(learner.number) +
                             QChar(0x1F) + normalLearnerText(learner.name);
    QString readable;
    for (const QString& part : {learner.className, learner.number, learner.name}) {
        for (const QChar c : normalLearnerText(part)) {
            if (readable.size() >= kReadableChars) break;
            // Letters and digits only, and no half of a surrogate pair: nothing a file system,
            // a shell or a network share reads as anything else.
            if (c.isLetterOrNumber() && !c.isSurrogate()) readable += c;
        }
        // An empty part adds no second underscore, because the text then still ends with the one
        // before.
        if (!readable.isEmpty() && !readable.endsWith(QLatin1Char('_')) && readable.size() < kReadableChars)
            readable += QLatin1Char('_');
    }
    while (readable.endsWith(QLatin1Char('_'))) readable.chop(1);
    if (readable.isEmpty()) readable = QStringLiteral("learner");
    // The hash covers the whole normalized identity, so learners whose readable parts agree after
    // dropping or cutting characters still get different names. Changing the normalization, the
    // separators or the length kept would send existing learners to new folders.
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return readable + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString learnersRoot(const QString& loginDataFolder) { return QDir(loginDataFolder).filePath(QStringLiteral("learners")); }

LearnerPlace learnerPlace(const QString& loginDataFolder, const Learner& learner) {
    const QDir folder(QDir(learnersRoot(loginDataFolder)).filePath(learnerFolderName(learner)));
    return {folder.absolutePath(), folder.absoluteFilePath(QStringLiteral("history.sqlite")),
            folder.absoluteFilePath(QStringLiteral("settings.conf"))};
}

LearnerFolderHold::LearnerFolderHold(const LearnerPlace& place, const Learner& learner) {
    if (!QDir().mkpath(place.folder)) {
        why_ = QStringLiteral("無法建立你的資料夾：\n%1\n這次上課不保存學習歷程和設定，練習照常進行。")
                   .arg(QDir::toNativeSeparators(place.folder));
        return;
    }
    // The name as shown, for whoever looks in the folder (a teacher finding a pupil's history).
    QSaveFile name(QDir(place.folder).filePath(QStringLiteral("learner.txt")));
    // A failure here is passed over, since the file is only informative. It is written before the
    // lock is tried, so also when the history is in use elsewhere.
    if (name.open(QIODevice::WriteOnly)) {
        name.write(learner.shownAs().toUtf8() + '\n');
        name.commit();
    }
    lock_ = std::make_unique<QLockFile>(QDir(place.folder).filePath(QStringLiteral("history.lock")));
    lock_->setStaleLockTime(kStaleAfterMs);
    // A timeout of 0 makes one attempt and returns at once instead of waiting for the other
    // holder.
    if (lock_->tryLock(0)) {
        held_ = true;
        return;
    }
    qint64 pid = 0;
    QString host, program;
    // The holder can be named only when the lock is really taken by someone and its details can be
    // read; other errors, such as missing write permission, get the general message.
    if (lock_->error() == QLockFile::LockFailedError && lock_->getLockInfo(&pid, &host, &program))
        why_ = QStringLiteral("%1的學習歷程正在別處使用（電腦 %2，程式編號 %3）。\n"
                              "為了不弄壞它，這次上課不記錄學習歷程，練習照常進行。")
                   .arg(learner.shownAs(), host.isEmpty() ? QStringLiteral("不明") : host)
                   .arg(pid);
    else
        why_ = QStringLiteral("無法鎖定你的學習歷程：\n%1\n這次上課不記錄學習歷程，練習照常進行。")
                   .arg(QDir::toNativeSeparators(place.folder));
}

// Destroying lock_ releases the lock if it was obtained, so this object must live as long as the
// history is in use.
LearnerFolderHold::~LearnerFolderHold() = default;
