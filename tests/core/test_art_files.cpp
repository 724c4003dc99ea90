// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the drawn resources the classroom and the article window rely on: sizes, the raster
// rules of the bee sprites, the pieces that must line up with the classroom picture, the toolbar
// pictures the two windows share, and the music loop.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The most a sibling drawn at twice the size, shrunk back, may differ from the first on average
// per channel (0 to 255). Finer edges and text hinted for its size make up to about 4; a sibling
// drawn at another scale, or with part of the drawing missing, differs by tens.
constexpr double kSiblingLikeness = 8.0;

QString resourceDir() { return QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "Resource/"; }

QImage picture(const QString& name) { return QImage(resourceDir() + "Image/" + name); }

QRgb rgbAt(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xffffff; }

int distinctColours(const QImage& img) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y));
    return seen.size();
}

struct Sized {
    const char* name;
    int width;
    int height;
};

const Sized kPictures[] = {
    {"Classroom.bmp", 638, 305}, {"LadyOpen.bmp", 300, 257}, {"Band.bmp", 632, 66},
    {"Title.png", 220, 50},      {"Splash.bmp", 260, 160},   {"BeeBG.Bmp", 257, 305},
    {"Bee1.png", 48, 40},        {"Bee2.png", 48, 40},       {"book01.Bmp", 32, 32},     {"book02.Bmp", 32, 32},
    {"book03.Bmp", 32, 32},      {"book04.Bmp", 32, 32},     {"book05.Bmp", 32, 32},
    {"ScoreTitle.png", 200, 40}, {"ScoreFrame.bmp", 360, 300}, {"BtnSave.png", 32, 32},
    {"BtnClear.png", 32, 32},    {"BtnReturn.png", 32, 32},  {"AppIcon.png", 64, 64},
};

// A toolbar picture's two looks: grey at rest, coloured under the mouse.
struct ToolLooks {
    QString grey;
    QString hot;
};

// The classroom's ten toolbar pictures, then the article window's three.
std::vector<ToolLooks> toolLooks() {
    std::vector<ToolLooks> looks;
    for (int n = 0; n < 10; ++n) {
        const QString num = QString("%1").arg(n, 2, 10, QChar('0'));
        looks.push_back({"ToolGrey" + num + ".png", "ToolHot" + num + ".png"});
    }
    for (const char* name : {"Clock", "Report", "Exit"})
        looks.push_back({QString("Article%1Grey.png").arg(name), QString("Article%1.png").arg(name)});
    return looks;
}

std::vector<QString> toolIcons() {
    std::vector<QString> names;
    for (const ToolLooks& l : toolLooks()) {
        names.push_back(l.grey);
        names.push_back(l.hot);
    }
    return names;
}

}  // namespace

TEST(ArtFiles, EveryPictureExistsWithItsSizeAndIsNotBlank) {
    std::vector<Sized> all(std::begin(kPictures), std::end(kPictures));
    const std::vector<QString> icons = toolIcons();
    std::vector<QByteArray> iconNames;
    for (const QString& n : icons) iconNames.push_back(n.toLatin1());
    for (const QByteArray& n : iconNames) all.push_back({n.constData(), 52, 42});
    for (const Sized& s : all) {
        SCOPED_TRACE(s.name);
        const QImage img = picture(s.name);
        ASSERT_FALSE(img.isNull()) << "cannot read " << qPrintable(resourceDir()) << "Image/" << s.name;
        EXPECT_EQ(img.width(), s.width);
        EXPECT_EQ(img.height(), s.height);
        EXPECT_GT(distinctColours(img), 40);  // a real drawing
    }
}

TEST(ArtFiles, TransparentPicturesHaveClearCornersAndSolidContent) {
    std::vector<QString> names = toolIcons();
    for (const char* n : {"Title.png", "ScoreTitle.png", "BtnSave.png", "BtnClear.png", "BtnReturn.png"}) names.push_back(n);
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        const QImage img = picture(name).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull());
        ASSERT_TRUE(img.hasAlphaChannel());
        const int w = img.width() - 1, h = img.height() - 1;
        for (const QPoint& c : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            EXPECT_EQ(qAlpha(img.pixel(c)), 0) << "corner " << c.x() << "," << c.y();
        int solid = 0;
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) solid += qAlpha(img.pixel(x, y)) > 200;
        EXPECT_GT(solid, img.width() * img.height() / 10);
    }
}

