#pragma once
// Pictures of the Resource folder, loaded by path relative to appDir. A picture that cannot be
// read gives a null image and its full path is added to `missing`, so a window can report all
// of its missing files in one box and still finish its set-up.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStringList>

QImage loadImage(const QString& relativePath, QStringList* missing = nullptr);
QPixmap loadPixmap(const QString& relativePath, QStringList* missing = nullptr);

// Reports missing files, if any, in one error box naming each of them.
void reportMissing(QWidget* parent, const QStringList& missing);

// The grey of the classroom's answer panel, on which the turning book's frames are drawn.
inline const QColor kBookBackdrop(239, 239, 239);
