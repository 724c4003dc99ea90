#pragma once
// What the program sets once, before any window is made: its name (the caption of plain boxes),
// the installed faces that stand in for the classroom's font names, menus that show their items
// whole, and the window icon.
void prepareApplication();

class QWidget;
// The windows that live for the whole run but are not seen until the learner asks for them (the
// score sheet, the shape chart, the hint, the report): made once the classroom has been painted,
// so they do not hold up its first appearance. Any of them asked for earlier is made on demand.
void buildLaterWindowsOnceShown(QWidget* classroom);
void buildLaterWindows();
