// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comments of the article report: 12 Big5 lines addressed by number (0..11). Lines 0, 9 and 10
// are separators that no rule chooses.
#include <QByteArray>

int commentCount();
// Line n, Big5; empty outside 0..11.
QByteArray commentLine(int n);
