// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KeyLetterBox.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace {
constexpr Qt::InputMethodHints kLetterHints = Qt::ImhLatinOnly | Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText;

// Answers "do you take input methods?" with no, before the line edit answers yes.
class InputMethodsOff : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::InputMethodQuery) return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (!(query->queries() & Qt::ImEnabled)) return false;
        // The question input methods ask when the focus arrives (sometimes with the hints).
        query->setValue(Qt::ImEnabled, false);
        if (query->queries() & Qt::ImHints)
            query->setValue(Qt::ImHints, int(static_cast<QWidget*>(watched)->inputMethodHints()));
        query->accept();
        return true;
    }
};

// Keys that edit the box without typing a character: moving the cursor, selecting, deleting.
// They go to the line edit as they are; no pasting, cutting or undoing of its own.
bool isEditingKey(const QKeyEvent* ke) {
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::MoveToNextChar,     QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine,  QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,   QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,     QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,  QKeySequence::SelectEndOfLine,    QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,   QKeySequence::SelectAll,          QKeySequence::Delete,
        QKeySequence::DeleteEndOfWord,    QKeySequence::DeleteStartOfWord,
    };
    if (ke->key() == Qt::Key_Backspace) return true;
    for (const auto key : editing)
        if (ke->matches(key)) return true;
    return false;
}
}  // namespace

KeyLetterBox::KeyLetterBox(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(kLetterHints);
    // Text that gets in some other way (a paste with the middle button) is shown in upper case too.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int pos = cursorPosition();
        setText(t.toUpper());
        setCursorPosition(pos);
    });
}

bool KeyLetterBox::takesLetter(QChar letter) {
    const char16_t c = letter.toUpper().unicode();
    return c >= u'A' && c <= u'Y';
}

void KeyLetterBox::keyPressEvent(QKeyEvent* e) {
    // Tab and Shift+Tab never get here: they move the focus on, as everywhere else.
    // Escape is the window's: it closes the dialogs the box is in.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    e->accept();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        emit submitted();
        return;
    }
    if (isEditingKey(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The character of the key, when it types one: chords with Ctrl, Alt or Meta type nothing.
    const bool chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = e->text();
    if (!chord && text.size() == 1 && takesLetter(text[0])) insert(text.toUpper());
}

void KeyLetterBox::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    emit lettersChanged();
}

void KeyLetterBox::inputMethodEvent(QInputMethodEvent* e) {
    // No Chinese character or blank gets into the box, and a committed Enter submits nothing.
    for (const QChar c : e->commitString())
        if (takesLetter(c)) insert(QString(c.toUpper()));
    e->accept();
    emit lettersChanged();
}

QVariant KeyLetterBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The question input methods ask when the focus arrives: a line edit would say yes whenever
    // it is enabled and writable.
    if (query == Qt::ImEnabled) return false;
    if (query == Qt::ImHints) return int(inputMethodHints());
    return QLineEdit::inputMethodQuery(query);
}

void keepInputMethodsOff(QLineEdit* box) {
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setInputMethodHints(kLetterHints);
    box->installEventFilter(new InputMethodsOff(box));
}

bool takesInputMethods(QLineEdit* box) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}
