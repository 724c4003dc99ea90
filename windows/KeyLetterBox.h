// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boxes that take key letters, not Chinese. Input methods are turned off for them, so a Chinese
// input mode the learner left on neither holds letters back in a composition nor takes Enter or
// Space for itself.
#include <QLineEdit>

class QKeyEvent;

// The box the learner types a character's key letters into (the classroom's answer, the quiz's
// letter). It takes the letters A to Y, shown in upper case whether or not Shift is held, and
// the keys that edit it (Backspace, Delete, moving and selecting); Enter and Space, with any
// modifier, submit what it holds and type nothing; Tab leaves it. Every other key, and a chord
// with Ctrl, Alt or Meta, types nothing. Text an input method commits all the same goes through
// the same filter, letter by letter. How many letters it takes is the window's (setMaxLength).
class KeyLetterBox : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyLetterBox(QWidget* parent = nullptr);

    // Whether `letter` may be typed into the box (A to Y, either case).
    static bool takesLetter(QChar letter);

signals:
    // Enter or Space was pressed: check what the box holds.
    void submitted();
    // A key was let go of, or an input method committed text: the letters may be different.
    void lettersChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

// Turns input methods off for a box of letters that is not a KeyLetterBox (the lookup's search
// by code) for as long as it lives. A line edit tells input methods it takes them whenever it is
// enabled and writable, whatever its WA_InputMethodEnabled says, so its answer to that question
// is replaced as well.
void keepInputMethodsOff(QLineEdit* box);

// Whether the box, as input methods see it, takes them.
bool takesInputMethods(QLineEdit* box);
