// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the classroom says in its speech bubble, asked for by meaning. The words come from the
// classroom's message table (69 Big5 lines, kept as published for teachers); every line is Big5.
#include <QByteArray>
#include <QList>

// The two lines before any exercise is chosen.
QByteArray greeting();
QByteArray greetingFollowUp();

// The praise for a right answer: eight lines for the first try, eight others after a miss.
QList<QByteArray> praises(bool afterMiss);

// The consolations, one of which follows every wrong answer.
QList<QByteArray> consolations();

// The first line after a wrong answer to a code of `length` letters (1 to 5) by the positions the
// answer got right: bit k of `rightPositions` for the letter at position k + 1. A one-letter and a
// five-letter code have one line each, whatever matched.
QByteArray rightPositionsLine(int length, unsigned rightPositions);
// The first line when the answer has more letters than the code's `length` (1 to 5).
QByteArray tooManyLettersLine(int length);
// The first line for a question that has no code.
QByteArray noCodeLine();
// The first line for a code of more than five letters (no built-in list holds one, a list file may).
QByteArray longCodeLine();

// The table as published, line by line (0..68; empty outside): for checking its bytes.
int messageCount();
QByteArray messageLine(int n);
