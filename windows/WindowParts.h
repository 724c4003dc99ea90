// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts every window is built of: its own set-up (name, title, frame, fixed size, palette)
// and the labels and panels laid out at fixed places in it.
#include <QColor>
#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// The frames the windows have; a window adds what only it has (a minimise box, staying on top).
namespace WindowFrame {
// Title, system menu and close box, at a size the learner cannot change.
inline constexpr Qt::WindowFlags fixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}  // namespace WindowFrame

struct WindowSetup {
    const char* name = nullptr;                   // objectName, by which tests find the window
    QString title;
    Qt::WindowFlags frame = {};                   // none: the frame the window was made with
    QSize fixedSize;                              // empty: the window sizes itself
    Qt::WindowModality modality = Qt::NonModal;
    bool deleteOnClose = false;                   // windows made when opened and freed after
    std::optional<QColor> ground;                 // a ground of its own over the design palette
};

// Names the window, pins the design palette and applies the rest of `setup`.
void setUpWindow(QWidget* window, const WindowSetup& setup);

// A label of `font` in `colour` at `geometry`; a geometry of no width places its top-left corner
// and sizes the label to its text. A null name leaves the label unnamed.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, const QFont& font,
                  const std::optional<QColor>& colour = std::nullopt);

// A bevelled panel, painted in the window's ground or in `ground`.
QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shadow shadow = QFrame::Raised,
                  const std::optional<QColor>& ground = std::nullopt);

// The 確定 button that closes the reference windows (objectName okButton), in navy.
QPushButton* makeOkButton(QWidget* parent, const QRect& geometry);

// The colour of a widget's own text (QPalette::WindowText) and of its painted ground.
// Makes `caption` the label of `field` and names both for screen readers as the caption reads
// aloud: "班級[&C]：" is spoken "班級", without the mnemonic mark and the colon.
void labelField(QLabel* caption, QWidget* field);

void setTextColour(QWidget* widget, const QColor& colour);
void setGround(QWidget* widget, const QColor& colour);
