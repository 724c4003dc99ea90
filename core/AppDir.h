// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder every resource path starts from, with a trailing '/': the program's own folder when
// the Resource folder lies beside the program (a build folder, a copied folder), else the shared
// data folder of an installation, found from the program's place (bin/ -> share/quarb16/), so an
// installation moved elsewhere as a whole still finds it.
#include <QString>

QString appDir();
// Points resource look-ups elsewhere (tests run from their own folder).
void setAppDir(const QString& dir);

// Where appDir() looks for a program in `programDir` (no trailing '/'); `dataFromProgram` is the
// installed data folder relative to the program's folder.
QString findDataDir(const QString& programDir, const QString& dataFromProgram);

// Where the learner's own files are offered to be saved: the documents folder of the desktop
// (XDG_DOCUMENTS_DIR, ~/Documents), or the home folder where there is none.
QString documentsFolder();
