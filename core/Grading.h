// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grading rules of the code-taking exercise: the code of a list line, the radicals of key letters
// and the lines on an answer, which compare a code and an answer position by position.
#include "core/Random.h"

#include <QByteArray>
#include <QString>

// The code of a Big5 list line: bytes from the third on, trailing blanks (0x20 only) removed, cut before
// any blank at the second position or later; items shorter than three bytes give an empty code.
QByteArray rightCodeOf(const QByteArray& item);

// Key letters (either case, A to Y) to their radicals, two Big5 bytes each; other bytes add
// nothing. "hqbu" gives 竹手月山.
QByteArray lettersToRadicals(const QByteArray& letters);

// The radical of one key letter, empty for Z and anything else.
QByteArray radicalOf(char letter);

// The praise for a right answer, drawn from those for the first try or those after a miss.
QByteArray praise(bool afterMiss, RandomSource& random = RandomSource::shared());

// The first line for a wrong answer: a code of more than five letters, an answer longer than the
// code, or else the positions that match.
QByteArray wrongAnswerFirstLine(const QString& rightCode, const QString& typed);

// Both lines of the feedback on a wrong answer: the first line and a consolation drawn at random.
struct WrongAnswerLines {
    QByteArray first;
    QByteArray consolation;
};
WrongAnswerLines wrongAnswerLines(const QString& rightCode, const QString& typed,
                                  RandomSource& random = RandomSource::shared());
