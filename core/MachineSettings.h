// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How whoever runs the machines set this one up: one INI file, quarb16/classroom.conf, read only
// from the system configuration folders (XDG_CONFIG_DIRS, /etc/xdg when unset) and never from the
// learner's own, so a pupil cannot switch a class machine back to home use.
//
//   [learners]
//   mode=shared                      ; home (the default) or shared
//   class_list=/srv/class/learners.csv
//   [lists]
//   folder=/srv/class/lists          ; the teacher's own lists, read at every start
#include <QString>
#include <QStringList>

struct MachineSettings {
    bool shared = false;    // several learners take turns on one login: ask who is learning
    QString classList;      // the teacher's class list (CSV: class, number, name); may be empty
    QString listsFolder;    // the teacher's lists folder; may be empty
    QString file;           // the file that was read; empty when the machine has none
    QStringList problems;   // what in that file was not understood, in the learner's language
};

// The folders looked in, first wins (XDG_CONFIG_DIRS, else /etc/xdg).
QStringList machineSettingsFolders();
// Reads the first quarb16/classroom.conf found in `folders`; none found gives home use.
MachineSettings readMachineSettings(const QStringList& folders = machineSettingsFolders());
