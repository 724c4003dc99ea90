#include "windows/LatinBox.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace {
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
}  // namespace

void keepInputMethodsOff(QLineEdit* box) {
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    box->installEventFilter(new InputMethodsOff(box));
}

bool takesInputMethods(QLineEdit* box) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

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
    for (const auto key : editing)
        if (ke->matches(key)) return true;
    return false;
}
