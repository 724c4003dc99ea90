// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window-free rules of the time limits and score texts.
#include <QString>
#include <QStringList>

// Reads a text as a signed 32-bit integer the way the time-limit prompts do: leading blanks
// skipped; an optional sign and decimal digits, or (unsigned) a "$", "x" or "0x" prefix and
// hex digits. Any other character, an empty text or an out-of-range value is an error; the
// value is then that of the digits before the bad character (0 when none).
struct IntRead {
    int value = 0;
    bool error = false;
};
IntRead readInteger(const QString& text);

// "m分s秒", division and remainder truncating toward zero.
QString minSecText(int seconds);

// Percentage for a gauge: part * 100 / whole in floating point, cut toward zero.
int gaugePercent(int part, int whole);

// Fixed-point text with `decimals` digits, rounded half away from zero, right-aligned to
// `width` with blanks (7.5 with 4 and 10 gives "    7.5000").
QString fixedText(double value, int decimals, int width);

// What an entry in a time-limit prompt asks for, and the warnings to show before doing it.
// Not an integer: "請輸入整數"; over 500: the text followed by "分鐘太久了電腦也吃不消！"; a
// negative limit, which could never run out, is refused too. A text that reads as 0 stops timing
// when OK was pressed, even after a warning.
struct TimeLimitEntry {
    enum Action { Nothing, Start, Stop };
    Action action = Nothing;
    int minutes = 0;
    QStringList warnings;
};
TimeLimitEntry readTimeLimit(const QString& text, bool okPressed);
// The text a time-limit prompt offers for a limit remembered from an earlier run: the limit when
// it is one the prompt would start, else "0" (a settings file may hold anything).
QString offeredTimeLimit(const QString& remembered);
