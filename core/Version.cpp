// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Version.h"

// Set for this file alone by the build.
#if !defined(QUARB_VERSION) || !defined(QUARB_APP_ID)
#error "QUARB_VERSION and QUARB_APP_ID are set by the build"
#endif

QString appVersion() { return QStringLiteral(QUARB_VERSION); }

QString appDesktopId() { return QStringLiteral(QUARB_APP_ID); }
