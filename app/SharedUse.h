// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whose data the run keeps, as whoever runs the machines set this one up.
#include "core/MachineSettings.h"

class QWidget;
class WindowOwner;

// Before the owner's build(). At home (the default): the history where it always was
// (History::defaultPath()) and the settings where QSettings keeps them, nothing asked. In shared
// use: asks who is learning (with `splash` put away meanwhile) and keeps that learner's own data
// under the login's data folder. Anything the machine's file held that was not understood is
// shown once the classroom is up. False when whoever was asked chose to leave.
bool keepLearnerDataAsSetUp(WindowOwner& windows, const MachineSettings& machine, QWidget* splash = nullptr);
