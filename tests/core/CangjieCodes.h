#pragma once
// Every version-3 code of libcangjie's table, read once: character -> its codes in upper case,
// in the table's order. Empty when CANGJIE_DB is not set or cannot be read.
#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

inline const QHash<QString, QStringList>& cangjieCodes() {
    static const QHash<QString, QStringList> codes = [] {
        QHash<QString, QStringList> out;
        const QByteArray path = qgetenv("CANGJIE_DB");
        sqlite3* db = nullptr;
        if (path.isEmpty() || sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt* st = nullptr;
        const char* sql =
            "select h.chchar, upper(c.code) from codes c join chars h on h.char_index = c.char_index "
            "where c.version = 3 order by c.rowid";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                out[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))]
                    << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }();
    return codes;
}
