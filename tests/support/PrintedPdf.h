// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printed PDF read back as its reader would: the words, and how tall they stand on the page.
#include <QString>

struct PrintedPdf {
    bool read = false;       // false when pdftotext (poppler-utils) is missing or failed
    QString text;            // the text as laid out, compatibility forms folded (⽇ → 日)
    double medianHeightPt = 0;  // median height of a word's box, in points
    int pictures = 0;           // pictures placed on its pages (pdfimages)
};

PrintedPdf readPrintedPdf(const QString& path);
