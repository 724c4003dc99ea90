// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of the history file and the steps that bring an older file up to date. The file's
// version is SQLite's user_version: 0 for a new, empty file.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

struct CharacterTrack;

namespace history_schema {

// The version this program writes.
inline constexpr int kVersion = 7;

// The file's user_version, or -1 (and `error`) when it cannot be read.
int versionOf(QSqlDatabase& db, QSqlError* error);

// Runs every step from `from` up to kVersion, each in its own transaction together with the new
// user_version, so a file is left at one version or the next, never in between. False (and
// `error`) on the first failure.
bool migrate(QSqlDatabase& db, int from, QSqlError* error);

// The key in `meta` present while the day totals and character tracks still lack the answers
// stored before they were kept.
inline constexpr char kTotalsPendingKey[] = "totals_pending";
// Writing one character track: the statement and its values, in its order.
QString trackReplaceSql();
bool bindTrack(QSqlQuery& q, const CharacterTrack& t);

}  // namespace history_schema
