#pragma once

#include <functional>
// What the program sets once, before any window is made: its name (the caption of plain boxes),
// the installed faces that stand in for the classroom's font names, menus that show their items
// whole, and the window icon.
void prepareApplication();

class QWidget;
// The windows that live for the whole run but are not seen until the learner asks for them (the
// score sheet, the shape chart, the hint, the report): made once the classroom has been painted,
// so they do not hold up its first appearance. Any of them asked for earlier is made on demand.
// `then` runs after they are made.
void buildLaterWindowsOnceShown(QWidget* classroom, std::function<void()> then = {});
void buildLaterWindows();

// Boxes about files that the windows built at start-up cannot open wait for the classroom: call
// this before building them, so they do not open under the splash.
void holdStartupReports();

// Shows the classroom and lets the splash go; once the classroom is up, what start-up could not
// open is reported in one box over it.
void showClassroom(QWidget* classroom, QWidget* splash);
