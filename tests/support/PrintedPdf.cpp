// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrintedPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

PrintedPdf readPrintedPdf(const QString& path) {
    PrintedPdf pdf;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return pdf;
    const auto extract = [&](QStringList arguments) {
        QProcess run;
        run.start(pdftotext, arguments << path << QStringLiteral("-"));
        if (!run.waitForFinished(30000) || run.exitCode() != 0) return QString();
        return QString::fromUtf8(run.readAllStandardOutput());
    };
    // The plain text keeps the lines as laid out; the boxes give the sizes.
    const QString plain = extract({});
    const QString boxes = extract({QStringLiteral("-bbox")});
    if (plain.isEmpty() || boxes.isEmpty()) return pdf;
    // One <word xMin yMin xMax yMax>text</word> per word, in points from the page's top left.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">[^<]*</word>)re"));
    std::vector<double> heights;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        heights.push_back(m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    // pdfimages lists one picture a line under two lines of headings (a soft mask counts apart).
    const QString imagesTool = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (!imagesTool.isEmpty()) {
        QProcess list;
        list.start(imagesTool, {QStringLiteral("-list"), path});
        if (list.waitForFinished(30000) && list.exitCode() == 0) {
            const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& line : lines.mid(2))
                if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(2) == QLatin1String("image")) ++pdf.pictures;
        }
    }
    pdf.read = true;
    pdf.text = plain.normalized(QString::NormalizationForm_KC);
    if (!heights.empty()) {
        std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
        pdf.medianHeightPt = heights[heights.size() / 2];
    }
    return pdf;
}
