#pragma once
// Boxes that take key letters, not Chinese: input methods are turned off for them, so a Chinese
// input mode the learner left on neither holds letters back in a composition nor takes Enter or
// Space for itself.
class QKeyEvent;
class QLineEdit;

// Turns input methods off for the box for as long as it lives. A line edit tells input methods
// it takes them whenever it is enabled and writable, whatever its WA_InputMethodEnabled says,
// so its answer to that question is replaced as well.
void keepInputMethodsOff(QLineEdit* box);

// Whether the box, as input methods see it, takes them.
bool takesInputMethods(QLineEdit* box);

// Keys that edit a letter box without typing a character: moving the cursor, selecting, deleting.
// They go to the box as they are; the boxes take no other keys of their own.
bool isEditingKey(const QKeyEvent* ke);
