// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the progress window, the weak-character choice and the CSV export, on a small
// fixture history written through History with a clock the test sets.
#include "HistorySupport.h"

#include "history/Csv.h"
#include "history/History.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <sys/resource.h>

namespace {

// Reads the wall-clock time in the machine's own zone. The expected days and the times in the CSV
// are local too, so the tests hold in whatever zone they run.
qint64 at(int month, int day, const char* time) {
    return QDateTime(QDate(2024, month, day), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")))
        .toMSecsSinceEpoch();
}

// One row of the table below, in plain literals. The order of the fields is not that of
// GradedAnswer: here attempt stands before right, and SetUp swaps the two when it builds the
// answer.
struct FixtureAnswer {
    int month, day;
    const char* time;
    int exercise;
    const char* character;
    const char* code;
    const char* typed;
    int attempt;
    bool right;
    int hints;
    bool gaveUp;
};

// Today is Wednesday 20 March 2024, 18:00. Known: right at the first try without a hint.
const FixtureAnswer kFixture[] = {
    {3, 1, "08:00:00", 1, "日", "A", "B", 1, false, 0, false},  // missed, long ago
    // Monday 18 March
    {3, 18, "10:00:00", 6, "棘", "DBDB", "DBDB", 1, true, 0, false},  // known
    {3, 18, "10:00:20", 6, "林", "DD", "D", 1, false, 0, false},      // missed
    {3, 18, "10:00:30", 6, "林", "DD", "DD", 2, true, 0, false},
    {3, 18, "10:01:00", 6, "明", "AB", "AB", 1, true, 1, false},  // right after a hint: missed
    {3, 18, "10:05:00", 1, "日", "A", "", 1, false, 0, true},     // after a break; given up
    // Wednesday 20 March
    {3, 20, "09:00:00", 6, "林", "DD", "DD", 1, true, 0, false},  // known again
    {3, 20, "09:00:30", 6, "棘", "DBDB", "DBDA", 1, false, 0, false},
    {3, 20, "09:00:40", 6, "棘", "DBDB", "", 2, false, 0, true},
};

// Gives each test its own folder and a history already filled, with the clock left on the evening
// of 20 March. The order of the members matters: history is declared last and so destroyed first,
// while the clock its options read and the folder its file lies in still exist.
class Queries : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Atomic, so that the history may ask for the time from another thread while the test moves
    // it.
    std::atomic<qint64> clock{0};
    History::Options options;
    std::unique_ptr<History> history;

    void SetUp() override {
        // Reads the clock anew at each call, so a test moves the history's time just by storing a
        // new value.
        options.clock = [this] { return clock.load(); };
        history = std::make_unique<History>(options);
        // Until here the clock stands at 0, which is 1970. It is set before the file is opened,
        // and an hour ahead of the first answer.
        clock = at(3, 1, "07:00:00");
        ASSERT_EQ(history->open(dir.filePath(QStringLiteral("history.sqlite"))), HistoryFault::None);
        for (const FixtureAnswer& f : kFixture) {
            // A GradedAnswer carries no time of its own; its row is stamped from the clock, which
            // therefore has to be moved before the answer is recorded.
            clock = at(f.month, f.day, f.time);
            history->recordAnswer(GradedAnswer{f.exercise, QString::fromUtf8(f.character), f.code, f.typed, f.right, f.attempt,
                                               f.hints, f.gaveUp});
        }
        clock = at(3, 18, "11:00:00");
        // Level, result, right answers, questions and length in milliseconds: the export shows
        // them as 中級, 勝, 20, 22 and 95 whole seconds.
        history->recordQuizGame({1, QuizResult::Won, 20, 22, 95400});
        clock = at(3, 20, "10:00:00");
        // Article, characters, right, left out, wrong, limit in minutes and seconds used, as the
        // export's columns show. In the next report a limit of 0 and a length of -1 stand for
        // none.
        history->recordArticleReport({2, 100, 90, 6, 4, 5, 300});
        clock = at(3, 20, "10:30:00");
        history->recordArticleReport({2, 100, 95, 5, 0, 0, -1});  // untimed: no length
        clock = at(3, 20, "10:31:00");
        history->recordScoreSheet({6, 4, 1, 1, 0, -1});
        // The moment the queries take as now: it ends the windows counted in weeks and decides
        // which weak characters are due.
        clock = at(3, 20, "18:00:00");
    }
};

std::string str(const QString& s) { return s.toStdString(); }
// An item's text is its character followed by its code, such as 日A, so one string checks both.
std::string str(const ExItem& item) { return item.text().toStdString(); }

}  // namespace

