// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ClassView.h"

#include "history/Summaries.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace class_view {

// Qt numbers the days 1 for Monday to 7 for Sunday, so the shift is 0 for a Monday and -6 for a
// Sunday: a Sunday belongs to the week that began six days before it, not to the one starting the
// next day. An invalid date stays invalid.
QDate mondayOf(QDate day) { return day.addDays(1 - day.dayOfWeek()); }

// Each line, the title's included, ends with a newline, and the codes are written in lower case.
// With nothing missed the text is the title line alone. The title goes in as given, so it has to
// be a single line itself.
QString listText(const QString& title, const QList<ClassMissed>& missed) {
    QString text = QStringLiteral("# ") + title + QLatin1Char('\n');
    for (const ClassMissed& m : missed) text += m.character + QLatin1Char(' ') + m.code.toLower() + QLatin1Char('\n');
    return text;
}

}  // namespace class_view

using namespace class_view;

namespace {

using PupilKey = std::pair<QString, QString>;

// A NULL time becomes -1, the value PupilWeek::lastAt starts with, so taking the larger of two
// times lets any later answer win over "none".
qint64 msOf(const QVariant& v) { return v.isNull() ? -1 : v.toDateTime().toMSecsSinceEpoch(); }

// The SQLSTATE is tried first: 28P01 is a wrong password, 28000 a refused authorization. An error
// without either code is judged by its wording, which matches only English messages. The role test
// needs both halves because the user name stands between them.
bool refusedAccount(const QSqlError& e) {
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("28P01") || code == QLatin1String("28000")) return true;
    const QString text = e.text();
    return text.contains(QLatin1String("password authentication failed")) ||
           text.contains(QLatin1String("no password supplied")) ||
           (text.contains(QLatin1String("role \"")) && text.contains(QLatin1String("does not exist")));
}

}  // namespace

// Registers the connection with Qt under its name; the other methods keep no handle and look it up
// by that name. Adding a second connection of the same name replaces the first, so two live
// ClassViews need different names. Failure is not thrown: it leaves error_ set and the connection
// closed.
ClassView::ClassView(const ClassServerSettings& server, const QString& user, const QString& password,
                     const QString& connection)
    : connection_(connection) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    // The database is invalid when Qt cannot load the PostgreSQL driver. Returning here leaves
    // nothing open, so isOpen() is false, and the destructor still takes the name out of the
    // registry.
    if (!db.isValid()) {
        error_ = QStringLiteral("這部電腦沒有連接班級伺服器的元件（Qt 的 PostgreSQL 驅動程式）。");
        return;
    }
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(user);
    db.setPassword(password);
    // Options only take effect if set before open(). The timeout is in seconds and bounds how long
    // an unreachable server holds up the caller; an empty sslMode leaves the choice to the client
    // library's default.
    QString options = QStringLiteral("connect_timeout=8;application_name=quarb16-teacher");
    if (!server.sslMode.isEmpty()) options += QStringLiteral(";sslmode=") + server.sslMode;
    db.setConnectOptions(options);
    if (!db.open()) fail(db.lastError());
}