TEST(ArtFiles, ToolIconsAreGreyNormallyAndColouredUnderTheMouse) {
    for (const ToolLooks& looks : toolLooks()) {
        SCOPED_TRACE(qPrintable(looks.hot));
        const QImage grey = picture(looks.grey).convertToFormat(QImage::Format_ARGB32);
        const QImage hot = picture(looks.hot).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(grey.size(), hot.size());
        int maxGreySpread = 0, colourful = 0;
        for (int y = 0; y < grey.height(); ++y) {
            for (int x = 0; x < grey.width(); ++x) {
                const QRgb g = grey.pixel(x, y), c = hot.pixel(x, y);
                // the two looks share one outline, so the button does not jump under the mouse
                ASSERT_EQ(qAlpha(g) > 0, qAlpha(c) > 0) << x << "," << y;
                if (qAlpha(g) > 128) {
                    const int hi = std::max({qRed(g), qGreen(g), qBlue(g)});
                    const int lo = std::min({qRed(g), qGreen(g), qBlue(g)});
                    maxGreySpread = std::max(maxGreySpread, hi - lo);
                }
                if (qAlpha(c) > 128 && QColor(c).hsvSaturation() > 120) ++colourful;
            }
        }
        EXPECT_LE(maxGreySpread, 8);
        EXPECT_GT(colourful, 30);
    }
}

// The time limit and leaving look the same in the article window as in the classroom, in both looks.
TEST(ArtFiles, ArticleClockAndDoorAreTheClassroomsPictures) {
    const struct {
        const char* article;
        const char* classroom;
    } same[] = {
        {"ArticleClock.png", "ToolHot04.png"},
        {"ArticleClockGrey.png", "ToolGrey04.png"},
        {"ArticleExit.png", "ToolHot09.png"},
        {"ArticleExitGrey.png", "ToolGrey09.png"},
    };
    for (const auto& s : same) {
        SCOPED_TRACE(s.article);
        const QImage article = picture(s.article).convertToFormat(QImage::Format_ARGB32);
        const QImage classroom = picture(s.classroom).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(article.isNull());
        ASSERT_FALSE(classroom.isNull());
        ASSERT_EQ(article.size(), classroom.size());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < article.height(); ++y)
            for (int x = 0; x < article.width(); ++x)
                if (article.pixel(x, y) != classroom.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "differs from " << s.classroom << ", first at " << first.x() << "," << first.y();
    }
    // and the report sheet is a picture of its own, not one of theirs
    const QImage report = picture("ArticleReport.png").convertToFormat(QImage::Format_ARGB32);
    for (const char* other : {"ArticleClock.png", "ArticleExit.png"})
        EXPECT_NE(report, picture(other).convertToFormat(QImage::Format_ARGB32)) << other;
}

