// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PracticeRuns.h"

#include "history/Progress.h"

#include <QDateTime>

namespace {
// Presents finished practice runs as a read-only table, one row a run, for a view to show and
// sort. For each cell, data() picks the run by row and answers by role: raw values for sorting,
// formatted text for display. Names come from nameOf and times from durationText, and this dash
// stands wherever a figure cannot be worked out.
const QString kNone = QStringLiteral("—");
}

// Zero or negative counts as no time measured. 45 gives 45秒, 60 gives 1分0秒 and 125 gives 2分5秒.
QString durationText(int seconds) {
    if (seconds <= 0) return kNone;
    return seconds < 60 ? QStringLiteral("%1秒").arg(seconds)
                        : QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60);
}

PracticeRunModel::PracticeRunModel(const QList<PracticeRun>& runs, const QHash<int, QString>& listTitles,
                                   QObject* parent)
    : QAbstractTableModel(parent), runs_(runs), listTitles_(listTitles) {}

// A flat table: a valid parent is a cell, and cells have no children.
int PracticeRunModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(runs_.size()); }

int PracticeRunModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Quiz levels count from 0 and article numbers from 1, hence the different range checks. A number
// outside the range drops the detail and keeps the general name, so an unexpected record still
// gets a readable row. Exercises leave the switch and are named from the list titles.
QString PracticeRunModel::nameOf(const PracticeRun& run) const {
    switch (run.kind) {
    case PracticeRun::Kind::Quiz: {
        static const QString levels[] = {QStringLiteral("初學"), QStringLiteral("中級"), QStringLiteral("高手")};
        const QString level = run.what >= 0 && run.what < 3 ? levels[run.what] : QString();
        return level.isEmpty() ? QStringLiteral("輔助字形練習") : QStringLiteral("輔助字形練習（%1）").arg(level);
    }
    case PracticeRun::Kind::Article: {
        static const QString numbers[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                          QStringLiteral("四"), QStringLiteral("五")};
        return run.what >= 1 && run.what <= 5 ? QStringLiteral("文章練習　練習%1").arg(numbers[run.what - 1])
                                              : QStringLiteral("文章練習");
    }
    case PracticeRun::Kind::Exercise: break;
    }
    const QString name = exerciseName(run.what, listTitles_);
    return name.isEmpty() ? QStringLiteral("取碼練習") : name;
}

QVariant PracticeRunModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= runs_.size()) return {};
    const PracticeRun& r = runs_.at(index.row());
    const bool article = r.kind == PracticeRun::Kind::Article;
    // Sorting needs the bare numbers: as text, 10題 would come before 9題, and the dash would be
    // compared with digits. The date sorts by its full milliseconds, so runs of one day keep their
    // order although the column shows only the day.
    if (role == kSortRole) {
        switch (index.column()) {
        case Date: return r.at;
        case What: return nameOf(r);
        case Items: return r.items;
        case Accuracy: return r.accuracy();
        case Speed: return r.perMinute();
        case Duration: return r.seconds;
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == What ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    // The hour of a game or report, where the column has no room for it; a day's answers have none.
    if (role == Qt::ToolTipRole && index.column() == Date && r.kind != PracticeRun::Kind::Exercise)
        return QDateTime::fromMSecsSinceEpoch(r.at).toString(QStringLiteral("yyyy/M/d H:mm"));
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case Date: return QDateTime::fromMSecsSinceEpoch(r.at).date().toString(QStringLiteral("yyyy/M/d"));
    case What: return nameOf(r);
    case Items: return article ? QStringLiteral("%1字").arg(r.items) : QStringLiteral("%1題").arg(r.items);
    // The accuracy is a fraction, so 0.875 becomes 87.5 and is rounded to 88%. A run without items
    // shows the dash rather than a percentage.
    case Accuracy: return r.items ? QStringLiteral("%1%").arg(qRound(r.accuracy() * 100)) : kNone;
    case Speed:
        // A speed needs a time to divide by, so an untimed run shows the dash, as its duration
        // does.
        if (r.seconds <= 0) return kNone;
        return article ? QStringLiteral("%1 字／分").arg(r.perMinute(), 0, 'f', 1)
                       : QStringLiteral("%1 題／分").arg(r.perMinute(), 0, 'f', 1);
    case Duration: return durationText(r.seconds);
    default: return {};
    }
}

QVariant PracticeRunModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows get no header text, and other roles fall back to the view's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Date: return QStringLiteral("日期");
    case What: return QStringLiteral("練習");
    case Items: return QStringLiteral("題數／字數");
    case Accuracy: return QStringLiteral("正確率");
    case Speed: return QStringLiteral("速度");
    case Duration: return QStringLiteral("時間");
    default: return {};
    }
}