// The handle lives in an inner block so that it is gone before removeDatabase(), which warns and
// leaves queries unusable when a handle to the connection is still in use.
ClassView::~ClassView() {
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

// The false keeps Qt from opening a closed connection as a side effect of the lookup, so isOpen()
// reports the state as it is. Qt allows a connection to be used only from the thread it belongs
// to.
QSqlDatabase ClassView::db() const { return QSqlDatabase::database(connection_, false); }

bool ClassView::isOpen() const { return db().isOpen(); }

// Turns a database error into the teacher's sentence. The tests run from the most specific to the
// most general: refused login, missing right (42501), missing schema, table or function, then no
// connection, then anything else with the server's own text.
bool ClassView::fail(const QSqlError& e) {
    // Set anew at each failure and left alone by the calls that clear error_, so after a later
    // success it still describes the earlier failure. Read it together with error().
    accountRefused_ = refusedAccount(e);
    if (accountRefused_)
        error_ = QStringLiteral("班級伺服器不接受這個帳號或密碼，請再輸入一次。");
    else if (e.nativeErrorCode() == QLatin1String("42501"))
        error_ = QStringLiteral("這個帳號不是老師的帳號，不能看班級的記錄。");
    else if (e.nativeErrorCode() == QLatin1String("3F000") || e.nativeErrorCode() == QLatin1String("42P01") ||
             e.nativeErrorCode() == QLatin1String("42883"))
        error_ = QStringLiteral("這個資料庫還沒有班級伺服器的資料表，請學校的電腦管理員設定。");
    else if (e.nativeErrorCode().size() != 5 || e.nativeErrorCode().startsWith(QLatin1String("08")))
        error_ = QStringLiteral("連不上班級伺服器，請檢查伺服器位址、連接埠和網路。（%1）")
                     .arg(e.text().simplified().left(160));
    else
        error_ = QStringLiteral("班級伺服器回答錯誤：%1").arg(e.databaseText().simplified().left(160));
    // The result is false whatever the error, which lets a caller report failure in one step.
    return false;
}

// An empty list can mean a failed query or a login without classes; only error() tells them apart.
QStringList ClassView::classes() {
    error_.clear();
    QStringList out;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT c FROM unnest(quarb16.taught_classes()) AS c ORDER BY c"))) {
        fail(q.lastError());
        return {};
    }
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Builds the pupils from two queries, day totals and then misses, merged by number and name. Week
// figures and whole-record figures come from the same rows, so a change to the day filter must
// leave the unfiltered columns alone.
QList<PupilWeek> ClassView::week(const QString& className, QDate monday) {
    error_.clear();
    QList<PupilWeek> pupils;
    QHash<PupilKey, qsizetype> index;
    // Finds the pupil or adds one at nought. The index holds positions, not pointers, because the
    // list may move as it grows; for the same reason a returned reference is good only until the
    // next call that adds a pupil.
    auto pupil = [&](const QString& number, const QString& name) -> PupilWeek& {
        const PupilKey key{number, name};
        auto it = index.find(key);
        if (it == index.end()) {
            PupilWeek p;
            p.number = number;
            p.name = name;
            pupils.append(p);
            it = index.insert(key, pupils.size() - 1);
        }
        return pupils[*it];
    };

    // Every pupil's days of the class, through the key that starts with the class: the week's sums,
    // the latest answer, and each exercise's first tries for the weakest ones.
    QSqlQuery q(db());
    // Has to be set before the query runs. The rows are read once from first to last, so Qt need
    // not support going back through them.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT pupil_number, pupil_name, exercise,"
        " sum(work_ms) FILTER (WHERE day BETWEEN :from AND :to),"
        " sum(answers) FILTER (WHERE day BETWEEN :from AND :to),"
        " sum(questions) FILTER (WHERE day BETWEEN :from AND :to),"
        " sum(known) FILTER (WHERE day BETWEEN :from AND :to),"
        " max(last_at), sum(questions), sum(known)"
        " FROM quarb16.pupil_days WHERE class_name = :class"
        " GROUP BY pupil_number, pupil_name, exercise"));
    q.bindValue(QStringLiteral(":from"), monday);
    // BETWEEN includes both ends, so six days after Monday covers the week through Sunday.
    q.bindValue(QStringLiteral(":to"), monday.addDays(6));
    q.bindValue(QStringLiteral(":class"), className);
    if (!q.exec()) {
        fail(q.lastError());
        return {};
    }
    QHash<PupilKey, QList<ExerciseAccuracy>> exercises;
    while (q.next()) {
        // There is one row for each pupil and exercise, so the week's figures are added up over
        // several rows. A sum with no day in the week is NULL and reads as 0, which keeps a pupil
        // who did not practise that week in the list.
        PupilWeek& p = pupil(q.value(0).toString(), q.value(1).toString());
        p.workMs += q.value(3).toLongLong();
        p.answers += q.value(4).toInt();
        p.questions += q.value(5).toInt();
        p.known += q.value(6).toInt();
        p.lastAt = std::max(p.lastAt, msOf(q.value(7)));
        // Columns 8 and 9 cover the whole record, not the week. An exercise without first tries
        // has no accuracy and is left out.
        if (q.value(8).toInt() > 0)
            exercises[{p.number, p.name}].append(ExerciseAccuracy{q.value(2).toInt(), q.value(8).toInt(), q.value(9).toInt()});
    }
    for (auto it = exercises.begin(); it != exercises.end(); ++it) {
        QList<ExerciseAccuracy>& list = it.value();
        sortByAccuracy(list);
        PupilWeek& p = pupil(it.key().first, it.key().second);
        for (const ExerciseAccuracy& e : list) {
            // The lowest accuracy comes first, so the first faultless exercise ends the search.
            // With 2 of 4, 9 of 10 and 5 of 5, the first two are taken; with 2 of 4 and 5 of 5,
            // only one.
            if (p.weakExercises.size() == kWeakExercises || e.known == e.questions) break;
            p.weakExercises.append(e);
        }
    }

    // The radical keys of the codes each pupil missed, each code as often as it was missed.
    q.prepare(QStringLiteral("SELECT pupil_number, pupil_name, code, sum(misses) FROM quarb16.pupil_misses"
                             " WHERE class_name = :class GROUP BY pupil_number, pupil_name, code"));
    q.bindValue(QStringLiteral(":class"), className);
    if (!q.exec()) {
        fail(q.lastError());
        return {};
    }
    QHash<PupilKey, QList<std::pair<QString, int>>> codes;
    while (q.next())
        codes[{q.value(0).toString(), q.value(1).toString()}].append({q.value(2).toString(), q.value(3).toInt()});
    for (auto it = codes.begin(); it != codes.end(); ++it) {
        QList<LetterMisses> letters = lettersOfMissedCodes(it.value());
        // A stable sort keeps keys with equal misses in the order lettersOfMissedCodes gave them.
        std::stable_sort(letters.begin(), letters.end(),
                         [](const LetterMisses& a, const LetterMisses& b) { return a.misses > b.misses; });
        // A pupil with misses but no day totals is added here, with a week at nought and lastAt at
        // -1.
        PupilWeek& p = pupil(it.key().first, it.key().second);
        for (const LetterMisses& l : letters) {
            if (p.weakLetters.size() == kWeakLetters || l.misses == 0) break;
            p.weakLetters.append(l);
        }
    }

    // Numbers that read as integers come first, by value: "2", "10", then "A1". Equal values such
    // as "07" and "7" fall back to comparing the text, and equal numbers to the name, so the order
    // is the same each time.
    std::sort(pupils.begin(), pupils.end(), [](const PupilWeek& a, const PupilWeek& b) {
        bool aNumber = false, bNumber = false;
        const int an = a.number.toInt(&aNumber), bn = b.number.toInt(&bNumber);
        if (aNumber && bNumber && an != bn) return an < bn;
        if (aNumber != bNumber) return aNumber;
        if (a.number != b.number) return a.number < b.number;
        return a.name < b.name;
    });
    return pupils;
}

