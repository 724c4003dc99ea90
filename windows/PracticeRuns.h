// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The past practice of 學習進度 as a table: one row per day's answers in an exercise, quiz game and
// article report, with its date, what it was, how many questions or characters, the accuracy, the
// speed and the time at work. Each cell also gives its real value under kSortRole, so a sorted
// column orders by the figures, not by their text.
#include "history/Summaries.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

class PracticeRunModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, What, Items, Accuracy, Speed, Duration, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit PracticeRunModel(const QList<PracticeRun>& runs, const QHash<int, QString>& listTitles = {},
                              QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const PracticeRun& run(int row) const { return runs_.at(row); }
    // What a run was, as the table names it.
    QString nameOf(const PracticeRun& run) const;

private:
    QList<PracticeRun> runs_;
    QHash<int, QString> listTitles_;
};

// "m分s秒" for a time at work; "—" when none was counted.
QString durationText(int seconds);
