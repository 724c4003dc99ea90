// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Csv.h"

#include "core/Big5.h"
#include "core/Grading.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {

// Gathers four kinds of history record into one table and returns it as CSV bytes. historyCsv
// turns each record into a Line, which holds its time and one string per column, then sorts the
// lines together and writes them below the header row. Columns a kind has no value for stay blank,
// so rows of different kinds share one layout. Captions and values are matched by position alone:
// the order here must stay that of Column.
const QStringList& header() {
    static const QStringList h = {
        QStringLiteral("時間"),     QStringLiteral("種類"),       QStringLiteral("練習"),
        QStringLiteral("字"),       QStringLiteral("倉頡碼"),     QStringLiteral("字根"),
        QStringLiteral("輸入"),     QStringLiteral("第幾次作答"), QStringLiteral("答對"),
        QStringLiteral("提示次數"), QStringLiteral("放棄"),       QStringLiteral("題數"),
        QStringLiteral("答對數"),   QStringLiteral("放棄數"),     QStringLiteral("漏打"),
        QStringLiteral("打錯"),     QStringLiteral("時限（分鐘）"), QStringLiteral("用時（秒）"),
        QStringLiteral("等級"),     QStringLiteral("結果"),
    };
    return h;
}

// Indexes into Line::fields. ColumnCount must stay last, since it gives the number of fields in a
// row, 20 now. A column added here needs its caption at the same place in header(), or the
// captions after it stand over the wrong values.
enum Column {
    Time, Kind, Exercise, Char, Code, Radicals, Typed, Attempt, Right, Hints, GaveUp, Count, RightCount,
    GiveUpCount, Missed, Wrong, Limit, Seconds, Level, Result, ColumnCount
};

// The time is kept as a number beside its text, because the text stops at seconds and could not
// order two records made within the same second.
struct Line {
    qint64 at;
    QStringList fields;
};

Line line(qint64 at, const QString& kind) {
    Line l{at, QStringList()};
    // Every column gets an empty string first, so the callers can assign by index in any order and
    // each row has as many fields as the header.
    for (int i = 0; i < ColumnCount; ++i) l.fields.append(QString());
    l.fields[Time] = QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    l.fields[Kind] = kind;
    return l;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
QString number(int n) { return QString::number(n); }
// A negative count means there is no value and leaves the cell blank; 0 is a real value and is
// written as "0".
QString orBlank(int n) { return n < 0 ? QString() : QString::number(n); }

QString levelName(int level) {
    switch (level) {
    case 0: return QStringLiteral("初學");
    case 1: return QStringLiteral("中級");
    case 2: return QStringLiteral("高手");
    // A level without a name is still written, as its number, so it is not lost from the export.
    default: return QString::number(level);
    }
}

QString resultName(QuizResult r) {
    switch (r) {
    case QuizResult::Won: return QStringLiteral("勝");
    case QuizResult::Lost: return QStringLiteral("負");
    case QuizResult::Stopped: return QStringLiteral("中止");
    }
    // Reached only by a value outside the three named results; the cell is then blank.
    return QString();
}

}  // namespace

// Plain text is returned unchanged. Otherwise the quotes inside are doubled before the outer pair
// is added, as the outer ones must stay single: say "a,b" becomes "say ""a,b""".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString q = text;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QByteArray historyCsv(const QList<AnswerRow>& answers, const QList<ScoreSheetRow>& sheets,
                      const QList<QuizGameRow>& games, const QList<ArticleReportRow>& reports) {
    // The order of the four loops decides ties: at an equal millisecond, answers come before score
    // sheets, then quiz games, then article reports.
    QList<Line> lines;
    for (const AnswerRow& a : answers) {
        Line l = line(a.at, QStringLiteral("答題"));
        l.fields[Exercise] = exerciseName(a.exercise);
        l.fields[Char] = a.character;
        l.fields[Code] = a.code;
        // The radicals are derived from the code's letters, and come as Big5 bytes that must be
        // decoded before they can join the other text.
        l.fields[Radicals] = big5::decode(lettersToRadicals(a.code.toLatin1()));
        l.fields[Typed] = a.typed;
        l.fields[Attempt] = number(a.attempt);
        l.fields[Right] = flag(a.right);
        l.fields[Hints] = number(a.hints);
        l.fields[GaveUp] = flag(a.gaveUp);
        lines.append(l);
    }
    for (const ScoreSheetRow& s : sheets) {
        Line l = line(s.at, QStringLiteral("成績表"));
        l.fields[Exercise] = exerciseName(s.sheet.exercise);
        l.fields[Count] = number(s.sheet.tried);
        l.fields[RightCount] = number(s.sheet.right);
        l.fields[GiveUpCount] = number(s.sheet.givenUp);
        // A limit of 0 or less is left blank, whereas 0 seconds used is written as "0".
        l.fields[Limit] = s.sheet.limitMinutes > 0 ? number(s.sheet.limitMinutes) : QString();
        l.fields[Seconds] = orBlank(s.sheet.secondsUsed);
        lines.append(l);
    }
    for (const QuizGameRow& g : games) {
        Line l = line(g.at, QStringLiteral("字形比賽"));
        l.fields[Count] = number(g.game.questions);
        l.fields[RightCount] = number(g.game.rightAnswers);
        // Whole seconds, with the rest dropped: 59999 ms gives 59.
        l.fields[Seconds] = QString::number(g.game.durationMs / 1000);
        l.fields[Level] = levelName(g.game.level);
        l.fields[Result] = resultName(g.game.result);
        lines.append(l);
    }
    for (const ArticleReportRow& r : reports) {
        Line l = line(r.at, QStringLiteral("文章練習"));
        l.fields[Exercise] = QStringLiteral("文章%1").arg(r.report.passage);
        l.fields[Count] = number(r.report.chars);
        l.fields[RightCount] = number(r.report.right);
        l.fields[Missed] = number(r.report.missed);
        l.fields[Wrong] = number(r.report.wrong);
        l.fields[Limit] = r.report.limitMinutes > 0 ? number(r.report.limitMinutes) : QString();
        l.fields[Seconds] = orBlank(r.report.secondsUsed);
        lines.append(l);
    }
    // Stable: records of the same millisecond keep their order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.at < b.at; });

    QString text;
    // Captions and values alike go through csvField. The last row ends in CR LF too, and with no
    // records the result is the header row alone.
    auto put = [&](const QStringList& fields) {
        QStringList out;
        for (const QString& f : fields) out.append(csvField(f));
        text += out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    put(header());
    for (const Line& l : lines) put(l.fields);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
