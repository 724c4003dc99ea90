// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom's colours, by name: the sixteen-colour shades its pictures and windows were
// drawn in, and what each is for where one colour has one use.
#include <QColor>

namespace Colours {
inline const QColor navy(0, 0, 128);       // captions, questions and the figures beside them
inline const QColor maroon(128, 0, 0);     // warnings and mottos
inline const QColor purple(128, 0, 128);
inline const QColor green(0, 128, 0);      // the status strip; codes in the hint
inline const QColor teal(0, 128, 128);
inline const QColor blue(0, 0, 255);
inline const QColor red(255, 0, 0);
inline const QColor aqua(0, 255, 255);
inline const QColor lime(0, 255, 0);
inline const QColor yellow(255, 255, 0);
inline const QColor grey(128, 128, 128);
inline const QColor silver(192, 192, 192);
inline const QColor inkBlue(0, 0, 160);    // the record's words and the grids' typed text
inline const QColor cream(255, 255, 225);  // the article window's notes
}  // namespace Colours
