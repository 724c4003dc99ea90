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

// Every design name the program uses, with its substitutes.
const QList<FontFace>& fontFaces();

// The font files made for the classroom (tools/gen_mingfont), relative to the Resource folder;
// they are registered before the table is installed.
const QStringList& classroomFontFiles();
