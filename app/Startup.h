// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program sets once, before any window is made: its name (the caption of plain boxes),
// the installed faces that stand in for the classroom's font names, menus that show their items
// whole, and the window icon.
void prepareApplication();

// Boxes about files that the windows built at start-up cannot open wait for the classroom: call
// this before building them, so they do not open under the splash.
void holdStartupReports();

