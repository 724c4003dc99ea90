// SPDX-License-Identifier: GPL-3.0-or-later
// Writes codes.tbl, the code lookup's table: every Chinese character of the input methods' tables
// and of libcangjie's database (not only Big5) with its version-3 and version-5 codes, in the
// binary form core/CodeTable reads.
//
// The version-3 codes are the ones the learner's input method takes: the ibus cangjie3 table, in
// the order ibus offers them. libcangjie also lists codes that input method rejects (犬 IKXX,
// 乞 ONX, version-5 codes filed as version 3), so it is used only for a character the cangjie3
// table lacks, and such a character is marked unchecked. The version-5 codes come from the ibus
// cangjie5 table, else from libcangjie's version-5 codes.
//
// Where the exercises teach a character, the code they teach comes first among its version-3
// codes, so the lookup never contradicts an exercise: the built-in lists first, then exall.dta.
// A taught code the learner's input method does not take stops the build: the exercises would
// be teaching a code the learner cannot type.
//
// The tables' symbols, punctuation, kana and bopomofo are left out: their "codes" are places on
// the input method's symbol keyboard (ZXAF, YYYAA), not decompositions into radicals.
//
// Usage: gen_codetable CANGJIE_DB CANGJIE3_TABLE CANGJIE5_TABLE EXALL_DTA OUTPUT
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
#include <functional>
#include <map>

namespace {

// A character as one code point, or 0.
char32_t codePointOf(const QString& character) {
    const QList<uint> ucs = character.toUcs4();
    return ucs.size() == 1 && ucs[0] != 0xFFFD ? char32_t(ucs[0]) : 0;
}

// A Big5 character (two bytes) as one code point, or 0.
char32_t codePointOf(const QByteArray& big5Char) { return codePointOf(big5::decode(big5Char)); }

// One character of UTF-8 text as its code point, or 0.
char32_t singleCodePoint(const unsigned char* text) {
    const QList<uint> ucs = QString::fromUtf8(reinterpret_cast<const char*>(text)).toUcs4();
    return ucs.size() == 1 ? char32_t(ucs[0]) : 0;
}

// Runs a query over one database, a row at a time; false (and a message) when it cannot.
bool eachRow(const char* path, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_codetable: cannot open %s: %s\n", path, sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_codetable: %s: %s\n", path, sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return true;
}

// An ibus table's characters with their codes of letters A to Y (so not its symbol keyboard's), in
// the order ibus offers the candidates (higher frequency first, then the shorter code, then
// alphabetically).
using CodeMap = std::map<char32_t, QList<QByteArray>>;
bool readIbusTable(const char* path, CodeMap& out) {
    return eachRow(path,
                   "SELECT phrase, upper(tabkeys) FROM phrases ORDER BY freq DESC, length(tabkeys), tabkeys, id",
                   [&](sqlite3_stmt* st) {
                       const char32_t cp = singleCodePoint(sqlite3_column_text(st, 0));
                       const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                       if (!cp || !codetable::pack(code)) return;
                       QList<QByteArray>& codes = out[cp];
                       if (!codes.contains(code)) codes.append(code);
                   });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: gen_codetable CANGJIE_DB CANGJIE3_TABLE CANGJIE5_TABLE EXALL_DTA OUTPUT\n");
        return 2;
    }
    const char* const libcangjiePath = argv[1];
    const char* const cangjie3Path = argv[2];
    const char* const cangjie5Path = argv[3];
    const QString exallPath = QString::fromLocal8Bit(argv[4]);
    const QString outputPath = QString::fromLocal8Bit(argv[5]);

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
    if (!loadItemsFile(exallPath, exall, &error)) {
        std::fprintf(stderr, "gen_codetable: %s\n", qPrintable(error));
        return 1;
    }
    for (const ExItem& item : exall.items) {
        const char32_t cp = codePointOf(item.character);
        const QByteArray code = item.code.toLatin1();
        if (cp && codetable::pack(code) && !taught.contains(cp)) taught.insert(cp, code);
    }

    CodeMap cangjie3, cangjie5;
    if (!readIbusTable(cangjie3Path, cangjie3) || !readIbusTable(cangjie5Path, cangjie5)) return 1;

