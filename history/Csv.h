// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history as a CSV file a spreadsheet opens: UTF-8 with a byte-order mark (without it some
// spreadsheets read the Chinese as a legacy code page), CR LF line ends, one row per record in
// time order, and a kind column to tell answers, score sheets, quiz games and article reports
// apart. Times are local.
#include "history/Progress.h"
#include "history/Records.h"

#include <QByteArray>
#include <QList>

struct ScoreSheetRow {
    qint64 at = 0;
    ScoreSheetRecord sheet;
};
struct QuizGameRow {
    qint64 at = 0;
    QuizGameRecord game;
};
struct ArticleReportRow {
    qint64 at = 0;
    ArticleReportRecord report;
};

QByteArray historyCsv(const QList<AnswerRow>& answers, const QList<ScoreSheetRow>& sheets,
                      const QList<QuizGameRow>& games, const QList<ArticleReportRow>& reports);

// One field as CSV: quoted when it holds a comma, a quote or a line end.
QString csvField(const QString& text);