// The time practised is the sum of the short gaps between answers plus the lengths of games and
// reports. The argument counts weeks back from today, and days without practice are listed too,
// with zeros.
TEST_F(Queries, PracticeTimeAndAnswersPerDay) {
    const QList<DayActivity> days = history->activity(2);
    ASSERT_EQ(days.size(), 14);
    EXPECT_EQ(days.first().day, QDate(2024, 3, 7));
    EXPECT_EQ(days.last().day, QDate(2024, 3, 20));
    for (const DayActivity& d : days) {
        SCOPED_TRACE(d.day.toString(Qt::ISODate).toStdString());
        if (d.day == QDate(2024, 3, 18)) {
            EXPECT_EQ(d.answers, 5);
            // One less than the answers: the second try at 林 belongs to the question already
            // begun.
            EXPECT_EQ(d.questions, 4);
            // The gaps run from 10:00:00 to 10:00:20, 10:00:30 and 10:01:00. The next answer comes
            // at 10:05:00, 240 s later, and adds nothing; the game's 95400 ms count as 95.
            EXPECT_EQ(d.seconds, 20 + 10 + 30 + 95);  // the four-minute gap is a break; the quiz game
        } else if (d.day == QDate(2024, 3, 20)) {
            EXPECT_EQ(d.answers, 3);
            EXPECT_EQ(d.questions, 2);
            // The gaps from 09:00:00 to 09:00:30 and 09:00:40, then the report. The score sheet of
            // 10:31 has no length either and adds nothing.
            EXPECT_EQ(d.seconds, 30 + 10 + 300);  // the timed report; the untimed one has no length
        } else {
            EXPECT_EQ(d.answers + d.questions + d.seconds, 0);
        }
    }
    // One week: the 14th to the 20th, with the same two days in it.
    const QList<DayActivity> week = history->activity(1);
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.first().day, QDate(2024, 3, 14));
    // Both are the 18th: four days after the 14th, and eleven days after the 7th. The line below
    // compares the 20th in the same way.
    EXPECT_EQ(week[4].seconds, days[11].seconds);
    EXPECT_EQ(week[6].answers, days[13].answers);
}

TEST_F(Queries, FirstTryAccuracyPerExerciseOverTime) {
    // The fields under test, with a defaulted comparison, so that a whole list is checked at once,
    // its order included: by exercise, then by period.
    struct Point {
        int exercise;
        QDate period;
        int questions, known;
        bool operator==(const Point&) const = default;
    };
    auto points = [](const QList<AccuracyPoint>& in) {
        std::vector<Point> out;
        for (const AccuracyPoint& p : in) out.push_back({p.exercise, p.period, p.questions, p.known});
        return out;
    };
    // A first argument of 0 sets no limit in time. On the 18th exercise 6 has three questions, 棘
    // known, 林 missed and 明 hinted, hence 3 and 1; the second try at 林 changes neither number.
    EXPECT_EQ(points(history->accuracyOverTime(0, Period::Day)),
              (std::vector<Point>{{1, QDate(2024, 3, 1), 1, 0},
                                  {1, QDate(2024, 3, 18), 1, 0},
                                  {6, QDate(2024, 3, 18), 3, 1},
                                  {6, QDate(2024, 3, 20), 2, 1}}));
    // Weeks begin on Monday: 1 March was a Friday.
    EXPECT_EQ(points(history->accuracyOverTime(0, Period::Week)),
              (std::vector<Point>{{1, QDate(2024, 2, 26), 1, 0}, {1, QDate(2024, 3, 18), 1, 0}, {6, QDate(2024, 3, 18), 5, 2}}));
    // One week back reaches the 14th, so the point of 1 March drops out.
    EXPECT_EQ(points(history->accuracyOverTime(1, Period::Day)),
              (std::vector<Point>{{1, QDate(2024, 3, 18), 1, 0}, {6, QDate(2024, 3, 18), 3, 1}, {6, QDate(2024, 3, 20), 2, 1}}));
}