// ORDER BY names columns by position: 3 is the sum of misses, 5 the latest miss, 1 and 2 the
// character and code that settle ties. Reordering the SELECT means changing those numbers and the
// indexes read below. Misses recorded without a character are left out.
QList<ClassMissed> ClassView::mostMissed(const QString& className, int limit) {
    error_.clear();
    QList<ClassMissed> rows;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT character, code, sum(misses), count(*), max(last_miss) FROM quarb16.pupil_misses"
                             " WHERE class_name = :class AND character <> '' GROUP BY character, code"
                             " ORDER BY 3 DESC, 5 DESC, 1, 2 LIMIT :limit"));
    q.bindValue(QStringLiteral(":class"), className);
    // PostgreSQL rejects a negative LIMIT, so one is turned into 0, which gives no rows.
    q.bindValue(QStringLiteral(":limit"), std::max(0, limit));
    if (!q.exec()) {
        fail(q.lastError());
        return {};
    }
    while (q.next())
        rows.append(ClassMissed{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                                msOf(q.value(4))});
    return rows;
}

// Runs up to four queries on one QSqlQuery, each prepared, bound and read to its end before the
// next. If any fails, the figures gathered so far are dropped and an empty ProgressFigures is
// returned, with the reason in error().
ProgressFigures ClassView::pupilFigures(const QString& className, const QString& number, const QString& name,
                                        QDate today, int weeks, int mostMissedLimit) {
    error_.clear();
    ProgressFigures f;
    // The statements below all name the pupil with these three placeholders, and each needs them
    // bound after its own prepare().
    auto bindPupil = [&](QSqlQuery& q) {
        q.bindValue(QStringLiteral(":class"), className);
        q.bindValue(QStringLiteral(":number"), number);
        q.bindValue(QStringLiteral(":name"), name);
    };
    QSqlQuery q(db());
    q.setForwardOnly(true);

    // The pupil's days, through the key of the day totals.
    q.prepare(QStringLiteral("SELECT day, exercise, answers, questions, known, work_ms FROM quarb16.pupil_days"
                             " WHERE class_name = :class AND pupil_number = :number AND pupil_name = :name"
                             " ORDER BY day, exercise"));
    bindPupil(q);
    // The comma runs fail() for its effect on error_, discards its false, and returns empty
    // figures.
    if (!q.exec()) return fail(q.lastError()), ProgressFigures();
    QList<DayTotal> totals;
    while (q.next()) {
        DayTotal t;
        // Days are kept as Julian day numbers, so the range test further down is a plain integer
        // comparison.
        t.day = q.value(0).toDate().toJulianDay();
        t.exercise = q.value(1).toInt();
        t.answers = q.value(2).toInt();
        t.questions = q.value(3).toInt();
        t.known = q.value(4).toInt();
        t.workMs = q.value(5).toLongLong();
        totals.append(t);
    }

    // Quiz games and article reports: their time counts as practice, and they are past practice.
    q.prepare(QStringLiteral("SELECT 1, at, level, questions, correct, duration_ms / 1000 FROM quarb16.quiz_games"
                             " WHERE class_name = :class AND pupil_number = :number AND pupil_name = :name"
                             " UNION ALL SELECT 2, at, passage, chars, correct, COALESCE(typing_ms / 1000, seconds_used, 0)"
                             " FROM quarb16.article_reports"
                             " WHERE class_name = :class AND pupil_number = :number AND pupil_name = :name"));
    bindPupil(q);
    if (!q.exec()) return fail(q.lastError()), ProgressFigures();
    QList<PracticeRun> runs;
    QList<TimedPractice> timed;
    // The span includes today: with 1 week it starts 6 days ago, with 4 weeks 27 days ago, making
    // 7 and 28 days.
    const QDate from = today.addDays(-7 * weeks + 1);
    const qint64 fromMs = from.startOfDay().toMSecsSinceEpoch();
    while (q.next()) {
        PracticeRun r;
        // The query's leading 1 or 2 is cast straight to the kind, so those constants must agree
        // with the values of PracticeRun::Kind.
        r.kind = PracticeRun::Kind(q.value(0).toInt());
        r.at = msOf(q.value(1));
        r.what = q.value(2).toInt();
        r.items = q.value(3).toInt();
        r.right = q.value(4).toInt();
        r.seconds = q.value(5).toInt();
        runs.append(r);
        // Every run goes into the history, but only those since the first day of the span and with
        // a known duration count as practice time.
        if (r.at >= fromMs && r.seconds > 0) timed.append(TimedPractice{r.at, r.seconds});
    }
    // A day's exercise total becomes one run dated at the start of that day, so it sorts ahead of
    // the games and reports made later the same day.
    for (const DayTotal& t : totals)
        if (t.questions > 0)
            runs.append(PracticeRun{PracticeRun::Kind::Exercise, QDate::fromJulianDay(t.day).startOfDay().toMSecsSinceEpoch(),
                                    t.exercise, t.questions, t.known, int(t.workMs / 1000)});
    // Exercises of one day share one time; the stable sort keeps them in the exercise order the
    // first query gave.
    std::stable_sort(runs.begin(), runs.end(), [](const PracticeRun& a, const PracticeRun& b) { return a.at < b.at; });
    std::sort(timed.begin(), timed.end(), [](const TimedPractice& a, const TimedPractice& b) { return a.at < b.at; });

    // Activity and accuracy look at the chosen weeks only; the ranking and the runs use the whole
    // record.
    QList<DayTotal> recent;
    for (const DayTotal& t : totals)
        if (t.day >= from.toJulianDay() && t.day <= today.toJulianDay()) recent.append(t);
    f.activity = activityFromTotals(recent, timed, from, today);
    f.accuracy = accuracyFromTotals(recent, Period::Week);
    f.ranking = exercisesFromTotals(totals);
    f.runs = runs;

    // The characters missed, and how often each was asked at all, from the pupil's answers.
    q.prepare(QStringLiteral("SELECT character, code, misses, last_miss FROM quarb16.pupil_misses"
                             " WHERE class_name = :class AND pupil_number = :number AND pupil_name = :name"));
    bindPupil(q);
    if (!q.exec()) return fail(q.lastError()), ProgressFigures();
    QList<std::pair<QString, int>> codeMisses;
    QList<MissedCharacter> missed;
    while (q.next()) {
        // Every code counts towards the radical keys, even one stored without a character; only
        // rows with a character enter the missed list. Its questions start at 0 and are filled in
        // below.
        codeMisses.append({q.value(1).toString(), q.value(2).toInt()});
        if (!q.value(0).toString().isEmpty())
            missed.append(MissedCharacter{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), 0,
                                          msOf(q.value(3))});
    }
    f.letters = lettersOfMissedCodes(codeMisses);
    // Sorting has to come before the cut, so that the characters dropped are the least missed, and
    // among equals the longest ago.
    std::sort(missed.begin(), missed.end(), [](const MissedCharacter& a, const MissedCharacter& b) {
        if (a.misses != b.misses) return a.misses > b.misses;
        if (a.lastMissed != b.lastMissed) return a.lastMissed > b.lastMissed;
        return std::pair(a.character, a.code) < std::pair(b.character, b.code);
    });
    // A negative limit keeps them all; 0 keeps none, which also skips the query on the answers.
    if (mostMissedLimit >= 0 && missed.size() > mostMissedLimit) missed.resize(mostMissedLimit);
    if (!missed.isEmpty()) {
        QStringList characters;
        for (const MissedCharacter& m : missed) characters << m.character;
        // Only the pupil's own answers, through their key, and only those few characters.
        q.prepare(QStringLiteral("SELECT character, code, count(*) FROM quarb16.answers"
                                 " WHERE class_name = :class AND pupil_number = :number AND pupil_name = :name"
                                 " AND attempt = 1 AND character = ANY (string_to_array(:characters, chr(10)))"
                                 " GROUP BY character, code"));
        bindPupil(q);
        // The characters travel as one text value joined by newlines, which the server splits
        // again at chr(10). A character missed under two codes is sent twice, without effect on
        // the result.
        q.bindValue(QStringLiteral(":characters"), characters.join(QLatin1Char('\n')));
        if (!q.exec()) return fail(q.lastError()), ProgressFigures();
        QHash<std::pair<QString, QString>, int> asked;
        while (q.next()) asked.insert({q.value(0).toString(), q.value(1).toString()}, q.value(2).toInt());
        // A pair not found among the answers counts as 0, and the larger figure is taken so that
        // misses cannot exceed questions: 4 misses with 3 answers found give 4, with 9 found give
        // 9.
        for (MissedCharacter& m : missed) m.questions = std::max(m.misses, asked.value({m.character, m.code}));
    }
    f.missed = missed;
    return f;
}

