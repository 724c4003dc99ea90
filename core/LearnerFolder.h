// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where one learner's own data lies when learners take turns on one login: a folder of their own
// under the login's data folder, `learners/<name>-<hash>`, holding the history (history.sqlite),
// the settings (settings.conf), the name as shown (learner.txt) and whatever else is kept per
// learner. The folder's name is safe whatever the name holds (slashes, "..", NUL, any length) and
// the same at every start, so a pupil finds their history again.
#include <QString>

#include <memory>

class QLockFile;

struct Learner {
    QString className;  // empty for a name typed without a class list
    QString number;
    QString name;

    // "四甲 7號 王小明", or the typed name alone.
    QString shownAs() const;
    bool isEmpty() const { return name.trimmed().isEmpty(); }
};

// The name as kept: spaces trimmed and run together, composed (NFC), so the same name typed twice
// finds the same folder.
QString normalLearnerText(const QString& text);

// The learner's folder name: readable letters and digits of the name (at most 40), a dash and a
// hash of the whole identity; never empty, never "." or "..", never a path separator or NUL.
QString learnerFolderName(const Learner& learner);

// The folder under the login's data folder that holds every learner's folder.
QString learnersRoot(const QString& loginDataFolder);

struct LearnerPlace {
    QString folder;        // absolute
    QString historyPath;   // history.sqlite in it
    QString settingsPath;  // settings.conf in it
};
LearnerPlace learnerPlace(const QString& loginDataFolder, const Learner& learner);

// Holds a learner's folder for one turn: the folder is made, the name written into it, and a lock
// (holding this machine's name and this process's id) taken, so two machines sharing a home never
// write one history at once.
class LearnerFolderHold {
public:
    LearnerFolderHold(const LearnerPlace& place, const Learner& learner);
    ~LearnerFolderHold();
    LearnerFolderHold(const LearnerFolderHold&) = delete;
    LearnerFolderHold& operator=(const LearnerFolderHold&) = delete;

    // Whether this turn may write the learner's history: the folder exists and no other
    // machine or process holds it.
    bool held() const { return held_; }
    // Why not, in the learner's language (another machine's name, or the folder that could not be made).
    QString why() const { return why_; }

    // Another machine's lock older than this is left from a machine that went off mid-lesson.
    static constexpr int kStaleAfterMs = 8 * 60 * 60 * 1000;

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
    QString why_;
};
