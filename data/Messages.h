#pragma once
// The classroom's message table: 69 Big5 lines addressed by number (0..68).
#include <QByteArray>

int messageCount();
// Line n, Big5; empty outside 0..68.
QByteArray messageLine(int n);

// What the classroom shows for line n: the table's line, except where the feedback rules land on
// a line the table cannot fill: the filler 63 (an answer to a question with no code) and the
// line past the table for a code of more than five letters. Big5.
QByteArray shownLine(int n);
