#pragma once
// Grading rules of the code-taking exercise: the code of a list line, the radicals of key letters
// and the feedback lines, which compare a code and an answer position by position.
#include <QByteArray>
#include <QString>
#include <utility>

// The code of a Big5 list line: bytes from the third on, trailing blanks (0x20 only) removed, cut before
// any blank at the second position or later; items shorter than three bytes give an empty code.
QByteArray rightCodeOf(const QByteArray& item);

// Key letters (either case, A to Y) to their radicals, two Big5 bytes each; other bytes add
// nothing. "hqbu" gives 竹手月山.
QByteArray lettersToRadicals(const QByteArray& letters);

// The radical of one key letter, empty for Z and anything else.
QByteArray radicalOf(char letter);

// The praise line for a right answer: 3..10 at the first try, 12..19 after a miss.
int praiseLine(bool missed);

// The first feedback line for a code of more than five letters. No built-in list holds one, but
// a list file may: the line lies past the message table, and shownLine() gives its text.
inline constexpr int kLongCodeLine = 69;

// The first feedback line for a wrong answer, from the positions that match.
int feedbackFirstLine(const QString& rightCode, const QString& typed);

// Both lines of the wrong-answer feedback: the first line and a consolation from 53..62.
std::pair<int, int> wrongAnswerFeedback(const QString& rightCode, const QString& typed);
