// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom's version, as the build sets it (x.y.z): shown by --version and the About window.
#include <QString>

QString appVersion();

// The name the desktop knows the classroom by (its desktop entry is this plus ".desktop").
QString appDesktopId();
