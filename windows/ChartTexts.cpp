// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ChartTexts.h"

#include "core/Big5.h"
#include "core/Grading.h"

#include <QDateTime>

#include <algorithm>

namespace {
QString dayText(QDate d) { return d.toString(QStringLiteral("M月d日")); }

QString minutesText(int seconds) { return QStringLiteral("%1 分 %2 秒").arg(seconds / 60).arg(seconds % 60); }

QString percent(double share) { return QStringLiteral("%1%").arg(qRound(share * 100)); }

// A run's passage as the table names it.
QString passageName(int passage) {
    static const QString numbers[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                      QStringLiteral("四"), QStringLiteral("五")};
    return passage >= 1 && passage <= 5 ? QStringLiteral("練習%1").arg(numbers[passage - 1]) : QString();
}
}  // namespace

QString activityText(const QList<DayActivity>& days) {
    if (days.isEmpty()) return QStringLiteral("沒有練習記錄。");
    const QString span = QStringLiteral("%1至%2").arg(dayText(days.first().day), dayText(days.last().day));
    int answers = 0, seconds = 0, practised = 0;
    const DayActivity* most = nullptr;
    const DayActivity* longest = nullptr;
    QStringList each;
    for (const DayActivity& d : days) {
        if (d.answers == 0 && d.seconds == 0) continue;
        ++practised;
        answers += d.answers;
        seconds += d.seconds;
        if (!most || d.answers > most->answers) most = &d;
        if (!longest || d.seconds > longest->seconds) longest = &d;
        each << QStringLiteral("%1答題 %2 次，練習 %3").arg(dayText(d.day)).arg(d.answers).arg(minutesText(d.seconds));
    }
    if (practised == 0) return QStringLiteral("%1沒有練習。").arg(span);
    QString text = QStringLiteral("%1有 %2 天練習，共答題 %3 次，練習 %4。")
                       .arg(span)
                       .arg(practised)
                       .arg(answers)
                       .arg(minutesText(seconds));
    if (practised > 1)
        text += QStringLiteral("答題最多的是%1，%2 次；練習最久的是%3，%4。")
                    .arg(dayText(most->day))
                    .arg(most->answers)
                    .arg(dayText(longest->day), minutesText(longest->seconds));
    return text + QStringLiteral("每天：") + each.join(QStringLiteral("；")) + QStringLiteral("。");
}

QString accuracyText(const QList<AccuracyPoint>& points, const QHash<int, QString>& listTitles) {
    if (points.isEmpty()) return QStringLiteral("還沒有答題記錄。");
    // The points come by exercise, then by week, as the chart draws them: one line each.
    QStringList lines;
    QStringList weeks;
    int exercise = points.first().exercise;
    auto close = [&] {
        lines << QStringLiteral("%1：%2。").arg(exerciseName(exercise, listTitles), weeks.join(QStringLiteral("，")));
        weeks.clear();
    };
    for (const AccuracyPoint& p : points) {
        if (p.exercise != exercise) {
            close();
            exercise = p.exercise;
        }
        weeks << QStringLiteral("%1那星期 %2 題一次答對 %3 題（%4）")
                     .arg(dayText(p.period))
                     .arg(p.questions)
                     .arg(p.known)
                     .arg(percent(p.accuracy()));
    }
    close();
    return lines.join(QLatin1Char('\n'));
}

QString articleSpeedText(const QList<PracticeRun>& runs) {
    QStringList each;
    double fastest = 0;
    for (const PracticeRun& r : runs) {
        if (r.kind != PracticeRun::Kind::Article || r.seconds <= 0) continue;
        const QString passage = passageName(r.what);
        each << QStringLiteral("%1%2每分鐘 %3 字")
                    .arg(dayText(QDateTime::fromMSecsSinceEpoch(r.at).date()),
                         passage.isEmpty() ? QString() : QStringLiteral("（%1）").arg(passage))
                    .arg(r.perMinute(), 0, 'f', 1);
        fastest = qMax(fastest, r.perMinute());
    }
    if (each.isEmpty()) return QStringLiteral("還沒有文章練習的成績。");
    return QStringLiteral("文章練習成績表 %1 次：%2。最快每分鐘 %3 字。")
        .arg(each.size())
        .arg(each.join(QStringLiteral("；")))
        .arg(fastest, 0, 'f', 1);
}

QString radicalKeysText(const QList<LetterMisses>& letters) {
    QList<LetterMisses> missed;
    for (const LetterMisses& m : letters)
        if (m.misses > 0) missed << m;
    if (missed.isEmpty()) return QStringLiteral("還沒有答錯的字根。");
    // Most misses first; among equals in the keyboard's letter order.
    std::stable_sort(missed.begin(), missed.end(),
                     [](const LetterMisses& a, const LetterMisses& b) { return a.misses > b.misses; });
    QStringList each;
    for (const LetterMisses& m : missed)
        each << QStringLiteral("%1（%2）%3 題").arg(big5::decode(radicalOf(m.letter)), QString(QChar(m.letter))).arg(m.misses);
    const bool all = missed.size() == letters.size();
    return QStringLiteral("答錯的字根：%1%2")
        .arg(each.join(QStringLiteral("，")), all ? QStringLiteral("。") : QStringLiteral("；其他字根沒有答錯。"));
}
