#pragma once
// What the program sets once, before any window is made: its name (the caption of plain boxes),
// the installed faces that stand in for the classroom's font names, menus that show their items
// whole, and the window icon.
void prepareApplication();
