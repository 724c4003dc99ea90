// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus that show every item whole. Some styles (Qt 6.4's Fusion among them) elide a menu item's
// text in the middle when their drawing measures it a pixel or two wider than the menu's own
// layout did, which happens with Chinese text from fallback faces ("答案提...H]").
#include <QProxyStyle>

class WholeMenuTextStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

// Wraps the application's style (keeping its look) so every menu of the program, its own and the
// toolkit's (context menus, the file dialog's), leaves room for its texts. Call once after the
// QApplication exists; calling again changes nothing.
void keepMenuTextsWhole();
