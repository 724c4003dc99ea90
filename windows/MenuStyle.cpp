// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/MenuStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

QSize WholeMenuTextStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const {
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem) return s;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || item->menuItemType == QStyleOptionMenuItem::Separator || item->text.isEmpty()) return s;
    // One Chinese character of room more than the layout asks for: far above the rounding that
    // makes the drawing elide, and hardly a wider menu.
    s.rwidth() += QFontMetrics(item->font).horizontalAdvance(QChar(0x5B57));  // 字
    return s;
}

void keepMenuTextsWhole() {
    QStyle* current = QApplication::style();
    if (qobject_cast<WholeMenuTextStyle*>(current)) return;
    // A fresh copy of the style in force (chosen by the desktop or -style) under the wrapper.
    QApplication::setStyle(new WholeMenuTextStyle(QStyleFactory::create(current->name())));
}
