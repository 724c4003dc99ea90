// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class server's tests share: the program's one private cluster, and connections to it.
#include "support/PgCluster.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

// The cluster every case of this program uses, running.
PgCluster& testCluster();

// A fresh database with the class server's schema made in it by the program's own steps.
// Adds a GoogleTest failure and returns false when it cannot.
bool databaseWithSchema(const QString& database);

// Each value of the first column of a query's rows as text, joined by `|` per row; the
// connection's error when it fails.
struct Rows {
    bool ok = false;
    QString error;
    std::vector<QStringList> rows;
};
Rows select(QSqlDatabase& db, const QString& sql);

// Gives what std::string streams show of Qt strings in GoogleTest messages.
inline std::string str(const QString& s) { return s.toStdString(); }
