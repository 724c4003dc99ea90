// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WindowParts.h"

#include "windows/DesignPalette.h"
#include "windows/Fonts.h"

#include <QFont>
#include <QLabel>
#include <QRegularExpression>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

// Helpers that build a window's shell and its fixed-place labels, panels and button. Colours are
// set by copying a widget's palette, changing one role and setting it back, so setGround has to
// follow pinDesignPalette here to build on the pinned colours. Call this before the window is
// shown, since setWindowFlags hides a visible window and a new modality waits for the next show.
void setUpWindow(QWidget* window, const WindowSetup& setup) {
    if (setup.name) window->setObjectName(QLatin1String(setup.name));
    pinDesignPalette(window);
    window->setWindowTitle(setup.title);
    if (setup.frame) window->setWindowFlags(setup.frame);
    if (!setup.fixedSize.isEmpty()) window->setFixedSize(setup.fixedSize);
    // The window must then live on the heap, and pointers to it dangle once it closes.
    if (setup.deleteOnClose) window->setAttribute(Qt::WA_DeleteOnClose);
    if (setup.modality != Qt::NonModal) window->setWindowModality(setup.modality);
    if (setup.ground) setGround(window, *setup.ground);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, const QFont& font,
                  const std::optional<QColor>& colour) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    l->setFont(font);
    if (colour) setTextColour(l, *colour);
    // Only the width decides: QRect(20, 30, 0, 0) puts the corner at 20,30 and fits the text,
    // which is why the font is set first.
    if (geometry.width() > 0) {
        l->setGeometry(geometry);
    } else {
        l->move(geometry.topLeft());
        l->adjustSize();
    }
    return l;
}

QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shadow shadow,
                  const std::optional<QColor>& ground) {
    auto* f = new QFrame(parent);
    if (name) f->setObjectName(QLatin1String(name));
    f->setFrameStyle(QFrame::Panel | shadow);
    f->setLineWidth(1);
    f->setGeometry(geometry);
    // setGround turns on background filling itself; the other branch must ask for it, or the
    // parent would show through.
    if (ground)
        setGround(f, *ground);
    else
        f->setAutoFillBackground(true);
    return f;
}

QPushButton* makeOkButton(QWidget* parent, const QRect& geometry) {
    auto* b = new QPushButton(QStringLiteral("確定"), parent);
    b->setObjectName(QStringLiteral("okButton"));
    b->setGeometry(geometry);
    b->setFont(Faces::system(13));
    b->setStyleSheet(QStringLiteral("color: navy;"));
    pinDesignPalette(b);  // a style sheet would take the rest from the desktop
    return b;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    // Without a colour group this sets active, inactive and disabled alike, so disabled text does
    // not grey.
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

void setGround(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void labelField(QLabel* caption, QWidget* field) {
    caption->setBuddy(field);
    QString spoken = caption->text();
    // The bracketed mark goes first: dropping "&" before it would leave "[C]" in the spoken name.
    spoken.remove(QRegularExpression(QStringLiteral("\\[&.\\]")));
    spoken.remove(QLatin1Char('&'));
    while (spoken.endsWith(QStringLiteral("：")) || spoken.endsWith(QLatin1Char(':'))) spoken.chop(1);
    spoken = spoken.trimmed();
    caption->setAccessibleName(spoken);
    field->setAccessibleName(spoken);
}