    // libcangjie: its Chinese characters, their Big5/HKSCS tier, and its codes for the characters
    // the input methods' tables lack.
    std::map<char32_t, codetable::Entry> entries;
    int rows = 0, skippedRows = 0;
    const bool libcangjieRead = eachRow(
        libcangjiePath,
        "SELECT h.chchar, h.big5, h.hkscs, c.version, upper(c.code) FROM chars h "
        "JOIN codes c ON c.char_index = h.char_index "
        "WHERE h.zh = 1 AND c.version IN (3, 5) ORDER BY h.char_index, c.rowid",
        [&](sqlite3_stmt* st) {
            ++rows;
            const char32_t cp = singleCodePoint(sqlite3_column_text(st, 0));
            const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
            if (!cp || !codetable::pack(code)) {
                ++skippedRows;
                return;
            }
            codetable::Entry& e = entries[cp];
            e.codePoint = cp;
            e.tier = sqlite3_column_int(st, 1) ? 1 : sqlite3_column_int(st, 2) ? 2 : 3;
            QList<QByteArray>& list = sqlite3_column_int(st, 3) == 3 ? e.v3 : e.v5;
            if (!list.contains(code)) list.append(code);
        });
    if (!libcangjieRead) return 1;

    // The input methods' own codes replace libcangjie's wherever they have the character. Of the
    // characters only the input method's table holds, the Chinese ones (radicals, compatibility
    // ideographs) are added; its box-drawing and other symbols are not.
    int fromCangjie3 = 0, fromLibcangjie = 0;
    for (const auto& [cp, codes] : cangjie3) {
        if (!entries.count(cp) && QChar::script(cp) != QChar::Script_Han) continue;
        codetable::Entry& e = entries[cp];
        if (e.codePoint == 0) {
            e.codePoint = cp;
            bool big5 = false;
            big5::encode(QString::fromUcs4(&cp, 1), &big5);
            e.tier = big5 ? 1 : 3;
        }
        e.v3 = codes;
    }
    for (auto& [cp, e] : entries) {
        if (const auto five = cangjie5.find(cp); five != cangjie5.end()) e.v5 = five->second;
        e.unchecked = !cangjie3.count(cp);
        (e.unchecked ? fromLibcangjie : fromCangjie3) += 1;
    }

    int taughtFirst = 0, taughtMoved = 0, taughtOnly = 0;
    QStringList untypable;
    for (auto it = taught.constBegin(); it != taught.constEnd(); ++it) {
        auto found = entries.find(it.key());
        if (found == entries.end()) {  // a character the exercises ask that no table holds
            ++taughtOnly;
            codetable::Entry e;
            e.codePoint = it.key();
            e.tier = 1;
            e.unchecked = true;
            found = entries.emplace(it.key(), e).first;
        }
        codetable::Entry& e = found->second;
        const qsizetype at = e.v3.indexOf(*it);
        if (at < 0 && !e.unchecked) {
            untypable << QString::fromUcs4(&found->first, 1) + QLatin1Char(' ') + QString::fromLatin1(*it);
            continue;
        }
        if (at == 0) ++taughtFirst;
        else ++taughtMoved;
        if (at > 0) e.v3.removeAt(at);
        if (at != 0) e.v3.prepend(*it);
        e.taught = true;
        if (inLists.contains(it.key())) e.tier = 0;
    }
    if (!untypable.isEmpty()) {
        std::fprintf(stderr, "gen_codetable: the exercises teach codes the cangjie3 table does not take: %s\n",
                     qPrintable(untypable.join(QStringLiteral(", "))));
        return 1;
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

    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "gen_codetable: cannot write %s\n", qPrintable(outputPath));
        return 1;
    }
    std::printf(
        "gen_codetable: %d characters (%d with the cangjie3 table's codes, %d with libcangjie's only), %d codes "
        "in the reverse index, %lld bytes; %d libcangjie rows read, %d without a usable code; taught codes: %d "
        "already first, %d moved first, %d characters only the exercises know\n",
        check.charCount(), fromCangjie3, fromLibcangjie, check.reverseCount(), static_cast<long long>(bytes.size()),
        rows, skippedRows, taughtFirst, taughtMoved, taughtOnly);
    return 0;
}
