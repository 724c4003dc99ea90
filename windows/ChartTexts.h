// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of 學習進度 in words, for a learner who hears the screen: each text is made from the
// same figures as the chart or keyboard it describes, so the two never disagree.
#include "history/Progress.h"
#include "history/Summaries.h"

#include <QHash>
#include <QList>
#include <QString>

// 每日練習: the days practised, the totals, the busiest day and each practised day's figures.
QString activityText(const QList<DayActivity>& days);
// 正確率: for each exercise, its first-try accuracy week by week.
QString accuracyText(const QList<AccuracyPoint>& points, const QHash<int, QString>& listTitles = {});
// 打字速度: each article report's speed, and the fastest.
QString articleSpeedText(const QList<PracticeRun>& runs);
// 字根鍵盤: the radicals missed, most first, with their key letters.
QString radicalKeysText(const QList<LetterMisses>& letters);
