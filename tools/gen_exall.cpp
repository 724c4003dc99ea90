// Writes exall.dta: every character that the Cangjie database flags as Big5, followed by its
// Cangjie version 3 code in upper case, one item per line, Big5 bytes, CR LF, in Big5 order.
// Where the database gives a character several codes, the first one it lists is taken.
#include "core/Big5.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_exall CANGJIE_DB OUTPUT\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_exall: cannot open %s: %s\n", argv[1], sqlite3_errmsg(db));
        return 1;
    }
    const char* sql =
        "SELECT h.chchar, c.code FROM chars h JOIN codes c ON c.char_index = h.char_index "
        "WHERE h.big5 = 1 AND c.version = 3 ORDER BY h.char_index, c.rowid";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gen_exall: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    std::vector<QByteArray> items;
    QString lastChar;
    int skipped = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString ch = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QByteArray code = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toUpper();
        if (ch == lastChar) continue;  // keep the first code of each character
        const bool letters = !code.isEmpty() && code.size() <= 5 &&
                             std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Y'; });
        bool ok = false;
        const QByteArray b = big5::encode(ch, &ok);
        if (!letters || !ok || b.size() != 2) {
            ++skipped;
            continue;
        }
        lastChar = ch;
        items.push_back(b + code);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::sort(items.begin(), items.end(), [](const QByteArray& a, const QByteArray& b) {
        return std::lexicographical_compare(a.begin(), a.begin() + 2, b.begin(), b.begin() + 2,
                                            [](char x, char y) { return uchar(x) < uchar(y); });
    });
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "gen_exall: cannot write %s\n", argv[2]);
        return 1;
    }
    for (const auto& it : items) out.write(it + "\r\n");
    if (!out.commit()) {
        std::fprintf(stderr, "gen_exall: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("gen_exall: %zu items (%d characters without a usable code left out)\n", items.size(), skipped);
    return 0;
}
