// SPDX-License-Identifier: GPL-3.0-or-later
// Writes exall.dta: every character that the Cangjie database flags as Big5, followed by its
// Cangjie version 3 code in upper case, one item per line, Big5 bytes, CR LF, in Big5 order.
//
// A character can have several codes. The learner must meet one code for it everywhere, so the
// code is chosen in this order:
//   1. the code the built-in exercise lists teach for it;
//   2. else the code the learner's input method ranks first: the ibus cangjie3 table, ordered as
//      ibus orders candidates (higher frequency first, then the shorter code, then alphabetically);
//   3. else the first code the Cangjie database lists.
// Big5's symbol rows (lead bytes A1 to A3) are left out: the list asks characters, and what the
// database flags there are unit abbreviations such as 兙 (十克) and the numeral 卄, which the
// input method offers no code for.
//
// Usage: gen_exall CANGJIE_DB IBUS_CANGJIE3_TABLE OUTPUT
#include "core/Big5.h"
#include "core/ExList.h"
#include "core/Grading.h"
#include "data/Lists.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

bool isCode(const QByteArray& code) {
    return !code.isEmpty() && code.size() <= 5 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Y'; });
}

sqlite3* openDb(const char* path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_exall: cannot open %s: %s\n", path, sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Runs a two-column query (character, code) and hands every row to `row`.
template <typename Row>
bool eachRow(sqlite3* db, const char* sql, Row row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_exall: %s\n", sqlite3_errmsg(db));
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString ch = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QByteArray code = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toUpper();
        row(ch, code);
    }
    sqlite3_finalize(st);
    return true;
}

bool lessBig5(const QByteArray& a, const QByteArray& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uchar(x) < uchar(y); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_exall CANGJIE_DB IBUS_CANGJIE3_TABLE OUTPUT\n");
        return 2;
    }

    // 1. The built-in lists (Big5 character -> code). Two lists teaching one character two ways
    // would leave no single right answer, so that stops the build.
    QHash<QByteArray, QByteArray> listCode;
    for (int n = 1; n <= 17; ++n) {
        for (const QByteArray& item : builtinList(n)) {
            const QByteArray code = rightCodeOf(item);
            if (!isCode(code)) continue;
            const QByteArray ch = itemChar(item);
            const auto it = listCode.constFind(ch);
            if (it != listCode.constEnd() && *it != code) {
                std::fprintf(stderr, "gen_exall: the built-in lists teach %s as %s and as %s\n",
                             qPrintable(big5::decode(ch)), it->constData(), code.constData());
                return 1;
            }
            listCode.insert(ch, code);
        }
    }

    // 2. The input method's first code of each character.
    sqlite3* ibus = openDb(argv[2]);
    if (!ibus) return 1;
    QHash<QString, QByteArray> imeCode;
    const bool imeRead = eachRow(ibus,
                                 "SELECT phrase, tabkeys FROM phrases "
                                 "ORDER BY freq DESC, length(tabkeys), tabkeys, id",
                                 [&](const QString& ch, const QByteArray& code) {
                                     if (isCode(code) && !imeCode.contains(ch)) imeCode.insert(ch, code);
                                 });
    sqlite3_close(ibus);
    if (!imeRead) return 1;

    // 3. The database's characters and their first codes, in the order it lists them.
    sqlite3* db = openDb(argv[1]);
    if (!db) return 1;
    std::map<QByteArray, QByteArray, decltype(&lessBig5)> items(&lessBig5);  // Big5 -> code
    int fromLists = 0, fromIme = 0, fromDb = 0, changed = 0, symbols = 0, unusable = 0;
    QString lastChar;
    const bool dbRead = eachRow(
        db,
        "SELECT h.chchar, c.code FROM chars h JOIN codes c ON c.char_index = h.char_index "
        "WHERE h.big5 = 1 AND c.version = 3 ORDER BY h.char_index, c.rowid",
        [&](const QString& ch, const QByteArray& firstCode) {
            if (ch == lastChar) return;  // only the first code of each character is the fallback
            lastChar = ch;
            bool ok = false;
            const QByteArray b = big5::encode(ch, &ok);
            if (!ok || b.size() != 2 || !isCode(firstCode)) {
                ++unusable;
                return;
            }
            if (uchar(b[0]) < 0xA4) {
                ++symbols;
                return;
            }
            QByteArray code;
            if (const auto l = listCode.constFind(b); l != listCode.constEnd()) {
                code = *l;
                ++fromLists;
            } else if (const auto i = imeCode.constFind(ch); i != imeCode.constEnd()) {
                code = *i;
                ++fromIme;
            } else {
                code = firstCode;
                ++fromDb;
            }
            if (code != firstCode) ++changed;
            items[b] = code;
        });
    sqlite3_close(db);
    if (!dbRead) return 1;

    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "gen_exall: cannot write %s\n", argv[3]);
        return 1;
    }
    for (const auto& [ch, code] : items) out.write(ch + code + "\r\n");
    if (!out.commit()) {
        std::fprintf(stderr, "gen_exall: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf(
        "gen_exall: %zu items; codes from the built-in lists %d, the input method's table %d, the Cangjie "
        "database %d; %d differ from the database's first code; %d symbols and %d characters without a "
        "usable code left out\n",
        items.size(), fromLists, fromIme, fromDb, changed, symbols, unusable);
    return 0;
}
