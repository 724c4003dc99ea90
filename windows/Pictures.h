// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures and sounds of the Resource folder, loaded by path relative to appDir. A file that
// cannot be used (missing, not a regular file, too large, cut short or damaged) gives a null
// image and its full path is added to `missing`, so a window can report all of its missing files
// in one box and still finish its set-up.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStringList>

class QWidget;

QImage loadImage(const QString& relativePath, QStringList* missing = nullptr);

// The picture as loadImage gives it; on a high-density screen (a device pixel ratio above 1) its
// sibling drawn at twice the size, name@2x.png (Classroom.bmp -> Classroom@2x.png), when that is
// there and exactly twice the size, with a device pixel ratio of 2: its device-independent size
// is the first's either way, so a window lays it out alike. Without a usable sibling the first
// is used. Only the first file counts as missing.
QImage loadSharpImage(const QString& relativePath, QStringList* missing = nullptr);
QPixmap loadPixmap(const QString& relativePath, QStringList* missing = nullptr);

// The name of a picture's sibling drawn at twice the size.
QString sharpSibling(const QString& relativePath);

// Pictures decoded ahead, on any thread (start-up decodes the classroom's largest beside the
// splash): the first loadImage() of each takes the decoded picture instead of reading the file
// again. What cannot be decoded is left out, so loadImage() reads and reports it as always. At a
// device pixel ratio above 1 (`sharp`) the sibling drawn at twice the size is decoded as well.
void decodeAhead(const QStringList& relativePaths, bool sharp);
// How many pictures decoded ahead no loadImage() has taken yet; dropDecodedAhead() forgets them.
int decodedAheadWaiting();
void dropDecodedAhead();

// Whether the sound file at the full path `path` can be played; when not, the path is added to
// `missing`. The file is read whole once to look at it.
bool checkSound(const QString& path, QStringList* missing);

// Reports missing files in one error box. Each file is reported once a run: files named in an
// earlier box are left out (no box at all when nothing is left), and a folder that is missing
// whole is named once in place of its files. A long list scrolls in a box of bounded size.
void reportMissing(QWidget* parent, const QStringList& missing);

// While held (the windows of the whole run being built behind the splash), reports are kept
// rather than shown; showHeldMissingReports then shows all of them in one box over `parent` and
// ends the holding.
void holdMissingReports();
void showHeldMissingReports(QWidget* parent);

// Forgets which files were reported, so a test starts from a fresh run.
void forgetReportedMissing();

// The grey of the classroom's answer panel, on which the turning book's frames are drawn.
inline const QColor kBookBackdrop(239, 239, 239);