// Every picture the build draws has a sibling drawn at twice the size, name@2x.png, for a
// high-density screen; shrunk back it looks like the first (only finer edges differ), so it is
// the same drawing at the same places, not a part of it or a blown-up copy.
TEST(ArtFiles, EveryPictureHasASharpSiblingOfTwiceTheSize) {
    int pictures = 0;
    for (const char* folder : {"Image", "Words"}) {
        const QDir dir(resourceDir() + folder);
        ASSERT_TRUE(dir.exists()) << folder;
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(qPrintable(QString("%1/%2").arg(folder, name)));
            const QString base = name.left(name.lastIndexOf('.'));
            if (base.endsWith("@2x")) {
                // No sibling stays behind without its first.
                const QStringList firsts = dir.entryList({base.chopped(3) + ".*"}, QDir::Files);
                EXPECT_EQ(firsts.size(), 1);
                continue;
            }
            ++pictures;
            const QImage first = QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage sharp = QImage(dir.filePath(base + "@2x.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_FALSE(first.isNull());
            ASSERT_FALSE(sharp.isNull()) << "no " << qPrintable(base) << "@2x.png";
            ASSERT_EQ(sharp.size(), first.size() * 2);
            EXPECT_EQ(sharp.hasAlphaChannel(), first.hasAlphaChannel());
            // Each 2 x 2 block averaged against the first's pixel, every channel.
            double difference = 0;
            for (int y = 0; y < first.height(); ++y)
                for (int x = 0; x < first.width(); ++x) {
                    const QRgb block[4] = {sharp.pixel(2 * x, 2 * y), sharp.pixel(2 * x + 1, 2 * y),
                                           sharp.pixel(2 * x, 2 * y + 1), sharp.pixel(2 * x + 1, 2 * y + 1)};
                    const QRgb p = first.pixel(x, y);
                    for (const int shift : {0, 8, 16, 24}) {
                        int sum = 0;
                        for (const QRgb b : block) sum += (b >> shift) & 0xff;
                        difference += std::abs(sum / 4.0 - ((p >> shift) & 0xff));
                    }
                }
            EXPECT_LT(difference / (first.width() * first.height() * 4.0), kSiblingLikeness);
        }
    }
    EXPECT_GE(pictures, 150);  // the pictures of the windows and the quiz's hundred questions
}

TEST(ArtFiles, BeeFramesAreWhollyBeeOrWhollyClear) {
    QImage sprites[2];
    for (int f = 1; f <= 2; ++f) {
        SCOPED_TRACE(f);
        const QImage read = picture(QString("Bee%1.png").arg(f));
        ASSERT_FALSE(read.isNull());
        ASSERT_TRUE(read.hasAlphaChannel());
        const QImage sprite = read.convertToFormat(QImage::Format_ARGB32);
        int inside = 0, colouredInside = 0;
        for (int y = 0; y < sprite.height(); ++y) {
            for (int x = 0; x < sprite.width(); ++x) {
                const int alpha = qAlpha(sprite.pixel(x, y));
                // a half-clear pixel would leave a fringe of the backdrop's colour mixed in
                ASSERT_TRUE(alpha == 0 || alpha == 255) << "half-clear pixel at " << x << "," << y;
                if (alpha == 0) continue;
                ++inside;
                colouredInside += rgbAt(sprite, x, y) != 0;
            }
        }
        const int area = sprite.width() * sprite.height();
        EXPECT_GT(inside, area / 5);
        EXPECT_LT(inside, area * 9 / 10);
        EXPECT_GT(colouredInside, inside / 2);
        sprites[f - 1] = sprite;
    }
    EXPECT_NE(sprites[0], sprites[1]) << "the two wing positions are the same picture";
}

TEST(ArtFiles, BeeBackgroundIsTheMatchingPartOfTheClassroom) {
    const QImage room = picture("Classroom.bmp");
    const QImage back = picture("BeeBG.Bmp");
    ASSERT_FALSE(room.isNull());
    ASSERT_FALSE(back.isNull());
    // the bee's area sits at x 340 of the classroom picture, from its top
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            ASSERT_EQ(rgbAt(back, x, y), rgbAt(room, 340 + x, y)) << x << "," << y;
}

TEST(ArtFiles, OpenLadybirdChangesOnlyTheLadybirdAndShowsAYellowBody) {
    const QImage room = picture("Classroom.bmp");
    const QImage open = picture("LadyOpen.bmp");
    ASSERT_FALSE(room.isNull());
    ASSERT_FALSE(open.isNull());
    const QRect ladybird(40, 60, 260, 172);  // wings, body and arms, whether closed or open
    int changed = 0;
    for (int y = 0; y < open.height(); ++y) {
        for (int x = 0; x < open.width(); ++x) {
            if (rgbAt(open, x, y) == rgbAt(room, x, y)) continue;
            ++changed;
            ASSERT_TRUE(ladybird.contains(x, y)) << "open picture differs from the classroom at " << x << "," << y;
        }
    }
    EXPECT_GT(changed, 5000);
    // the square where the question character is written: yellow when open, red when closed
    const QRect square(125, 111, 97, 96);
    int yellow = 0, red = 0, total = 0;
    for (int y = square.top() + 15; y <= square.bottom() - 15; ++y) {
        for (int x = square.left() + 15; x <= square.right() - 15; ++x) {
            ++total;
            const QColor o(open.pixel(x, y)), c(room.pixel(x, y));
            yellow += o.red() > 200 && o.green() > 160 && o.red() - o.blue() >= 35;
            red += c.red() > 120 && c.green() < 90 && c.blue() < 90;
        }
    }
    EXPECT_GT(yellow, total * 95 / 100);
    EXPECT_GT(red, total / 2);
}

TEST(ArtFiles, SpeechBubbleIsWhiteAroundBothMessageLines) {
    const QImage room = picture("Classroom.bmp");
    ASSERT_FALSE(room.isNull());
    // the two 153 x 29 lines at (272,208) and (272,237), with a margin of 6 pixels
    const QRect lines = QRect(272, 208, 153, 58).adjusted(-6, -6, 6, 6);
    for (int y = lines.top(); y <= lines.bottom(); ++y)
        for (int x = lines.left(); x <= lines.right(); ++x)
            ASSERT_EQ(rgbAt(room, x, y), 0xffffffu) << x << "," << y;
    // and the bubble has an outline: not white just outside that margin on every side
    EXPECT_NE(rgbAt(room, lines.left() - 12, lines.center().y()), 0xffffffu);
    EXPECT_NE(rgbAt(room, lines.right() + 12, lines.center().y()), 0xffffffu);
    EXPECT_NE(rgbAt(room, lines.center().x(), lines.top() - 12), 0xffffffu);
    EXPECT_NE(rgbAt(room, lines.center().x(), lines.bottom() + 12), 0xffffffu);
}

TEST(ArtFiles, BookFramesAreFiveDifferentPictures) {
    std::vector<QImage> frames;
    for (int n = 1; n <= 5; ++n) {
        const QImage img = picture(QString("book0%1.Bmp").arg(n));
        ASSERT_FALSE(img.isNull()) << n;
        frames.push_back(img.copy(0, 0, 32, 32).convertToFormat(QImage::Format_RGB32));
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) EXPECT_NE(frames[a], frames[b]) << "frames " << a + 1 << " and " << b + 1;
}

namespace {

quint32 le32(const QByteArray& b, int at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
int le16(const QByteArray& b, int at) { return quint8(b[at]) | quint8(b[at + 1]) << 8; }

}  // namespace

TEST(ArtFiles, MusicIsAValidWavThatLoopsWithoutAClick) {
    QFile f(resourceDir() + "Music/CJBG.wav");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    const QByteArray wav = f.readAll();
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(le32(wav, 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    EXPECT_EQ(wav.mid(12, 4), "fmt ");
    EXPECT_EQ(le16(wav, 20), 1);  // PCM
    const int channels = le16(wav, 22);
    const quint32 rate = le32(wav, 24);
    const int bits = le16(wav, 34);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(le32(wav, 28), rate * 2);
    EXPECT_EQ(le16(wav, 32), 2);
    ASSERT_EQ(wav.mid(36, 4), "data");
    const quint32 bytes = le32(wav, 40);
    ASSERT_EQ(bytes, quint32(wav.size() - 44));
    ASSERT_EQ(bytes % 2, 0u);

    const int n = int(bytes / 2);
    std::vector<int> s(n);
    for (int i = 0; i < n; ++i) s[i] = int16_t(le16(wav, 44 + 2 * i));
    const double seconds = double(n) / rate;
    EXPECT_GE(seconds, 8.0);
    EXPECT_LE(seconds, 20.0);

    double sumSq = 0;
    int peak = 0, maxBend = 0;
    for (int i = 0; i < n; ++i) {
        sumSq += double(s[i]) * s[i];
        peak = std::max(peak, std::abs(s[i]));
        if (i > 1) maxBend = std::max(maxBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    }
    const double rms = std::sqrt(sumSq / n);
    EXPECT_GT(rms, 1000.0) << "too quiet to be music";
    EXPECT_LT(peak, 32767) << "clipped";
    // it is music all along, not a short tune followed by silence
    const int quarter = n / 4;
    for (int q = 0; q < 4; ++q) {
        double part = 0;
        for (int i = q * quarter; i < (q + 1) * quarter; ++i) part += double(s[i]) * s[i];
        EXPECT_GT(std::sqrt(part / quarter), rms / 3) << "quarter " << q;
    }
    // looping goes from the last sample straight to the first: the wave must go on there as
    // smoothly as it does inside the music (no bend sharper than any in the file), or the
    // player clicks at every turn
    const int seam = std::abs(s[0] - s[n - 1]);
    const int seamBend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
    EXPECT_LE(seamBend, maxBend);
    EXPECT_LT(seam, 1500);
}
