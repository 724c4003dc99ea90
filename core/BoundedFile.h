// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a whole file only when it is a regular file no larger than maxBytes.
// A named pipe would block the reader for ever and a link to a device such as
// /dev/zero would never end, so both are refused before any byte is read.
// On refusal or failure returns nothing and, when why is given, a sentence
// saying what was wrong, in the learner's language: it is shown in boxes.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* why = nullptr);

// Far above any real exercise list or help file, far below what hurts.
inline constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;
