#pragma once
// The classroom's message table: 69 Big5 lines addressed by number (0..68).
#include <QByteArray>

int messageCount();
// Line n, Big5; empty outside 0..68.
QByteArray messageLine(int n);
