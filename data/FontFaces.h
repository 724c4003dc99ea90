// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom was designed around Windows faces; this table maps each design name to the
// free faces installed with the program, best first. The program and the picture generators
// both install it, so the windows and the pictures drawn for them use the same faces.
#include <QList>
#include <QString>
#include <QStringList>

struct FontFace {
    QString designName;     // as the windows ask for it, e.g. "新細明體"
    QStringList installed;  // the faces drawn instead, best first
};

// The parts a face plays in the windows and pictures: the Ming face of most Chinese text, the
// Kai face of titles and the characters asked, the Latin face of letters and figures, and the
// desktop's own face of menus and buttons.
enum class FaceRole { Ming, Kai, Latin, System };

// The family the windows and pictures ask for in each role; the only place it is written.
QString familyOf(FaceRole role);

// Every design name the program uses, with its substitutes.
const QList<FontFace>& fontFaces();

