// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Pictures.h"

#include "core/AppDir.h"
#include "core/BoundedFile.h"
#include "core/MediaCheck.h"
#include "windows/Prompter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <mutex>

#include <utility>

namespace {

// The largest picture or sound of the folder is well under a megabyte.
constexpr qint64 kMaxResourceBytes = 16 * 1024 * 1024;

struct MissingReports {
    QSet<QString> reported;  // files and whole folders named in a box so far
    bool holding = false;
    QStringList held;
};

MissingReports& reports() {
    static MissingReports r;
    return r;
}

// What a box names for a missing file: the file, or the outermost folder above it that is
// missing too (with a trailing slash), so a lost folder is one line, not a hundred.
QString entryFor(const QString& path) {
    QString folder;
    for (QString dir = QFileInfo(path).absolutePath(); !QFileInfo(dir).isDir();) {
        folder = dir;
        const QString up = QFileInfo(dir).absolutePath();
        if (up == dir) break;
        dir = up;
    }
    return folder.isEmpty() ? path : folder + QLatin1Char('/');
}

}  // namespace

namespace {
QImage decodeFile(const QString& path) {
    QImage img;
    if (const auto bytes = readRegularFile(path, kMaxResourceBytes)) {
        // The reader shows a BMP cut short with black rows rather than fail: check it first.
        if (!bytes->startsWith("BM") || bmpComplete(*bytes)) img = QImage::fromData(*bytes);
    }
    return img;
}

struct DecodedAhead {
    std::mutex mutex;
    QHash<QString, QImage> images;  // by full path
};

DecodedAhead& ahead() {
    static DecodedAhead a;
    return a;
}

QImage takeDecodedAhead(const QString& path) {
    DecodedAhead& a = ahead();
    std::lock_guard lock(a.mutex);
    return a.images.isEmpty() ? QImage() : a.images.take(path);
}
}  // namespace

QImage loadImage(const QString& relativePath, QStringList* missing) {
    const QString path = QFileInfo(appDir() + relativePath).absoluteFilePath();
    QImage img = takeDecodedAhead(path);
    if (img.isNull()) img = decodeFile(path);
    if (img.isNull() && missing) missing->append(path);
    return img;
}

void decodeAhead(const QStringList& relativePaths, bool sharp) {
    QStringList names = relativePaths;
    if (sharp)
        for (const QString& name : relativePaths) names << sharpSibling(name);
    for (const QString& name : names) {
        const QString path = QFileInfo(appDir() + name).absoluteFilePath();
        QImage img = decodeFile(path);
        if (img.isNull()) continue;
        DecodedAhead& a = ahead();
        std::lock_guard lock(a.mutex);
        a.images.insert(path, std::move(img));
    }
}

int decodedAheadWaiting() {
    DecodedAhead& a = ahead();
    std::lock_guard lock(a.mutex);
    return int(a.images.size());
}

void dropDecodedAhead() {
    DecodedAhead& a = ahead();
    std::lock_guard lock(a.mutex);
    a.images.clear();
}

QString sharpSibling(const QString& relativePath) {
    const qsizetype dot = relativePath.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    return (dot > slash ? relativePath.left(dot) : relativePath) + QStringLiteral("@2x.png");
}

QImage loadSharpImage(const QString& relativePath, QStringList* missing) {
    // The first file is read in any case: its absence is reported, and it gives the size.
    const QImage plain = loadImage(relativePath, missing);
    if (plain.isNull() || qGuiApp->devicePixelRatio() <= 1.0) return plain;
    QImage sharp = loadImage(sharpSibling(relativePath));
    if (sharp.size() != plain.size() * 2) return plain;
    sharp.setDevicePixelRatio(2.0);
    return sharp;
}

QPixmap loadPixmap(const QString& relativePath, QStringList* missing) {
    return QPixmap::fromImage(loadSharpImage(relativePath, missing));
}

bool checkSound(const QString& path, QStringList* missing) {
    const auto bytes = readRegularFile(path, kMaxResourceBytes);
    const bool ok = bytes && wavPlayable(*bytes);
    if (!ok && missing) missing->append(QFileInfo(path).absoluteFilePath());
    return ok;
}

void reportMissing(QWidget* parent, const QStringList& missing) {
    MissingReports& r = reports();
    if (r.holding) {
        r.held << missing;
        return;
    }
    QStringList lines;
    for (const QString& path : missing) {
        const QString entry = entryFor(path);
        if (r.reported.contains(entry) || lines.contains(entry)) continue;
        lines << entry;
    }
    if (lines.isEmpty()) return;
    for (const QString& entry : lines) r.reported.insert(entry);
    for (QString& entry : lines)
        if (entry.endsWith(QLatin1Char('/'))) entry += QStringLiteral("（整個資料夾都找不到）");
    // A window reporting while it is being built is not on the screen yet: the box goes over
    // the nearest window that is, rather than into a corner.
    QWidget* over = parent;
    while (over && !over->isVisible()) over = over->parentWidget();
    errorBox(over ? over : parent, QStringLiteral("無法開啟以下檔案：\n") + lines.join('\n'));
}

void holdMissingReports() { reports().holding = true; }

void showHeldMissingReports(QWidget* parent) {
    MissingReports& r = reports();
    r.holding = false;
    const QStringList held = std::exchange(r.held, {});
    reportMissing(parent, held);
}

void forgetReportedMissing() { reports() = MissingReports{}; }