TEST_F(Queries, MissesPerRadicalKey) {
    auto counts = [](const QList<LetterMisses>& in) {
        std::string keys;
        std::map<char, int> misses;
        // The letters are gathered with or without misses, but only those with misses enter the
        // map: the first shows which keys are listed and in what order, the second keeps the
        // expected counts short.
        for (const LetterMisses& m : in) {
            keys += m.letter;
            if (m.misses) misses[m.letter] = m.misses;
        }
        return std::make_pair(keys, misses);
    };
    // Once per missed question and letter: 日A twice, 明AB (the hint), 林DD, 棘DBDB.
    const auto all = counts(history->missesByLetter());
    // X and Z are not listed; the other 24 letters are, even with no miss.
    EXPECT_EQ(all.first, "ABCDEFGHIJKLMNOPQRSTUVWY");
    // A comes from 日 twice and 明 once, B from 明 and 棘, D from 林 and 棘. DD and DBDB add one to D
    // each, not two. Within one week the 日 of 1 March goes, and A falls to 2.
    EXPECT_EQ(all.second, (std::map<char, int>{{'A', 3}, {'B', 2}, {'D', 2}}));
    EXPECT_EQ(counts(history->missesByLetter(1)).second, (std::map<char, int>{{'A', 2}, {'B', 2}, {'D', 2}}));
}

TEST_F(Queries, MostMissedCharactersWithTheirCodes) {
    std::vector<std::string> seen;
    for (const MissedCharacter& m : history->mostMissed(10))
        seen.push_back(str(m.character) + m.code.toStdString() + " " + std::to_string(m.misses) + "/" +
                       std::to_string(m.questions));
    // The most misses first, then the latest miss.
    EXPECT_EQ(seen, (std::vector<std::string>{"日A 2/2", "棘DBDB 1/2", "明AB 1/1", "林DD 1/2"}));
    // The time of the first answer to the question, not of the give-up ten seconds later, which
    // was a second try.
    EXPECT_EQ(history->mostMissed(10)[1].lastMissed, at(3, 20, "09:00:30"));
    EXPECT_EQ(history->mostMissed(2).size(), 2);
}

// 常錯字練習 is offered when any character was missed at its first answer: a wrong answer, a hint,
// a give-up. A miss only at a later try, or an answer with no character, offers nothing.
TEST(OfferingWeakCharacters, WhichAnswersCountAsAMiss) {
    struct Case {
        const char* name;
        std::vector<GradedAnswer> answers;
        bool offered;
    };
    const QString ri = QStringLiteral("日");
    const Case cases[] = {
        {"no answers", {}, false},
        {"right at the first try", {{1, ri, "A", "A", true, 1, 0, false}}, false},
        {"wrong at the first try", {{1, ri, "A", "B", false, 1, 0, false}}, true},
        {"right after a hint", {{1, ri, "A", "A", true, 1, 1, false}}, true},
        {"given up", {{1, ri, "A", "", false, 1, 0, true}}, true},
        {"wrong only at a second try", {{1, ri, "A", "A", true, 1, 0, false}, {1, ri, "A", "B", false, 2, 0, false}}, false},
        {"a miss with no character", {{1, QString(), "A", "B", false, 1, 0, false}}, false},
    };
    // A new folder and history for each case, or a miss in one case would still be offered in the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        History history;
        ASSERT_EQ(history.open(dir.filePath(QStringLiteral("history.sqlite"))), HistoryFault::None);
        for (const GradedAnswer& a : c.answers) history.recordAnswer(a);
        // Asked right after recording, with no flush between: the query has to count answers that
        // were only just handed over.
        EXPECT_EQ(history.anyMissed(), c.offered);
        // The same answer as the list of the most missed gives.
        EXPECT_EQ(history.anyMissed(), !history.mostMissed(1).isEmpty());
    }
}

