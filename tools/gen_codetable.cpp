// Writes codes.tbl, the code lookup's table: every Chinese character of the Cangjie database
// (not only Big5) with its version-3 and version-5 codes, in the binary form core/CodeTable reads.
//
// Where the exercises teach a character, the code they teach comes first among its version-3
// codes, so the lookup never contradicts an exercise: the built-in lists first, then exall.dta
// (which took its codes from the lists, the learner's input method and the database, in that
// order). A taught code the database does not list is kept too, first.
//
// The database's symbols, punctuation, kana and bopomofo are left out: their "codes" are places
// on the input method's symbol keyboard (ZXAF, YYYAA), not decompositions into radicals.
//
// Usage: gen_codetable CANGJIE_DB EXALL_DTA OUTPUT
#include "core/Big5.h"
#include "core/CodeTable.h"
#include "core/ExList.h"
#include "core/Grading.h"
#include "data/Lists.h"

#include <sqlite3.h>

#include <QHash>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <map>

namespace {

// A character as one code point, or 0.
char32_t codePointOf(const QString& character) {
    const QList<uint> ucs = character.toUcs4();
    return ucs.size() == 1 && ucs[0] != 0xFFFD ? char32_t(ucs[0]) : 0;
}

// A Big5 character (two bytes) as one code point, or 0.
char32_t codePointOf(const QByteArray& big5Char) { return codePointOf(big5::decode(big5Char)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_codetable CANGJIE_DB EXALL_DTA OUTPUT\n");
        return 2;
    }

    // The codes the exercises teach, and which characters the built-in lists hold.
    QHash<char32_t, QByteArray> taught;
    QHash<char32_t, bool> inLists;
    for (int n = 1; n <= 17; ++n) {
        for (const QByteArray& item : builtinList(n)) {
            const char32_t cp = codePointOf(itemChar(item));
            const QByteArray code = rightCodeOf(item);
            if (!cp || !codetable::pack(code)) continue;
            taught.insert(cp, code);
            inLists.insert(cp, true);
        }
    }
    ExList exall;
    QString error;
    if (!loadItemsFile(QString::fromLocal8Bit(argv[2]), exall, &error)) {
        std::fprintf(stderr, "gen_codetable: %s\n", qPrintable(error));
        return 1;
    }
    for (const ExItem& item : exall.items) {
        const char32_t cp = codePointOf(item.character);
        const QByteArray code = item.code.toLatin1();
        if (cp && codetable::pack(code) && !taught.contains(cp)) taught.insert(cp, code);
    }

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_codetable: cannot open %s: %s\n", argv[1], sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    const char* sql =
        "SELECT h.chchar, h.big5, h.hkscs, c.version, upper(c.code) FROM chars h "
        "JOIN codes c ON c.char_index = h.char_index "
        "WHERE h.zh = 1 AND c.version IN (3, 5) ORDER BY h.char_index, c.rowid";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_codetable: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    std::map<char32_t, codetable::Entry> entries;
    int rows = 0, skippedRows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        const QList<uint> ucs = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUcs4();
        const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        if (ucs.size() != 1 || !codetable::pack(code)) {
            ++skippedRows;
            continue;
        }
        codetable::Entry& e = entries[char32_t(ucs[0])];
        e.codePoint = char32_t(ucs[0]);
        e.tier = sqlite3_column_int(st, 1) ? 1 : sqlite3_column_int(st, 2) ? 2 : 3;
        QList<QByteArray>& list = sqlite3_column_int(st, 3) == 3 ? e.v3 : e.v5;
        if (!list.contains(code)) list.append(code);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);

    int taughtFirst = 0, taughtMoved = 0, taughtAdded = 0, taughtOnly = 0;
    for (auto it = taught.constBegin(); it != taught.constEnd(); ++it) {
        auto found = entries.find(it.key());
        if (found == entries.end()) {  // a character the exercises ask that the database lacks
            ++taughtOnly;
            codetable::Entry e;
            e.codePoint = it.key();
            entries[it.key()] = e;
            found = entries.find(it.key());
            found->second.tier = 1;
        }
        codetable::Entry& e = found->second;
        const qsizetype at = e.v3.indexOf(*it);
        if (at == 0) ++taughtFirst;
        else if (at > 0) ++taughtMoved;
        else ++taughtAdded;
        if (at != 0) {
            if (at > 0) e.v3.removeAt(at);
            e.v3.prepend(*it);
        }
        e.taught = true;
        if (inLists.contains(it.key())) e.tier = 0;
    }

    QList<codetable::Entry> list;
    list.reserve(qsizetype(entries.size()));
    for (auto& [cp, e] : entries) list.append(e);
    const QByteArray bytes = codetable::build(list, &error);
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "gen_codetable: %s\n", qPrintable(error));
        return 1;
    }
    codetable::Table check;
    if (!check.parse(bytes, &error)) {
        std::fprintf(stderr, "gen_codetable: the table does not read back: %s\n", qPrintable(error));
        return 1;
    }

    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "gen_codetable: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf(
        "gen_codetable: %d characters, %d codes in the reverse index, %lld bytes; %d rows read, %d "
        "without a usable code; taught codes: %d already first, %d moved first, %d added, %d "
        "characters only the exercises know\n",
        check.charCount(), check.reverseCount(), static_cast<long long>(bytes.size()), rows, skippedRows, taughtFirst,
        taughtMoved, taughtAdded, taughtOnly);
    return 0;
}
