// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Printout.h"

#include "windows/Fonts.h"
#include "windows/Prompter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

// Prints a window's figures: a widget is drawn into an image, HTML names such images, and a text
// document lays both out on the printer chosen in a dialog. Each picture's name must equal the src
// of its img tag, or the page lacks it. A false result from the print step becomes a warning box.
bool printHtml(QPrinter& printer, const QString& html, const QList<PrintedPicture>& pictures) {
    QTextDocument document;
    for (const PrintedPicture& p : pictures) document.addResource(QTextDocument::ImageResource, QUrl(p.name), p.image);
    // The windows' faces are sized in pixels; on a printer a pixel is one of its fine dots.
    QFont face = Faces::ming(11);
    face.setPointSize(11);
    document.setDefaultFont(face);
    document.setHtml(html);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

QImage pictureForPrint(QWidget* part) {
    QImage image(part->size() * 2, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2 the painter keeps to widget units while filling the doubled image: a 300
    // by 200 part gives 600 by 400 pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    part->render(&painter);
    return image;
}

void printThroughDialog(QWidget* parent, const QString& documentName, const QString& dialogTitle,
                        const QString& failure, const std::function<bool(QPrinter&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(dialogTitle);
    if (prompter().exec(&dialog) != QDialog::Accepted) return;
    if (!print(printer)) warningBox(parent, failure);
}