TEST_F(Queries, ExercisesRankedByAccuracy) {
    std::vector<std::string> seen;
    for (const ExerciseAccuracy& e : history->exercisesByAccuracy())
        seen.push_back(exerciseName(e.exercise).toStdString() + " " + std::to_string(e.known) + "/" +
                       std::to_string(e.questions));
    // The least accurate first. The five questions of exercise 6 are 棘, 林 and 明 on the 18th and 林
    // and 棘 on the 20th; 棘 was known the first time and 林 the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"基本字形練習 0/2", "連體字取碼練習 2/5"}));
}

// 日 missed twice, the last time two days ago; 棘 missed this morning; 明 needed a hint; 林 was
// missed but known again this morning, so it waits a day.
TEST_F(Queries, WeakCharactersFromTheFixture) {
    auto items = [](const ExList& list) {
        std::vector<std::string> out;
        for (const ExItem& it : list.items) out.push_back(str(it));
        return out;
    };
    // 日 leads with two misses although 棘 was missed later; 棘 and 明 have one each, and the later
    // miss goes first.
    EXPECT_EQ(items(history->weakCharacters()), (std::vector<std::string>{"日A", "棘DBDB", "明AB"}));
    EXPECT_EQ(items(history->weakCharacters(2)), (std::vector<std::string>{"日A", "棘DBDB"}));
    // Exactly 24 hours after the right answer, so the wait of one day is over at its very end, not
    // a moment later. 林 then comes last, its miss being the oldest of the single ones.
    clock = at(3, 21, "09:00:00");  // a day after 林 was known
    EXPECT_EQ(items(history->weakCharacters()), (std::vector<std::string>{"日A", "棘DBDB", "明AB", "林DD"}));
}

