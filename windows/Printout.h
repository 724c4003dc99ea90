// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a window's figures as a document: the faces sized in points, so a printer's fine
// dots do not shrink them, and the one print dialog every window shows.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Lays out the HTML on the printer's pages; false when the printer or the file failed.
bool printHtml(QPrinter& printer, const QString& html);

// Asks for a printer (or a file) under the given dialog title and prints to it; a failure is
// said in a box with the given sentence, a cancelled dialog prints nothing.
void printThroughDialog(QWidget* parent, const QString& documentName, const QString& dialogTitle,
                        const QString& failure, const std::function<bool(QPrinter&)>& print);
