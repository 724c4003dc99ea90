// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five passages of the article exercise: 47 Big5 lines. Each passage is its title line, a
// blank line and its body lines; the exercise buttons know where each one starts.
#include <QByteArray>

int passageLineCount();
// Line n, Big5; empty outside 0..46.
QByteArray passageLine(int n);

// Where passage k (1..5) starts and how many lines it takes (title and blank line included).
struct PassageSpan {
    int first = 0;
    int lines = 0;
};
// {0, 0} for a number outside 1..5, which lays out nothing.
PassageSpan passageSpan(int k);
