#pragma once
// What the program sets once, before any window is made: its name (the caption of plain boxes),
// the faces that stand in for the described fonts, and the window icon.
void prepareApplication();
