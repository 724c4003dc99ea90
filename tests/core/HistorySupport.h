// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the history tests: a scratch folder, the rows of a history file read with SQLite
// itself (not through the code under test), and small file systems mounted for the faults.
#include "core/Big5.h"
#include "tests/core/GuiApplication.h"

#include <sqlite3.h>
#include <sys/mount.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

namespace history_test {

// The history says it went off through a queued signal, delivered by an application's event loop.
inline void needApplication() { needGuiApplication(); }

// One row of the answers table as the file holds it; the character in UTF-8.
struct Row {
    int exercise;
    std::string character;
    std::string code;
    std::string typed;
    int attempt;
    int right;
    int hints;
    int gaveUp;
    bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.exercise << ", " << r.character << ", " << r.code << ", '" << r.typed << "', attempt "
              << r.attempt << ", right " << r.right << ", hints " << r.hints << ", gave up " << r.gaveUp << "}";
}

inline QByteArray blobAt(sqlite3_stmt* st, int i) {
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
}

// The answers of a history file in the order they were written.
inline std::vector<Row> answerRows(const QString& path) {
    std::vector<Row> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT exercise, character, code, typed, attempt, correct, hints, gave_up FROM answers ORDER BY id";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                out.push_back(Row{sqlite3_column_int(st, 0), blobAt(st, 1).toStdString(),
                                  blobAt(st, 2).toStdString(), blobAt(st, 3).toStdString(), sqlite3_column_int(st, 4),
                                  sqlite3_column_int(st, 5), sqlite3_column_int(st, 6), sqlite3_column_int(st, 7)});
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Runs `sql` on its own connection; returns the first column of each row as text.
inline std::vector<std::string> sqlColumn(const QString& path, const char* sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out.emplace_back(t ? t : "NULL");
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

inline int sqlCount(const QString& path, const char* table) {
    const auto v = sqlColumn(path, (std::string("SELECT count(*) FROM ") + table).c_str());
    return v.empty() ? -1 : std::stoi(v.front());
}

// Another program's connection to a file, holding it as a test says.
class OtherConnection {
public:
    // `busyMs`: how long its statements wait for the history's own writes to end, as a program
    // that shares the file politely would; 0 fails at once.
    explicit OtherConnection(const QString& path, int busyMs = 0) {
        sqlite3_open(QFile::encodeName(path).constData(), &db_);
        if (busyMs > 0) sqlite3_busy_timeout(db_, busyMs);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

// A file system mounted on a folder for as long as this lives. Needs the right to mount (root
// in a container that allows it); ok() tells.
class Mount {
public:
    // A tmpfs of `size` (as mount takes it: "256k").
    static Mount tmpfs(const QString& dir, const char* size) {
        const QByteArray options = QByteArray("size=") + size;
        return Mount(dir, ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) == 0);
    }
    // The folder itself again, read-only, with what it holds.
    static Mount readOnly(const QString& dir) {
        const QByteArray d = QFile::encodeName(dir);
        if (::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) != 0) return Mount(dir, false);
        Mount m(dir, true);
        if (::mount(nullptr, d.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) m.ok_ = false;
        return m;
    }
    Mount(Mount&& other) noexcept : dir_(other.dir_), mounted_(other.mounted_), ok_(other.ok_) { other.mounted_ = false; }
    ~Mount() {
        if (mounted_) ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
    }
    bool ok() const { return ok_; }

private:
    Mount(const QString& dir, bool mounted) : dir_(dir), mounted_(mounted), ok_(mounted) {}
    QString dir_;
    bool mounted_;
    bool ok_;
};

// Whether a file can be made in `dir` (root can write into a folder without write permission).
inline bool canWriteIn(const QString& dir) {
    QFile probe(QDir(dir).filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

}  // namespace history_test
