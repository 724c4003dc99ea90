// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The codes of libcangjie's table, read once per version for the whole test program (the codes
// table has no index on the character, so one query per character would scan it each time):
// character -> its codes in upper case, in the table's order. CANGJIE_DB names the table, else
// the system's copy; empty when it cannot be read. `chineseOnly` keeps the characters the table
// flags as Chinese and leaves out its symbols, punctuation, kana and bopomofo.
#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <utility>

inline QHash<QString, QStringList> readCangjieCodes(int version, bool chineseOnly) {
    QHash<QString, QStringList> out;
    QByteArray path = qgetenv("CANGJIE_DB");
    if (path.isEmpty()) path = "/usr/share/libcangjie/cangjie.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray(
                               "select h.chchar, upper(c.code) from codes c join chars h on h.char_index = c.char_index "
                               "where c.version = ") +
                           QByteArray::number(version) + (chineseOnly ? " and h.zh = 1" : "") + " order by c.rowid";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            out[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))]
                << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The codes an ibus table ("cangjie3", the learner's input method; "cangjie5"; "quick3") takes:
// character -> its codes in upper case, each once, in the order ibus offers them. IBUS_TABLE_DIR names the
// tables' folder, else the system's; empty when the table cannot be read. Read once per table.
inline const QHash<QString, QStringList>& ibusTableCodes(const char* table) {
    static std::map<std::string, QHash<QString, QStringList>> cache;
    auto it = cache.find(table);
    if (it != cache.end()) return it->second;
    QHash<QString, QStringList>& out = cache[table];
    QByteArray dir = qgetenv("IBUS_TABLE_DIR");
    if (dir.isEmpty()) dir = "/usr/share/ibus-table/tables";
    const QByteArray path = dir + '/' + table + ".db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select phrase, upper(tabkeys) from phrases order by freq desc, length(tabkeys), tabkeys, id",
                           -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList& codes = out[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))];
            const QString code = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (!codes.contains(code)) codes << code;  // a table may list a code twice (墻 GGOW)
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

inline const QHash<QString, QStringList>& cangjieCodes(int version = 3, bool chineseOnly = false) {
    static std::map<std::pair<int, bool>, QHash<QString, QStringList>> cache;
    auto it = cache.find({version, chineseOnly});
    if (it == cache.end()) it = cache.emplace(std::pair{version, chineseOnly}, readCangjieCodes(version, chineseOnly)).first;
    return it->second;
}
