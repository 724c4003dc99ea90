#pragma once
// The folder of the program file with a trailing '/': every resource path starts here.
#include <QString>

QString appDir();
// Points resource look-ups elsewhere (tests run from their own folder).
void setAppDir(const QString& dir);
