// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light palette every window is drawn for. Its pictures and coloured texts are fixed, so a
// dark desktop palette must not reach the roles they stand on (backgrounds, plain text, fields).
class QPalette;
class QWidget;

QPalette designPalette();
// Gives the window the design palette with every role set, so later changes of the application
// palette pass it by; its children inherit it.
void pinDesignPalette(QWidget* window);
