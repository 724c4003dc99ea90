// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a window's figures as a document: the faces sized in points, so a printer's fine
// dots do not shrink them, and the one print dialog every window shows.
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// A picture the HTML shows as <img src="name">.
struct PrintedPicture {
    QString name;
    QImage image;
};

// Lays out the HTML, with its pictures, on the printer's pages; false when the printer or the
// file failed.
bool printHtml(QPrinter& printer, const QString& html, const QList<PrintedPicture>& pictures = {});

// A window's part (a chart) drawn for paper, at twice its size on the screen so print is sharp.
QImage pictureForPrint(QWidget* part);

// Asks for a printer (or a file) under the given dialog title and prints to it; a failure is
// said in a box with the given sentence, a cancelled dialog prints nothing.
void printThroughDialog(QWidget* parent, const QString& documentName, const QString& dialogTitle,
                        const QString& failure, const std::function<bool(QPrinter&)>& print);
