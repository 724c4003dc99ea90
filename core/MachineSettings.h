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
//   [class_server]                   ; the school's PostgreSQL, where every answer is also delivered
//   host=classdb.school.example
//   port=5432
//   database=quarb16
//   sslmode=require                  ; as libpq: disable, allow, prefer, require, verify-ca, verify-full
//   user=class_3a_machines           ; a machines' role: it can only add rows, never read any
//   password=...
//   class=3A                         ; the learners' class where no class list names it
//   machine=lab1-07                  ; how the machine is named in the rows (its host name if unset)
#include <QString>
#include <QStringList>

// Where this machine delivers its learners' rows; empty host: nowhere.
struct ClassServerSettings {
    QString host;
    int port = 5432;
    QString database;
    QString sslMode;  // empty: libpq's default
    QString user;
    QString password;
    QString className;
    QString machine;
    bool configured() const { return !host.isEmpty() && !database.isEmpty() && !user.isEmpty(); }
};

struct MachineSettings {
    bool shared = false;    // several learners take turns on one login: ask who is learning
    QString classList;      // the teacher's class list (CSV: class, number, name); may be empty
    QString listsFolder;    // the teacher's lists folder; may be empty
    ClassServerSettings classServer;
    QString file;           // the file that was read; empty when the machine has none
    QStringList problems;   // what in that file was not understood, in the learner's language
};

// The folders looked in, first wins (XDG_CONFIG_DIRS, else /etc/xdg).
QStringList machineSettingsFolders();
// Reads the first quarb16/classroom.conf found in `folders`; none found gives home use.
MachineSettings readMachineSettings(const QStringList& folders = machineSettingsFolders());
