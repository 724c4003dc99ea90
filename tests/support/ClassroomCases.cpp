// SPDX-License-Identifier: GPL-3.0-or-later
// The cases' base class is a QObject: this file gives its meta-object a home.
#include "support/ClassroomCases.h"
