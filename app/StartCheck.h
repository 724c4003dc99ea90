#pragma once
// The start-up check (--start-check), run by the install tests: the classroom starts as usual,
// but every box it would show is written to standard error instead and answered at once. Once
// the classroom is up, the windows made on demand are made once each and the files read later
// (exall.dta, the help file, the faces) are tried, then the program ends: 0 when nothing was
// reported, 1 otherwise. Nothing waits for a learner.
class QWidget;

// Before the application object: takes over the boxes and keeps the single-instance claim of
// this run apart from a classroom that may be open, so the check never brings that one forward.
void beginStartCheck();

// Once the classroom is up and start-up's reports are out; does nothing without beginStartCheck.
void finishStartCheck(QWidget* classroom);
