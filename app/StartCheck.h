// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up check (--start-check), run by the install tests: the classroom starts as usual,
// but every box it would show is written to standard error instead and answered at once. Once
// the classroom is up, the windows made on demand are made once each and the files read later
// (exall.dta, the help file, the faces) are tried, then the program ends: 0 when nothing was
// reported, 1 otherwise. Nothing waits for a learner.
#include "windows/Prompter.h"

#include <QTemporaryDir>

class WindowOwner;

// Writes every box to standard error and answers it as closing it would.
class ReportingPrompter : public Prompter {
public:
    int boxes = 0;
    Answer message(QWidget*, Icon, const QString& caption, const QString& text, Buttons buttons) override;
    std::optional<QString> getText(QWidget*, const QString&, const QString&, const QString&) override;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int exec(QDialog*) override;
};

class StartCheck {
public:
    // Made before the application object: takes over the boxes and keeps the single-instance
    // claim of this run apart from a classroom that may be open, so the check never brings that
    // one forward.
    StartCheck();
    ~StartCheck();
    StartCheck(const StartCheck&) = delete;
    StartCheck& operator=(const StartCheck&) = delete;

    // Once the classroom is up and start-up's reports are out.
    void finish(WindowOwner& windows);

private:
    ReportingPrompter prompter_;
    QTemporaryDir ownTemp_;  // removed, with the claim made in it, when the program ends
};
