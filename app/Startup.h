// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <future>

// What the program sets once, before any window is made: its name (the caption of plain boxes),
// the installed faces that stand in for the classroom's font names, menus that show their items
// whole, and the window icon.
void prepareApplication();

// Boxes about files that the windows built at start-up cannot open wait for the classroom: call
// this before building them, so they do not open under the splash.
void holdStartupReports();


// What the classroom's building would otherwise wait for, done on a thread of its own so it
// overlaps the splash: the system's list of faces (fontconfig's configuration and caches) read,
// and the classroom's largest pictures decoded. Call after prepareApplication(); wait for the
// result before building the windows (its destructor waits too).
std::future<void> prepareAside();