// One statement both adds and replaces: when the class already has a list of that title, its
// items, maker and time are overwritten. The conflict clause relies on class_name and title being
// unique together in the table.
bool ClassView::saveList(const QString& className, const QString& title, const QString& items) {
    error_.clear();
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO quarb16.class_lists (class_name, title, items) VALUES (:class, :title, :items)"
                             " ON CONFLICT (class_name, title) DO UPDATE SET items = excluded.items,"
                             " made_by = session_user, made_at = now()"));
    q.bindValue(QStringLiteral(":class"), className);
    q.bindValue(QStringLiteral(":title"), title);
    q.bindValue(QStringLiteral(":items"), items);
    // The server's row rules turn away a list for a class the login does not teach.
    if (!q.exec()) {
        // fail() goes first because it writes the general sentence for 42501, about an account
        // that is not a teacher's; here the same code concerns this class, so the text is then
        // replaced.
        fail(q.lastError());
        if (q.lastError().nativeErrorCode() == QLatin1String("42501"))
            error_ = QStringLiteral("班級伺服器沒有收下這份練習：你不是這一班的老師。");
        return false;
    }
    // A statement can succeed without writing a row. Only exactly one row added or updated counts
    // as saved.
    if (q.numRowsAffected() != 1) {
        error_ = QStringLiteral("班級伺服器沒有收下這份練習：你不是這一班的老師。");
        return false;
    }
    return true;
}
