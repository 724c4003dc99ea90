// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DesignPalette.h"

#include <QPalette>
#include <QWidget>

QPalette designPalette() {
    // A light grey face with black text on white fields, as on the desktop the windows were
    // laid out on; the other shades follow from the face.
    QPalette pal(QColor(0xef, 0xef, 0xef));
    pal.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    pal.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return pal;
}

void pinDesignPalette(QWidget* window) {
    QPalette pal = designPalette();
    // Every role counts as set, so none of them falls back to the application's palette.
    pal.setResolveMask(~QPalette::ResolveMask(0));
    window->setPalette(pal);
}
