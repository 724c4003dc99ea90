// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows the classroom works with that live as long as it does, the exercise lists it asks
// from, and the article's time limit, which outlives each article window. The program's window owner provides them; the
// later ones are made on first use if the owner has not made them yet.
struct ClassServerSettings;
class ExerciseLists;
class History;
class HelpWindow;
class HintWindow;
class QSettings;
class LookupWindow;
class RecordWindow;
class ScoreSheet;
class ShapeChart;
class TypingReport;
class TypingTime;

class ClassroomCompanions {
public:
    // Made before the classroom, gone after it.
    virtual ExerciseLists& exerciseLists() = 0;
    virtual RecordWindow& recordWindow() = 0;
    virtual ScoreSheet& scoreSheet() = 0;
    virtual ShapeChart& shapeChart() = 0;
    virtual HintWindow& hintWindow() = 0;
    virtual HelpWindow& helpWindow() = 0;
    virtual TypingReport& typingReport() = 0;
    virtual TypingTime& articleTime() = 0;
    // The learner's history and remembered settings; nullptr where the run keeps none (tests).
    virtual History* history() { return nullptr; }
    virtual QSettings* settings() { return nullptr; }
    // The class server the machine names, for 教師檢視; nullptr where none is named.
    virtual const ClassServerSettings* classServer() { return nullptr; }
    // Whether a teacher may keep their password in this login's keyring: not on a login pupils share.
    virtual bool mayKeepTeacherPassword() { return false; }
    virtual LookupWindow& lookupWindow() = 0;

protected:
    ~ClassroomCompanions() = default;
};