TEST_F(Queries, TheCsvExport) {
    const QString file = dir.filePath(QStringLiteral("export.csv"));
    QString why;
    ASSERT_TRUE(history->exportCsv(file, &why)) << why.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs know the encoding. It is three
    // bytes long, hence mid(3) below.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // Nine answers, one game, two reports and one score sheet. The text ends in a line end, so the
    // split leaves one empty piece after it.
    ASSERT_EQ(lines.size(), 1 + 9 + 1 + 2 + 1 + 1);  // the header, the records, the last line end
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0].toStdString(),
              "時間,種類,練習,字,倉頡碼,字根,輸入,第幾次作答,答對,提示次數,放棄,題數,答對數,放棄數,漏打,打錯,"
              "時限（分鐘）,用時（秒）,等級,結果");
    EXPECT_EQ(lines[1].toStdString(), "2024-03-01 08:00:00,答題,基本字形練習,日,A,日,B,1,0,0,0,,,,,,,,,");
    EXPECT_EQ(lines[5].toStdString(), "2024-03-18 10:01:00,答題,連體字取碼練習,明,AB,日月,AB,1,1,1,0,,,,,,,,,");
    // The kinds of record are merged by time: the game stands between the answers of the 18th and
    // those of the 20th. Columns that do not apply to a kind stay empty, so each line keeps the
    // header's 20 columns.
    EXPECT_EQ(lines[7].toStdString(), "2024-03-18 11:00:00,字形比賽,,,,,,,,,,22,20,,,,,95,中級,勝");
    EXPECT_EQ(lines[9].toStdString(), "2024-03-20 09:00:30,答題,連體字取碼練習,棘,DBDB,木月木月,DBDA,1,0,0,0,,,,,,,,,");
    EXPECT_EQ(lines[11].toStdString(), "2024-03-20 10:00:00,文章練習,文章2,,,,,,,,,100,90,,6,4,5,300,,");
    // The missing limit and length are left empty, while the 0 wrong characters are a real count
    // and are written.
    EXPECT_EQ(lines[12].toStdString(), "2024-03-20 10:30:00,文章練習,文章2,,,,,,,,,100,95,,5,0,,,,");
    EXPECT_EQ(lines[13].toStdString(), "2024-03-20 10:31:00,成績表,連體字取碼練習,,,,,,,,,4,1,1,,,,,,");

    // A field is quoted when it holds a comma, a quote or a line break, and quotes inside it are
    // doubled; other text is left as it is.
    EXPECT_EQ(csvField(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    EXPECT_EQ(csvField(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(csvField(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));
    EXPECT_EQ(csvField(QStringLiteral("棘")), QStringLiteral("棘"));

    // A file that cannot be written: a warning naming it, the history stays on.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/export.csv"));
    EXPECT_FALSE(history->exportCsv(nowhere, &why));
    EXPECT_NE(why.indexOf(QDir::toNativeSeparators(nowhere)), -1) << why.toStdString();
    EXPECT_TRUE(history->isOn());

    // A disk that fills up half way through (once 「未知錯誤」): said as such, the old file kept.
    const QString kept = dir.filePath(QStringLiteral("kept.csv"));
    {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Once ignored,
    // the write fails with an error instead, and the export can report it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Far less than the export needs, so it fails part of the way. Only the soft limit is lowered;
    // the hard one stays, so the old value can be set again without special rights.
    small.rlim_cur = 256;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool exported = history->exportCsv(kept, &why);
    // Put back before anything is checked: the limit holds for the whole process, the history's
    // own file included.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(exported);
    EXPECT_TRUE(why.contains(QStringLiteral("磁碟已滿")) && why.contains(QDir::toNativeSeparators(kept))) << why.toStdString();
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\r\n"));
    // The pattern would also match a partly written file left beside the old one under a longer
    // name.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("kept.csv*")}, QDir::Files), QStringList{QStringLiteral("kept.csv")});
    EXPECT_TRUE(history->isOn());
}

TEST_F(Queries, ClearingLeavesAnEmptyHistoryThatGoesOn) {
    const QString file = history->path();
    QString why;
    ASSERT_TRUE(history->clear(&why)) << why.toStdString();
    EXPECT_TRUE(history->isOn());
    for (const char* table : {"answers", "score_sheets", "quiz_games", "article_reports"})
        EXPECT_EQ(history_test::sqlCount(file, table), 0) << table;
    EXPECT_EQ(history->weakCharacters().count(), 0);
    EXPECT_TRUE(history->mostMissed(10).isEmpty());
    for (const DayActivity& d : history->activity(3)) EXPECT_EQ(d.answers + d.seconds, 0);
    // The bytes are gone from the disk too, not only from the tables.
    history->close();
    // Deleted rows can leave their bytes in a database's free pages, so the raw file is searched.
    // DBDA was typed once in the fixture and is nobody's code. The history is closed first, so
    // that nothing is left in the write-ahead log.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().indexOf("DBDA"), -1);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));

    ASSERT_EQ(history->open(file), HistoryFault::None);
    history->recordAnswer(GradedAnswer{6, QStringLiteral("林"), "DD", "D", false, 1, 0, false});
    history->close();
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 1);
}

// --- the weak-character choice, rule by rule -------------------------------------------------------

namespace {

constexpr qint64 kDay = 24LL * 3600 * 1000;
// An arbitrary now, handed to weakCharacters directly, so these tests need no clock. It is large
// enough for the times 90 days back to stay positive.
constexpr qint64 kNow = 1000 * kDay;

// A question at `daysAgo`, known or missed.
AnswerRow question(const char* character, const char* code, double daysAgo, bool known) {
    // The attempt and the hints keep their defaults, which the cases take as a first try without a
    // hint; a case that needs otherwise sets them afterwards.
    AnswerRow r;
    r.at = kNow - qint64(daysAgo * kDay);
    r.character = QString::fromUtf8(character);
    r.code = code;
    r.right = known;
    return r;
}

}  // namespace

TEST(WeakCharacters, WhichAreChosenAndInWhatOrder) {
    struct Case {
        const char* name;
        QList<AnswerRow> history;
        std::vector<std::string> chosen;
    };
    AnswerRow hinted = question("明", "AB", 1, true);
    hinted.hints = 1;
    // Were this counted as a question, 明 would have been known half a day ago and would still be
    // waiting; the case expects it to be chosen.
    AnswerRow secondTry = question("明", "AB", 0.5, true);
    secondTry.attempt = 2;  // right after a miss: not a new question
    // Right answers since the last miss lengthen the wait: one day after one, two after two, eight
    // after four, and after five the item is dropped. The cases sit just on either side of a
    // limit, such as 0.9 and 1.1 days. A new miss ends the wait at once. The two items of 日 weigh
    // the same, so that case also fixes the order of a tie.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"nothing missed", {question("日", "A", 3, true), question("月", "B", 1, true)}, {}},
        {"a miss", {question("日", "A", 3, true), question("日", "A", 2, false)}, {"日A"}},
        {"a right answer after a hint is a miss", {hinted}, {"明AB"}},
        {"only the first answer of a question counts", {question("明", "AB", 1, false), secondTry}, {"明AB"}},
        {"more misses first", {question("月", "B", 5, false), question("日", "A", 5, false), question("日", "A", 5, false)},
         {"日A", "月B"}},
        {"a recent miss outweighs two old ones",
         {question("日", "A", 60, false), question("日", "A", 60, false), question("月", "B", 0.1, false)},
         {"月B", "日A"}},
        {"known once: back after a day", {question("日", "A", 3, false), question("日", "A", 0.9, true)}, {}},
        {"known once, a day ago", {question("日", "A", 3, false), question("日", "A", 1.1, true)}, {"日A"}},
        {"known twice: back after two days",
         {question("日", "A", 9, false), question("日", "A", 5, true), question("日", "A", 1.9, true)}, {}},
        {"known twice, two days ago",
         {question("日", "A", 9, false), question("日", "A", 5, true), question("日", "A", 2.1, true)}, {"日A"}},
        {"known four times: eight days",
         {question("日", "A", 40, false), question("日", "A", 30, true), question("日", "A", 25, true),
          question("日", "A", 20, true), question("日", "A", 7, true)},
         {}},
        {"known five times: learned",
         {question("日", "A", 90, false), question("日", "A", 80, true), question("日", "A", 70, true),
          question("日", "A", 60, true), question("日", "A", 50, true), question("日", "A", 40, true)},
         {}},
        {"missed again after being known",
         {question("日", "A", 9, false), question("日", "A", 5, true), question("日", "A", 0.2, false)}, {"日A"}},
        {"the same character under another code is another item",
         {question("日", "A", 1, false), question("日", "AA", 1, false)}, {"日A", "日AA"}},
        {"no character or no code: nothing to ask", {question("", "A", 1, false), question("日", "", 1, false)}, {}},
        {"rows in any order", {question("日", "A", 0.9, true), question("日", "A", 3, false)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> chosen;
        for (const ExItem& it : weakCharacters(c.history, kNow).items) chosen.push_back(str(it));
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(WeakCharacters, AtMostTheNumberAsked) {
    QList<AnswerRow> rows;
    const QByteArray letters = "ABCDEFGHIJKLMNOPQRSTUVWY";
    for (int i = 0; i < letters.size(); ++i) {
        // A is missed 1 day ago, B 2 days ago, and so on to Y at 24. The codes differ, so the one
        // character makes 24 items, and the five heaviest are A to E.
        AnswerRow r = question("日", "", 1 + i, false);  // the older, the lighter
        r.code = letters.mid(i, 1);
        rows.append(r);
    }
    const ExList list = weakCharacters(rows, kNow, 5);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(str(list.items.first()), "日A");
    EXPECT_EQ(str(list.items.last()), "日E");
    // The call below leaves the limit to its default; with a default under 24 the list would be
    // cut short and the count would fail for the wrong reason.
    static_assert(kWeakItems >= 24);
    EXPECT_EQ(weakCharacters(rows, kNow).count(), 24);
}
