// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the classroom's background music: a gentle music-box tune in the C major pentatonic
// scale over a soft bass and arpeggio, 8 bars at 120 beats a minute (16 s), 22050 Hz, 16-bit
// mono. Every note is rendered on a circular buffer, so tails that run past the end come back
// in at the start and the file loops without a seam.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kBeat = 0.5;  // seconds per beat at 120 beats a minute
constexpr int kBeats = 32;     // 8 bars of 4
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double beat;    // start, in beats from the beginning
    double length;  // in beats
    int midi;
};

// The tune, bar by bar over C | Am | F | G | C | Am | F | G; it ends on D so it leans back
// into the E that opens it.
const Note kMelody[] = {
    {0, 1, 76},    {1, 0.5, 79},  {1.5, 0.5, 81}, {2, 1, 79},    {3, 1, 76},
    {4, 1, 72},    {5, 0.5, 74},  {5.5, 0.5, 76}, {6, 1.5, 72},  {7.5, 0.5, 69},
    {8, 1, 69},    {9, 1, 72},    {10, 1, 74},    {11, 0.5, 72}, {11.5, 0.5, 69},
    {12, 1.5, 67}, {13.5, 0.5, 69}, {14, 1, 74},  {15, 1, 79},
    {16, 0.5, 76}, {16.5, 0.5, 79}, {17, 1, 84},  {18, 1, 81},   {19, 1, 79},
    {20, 1, 81},   {21, 0.5, 79}, {21.5, 0.5, 76}, {22, 1, 72},  {23, 1, 76},
    {24, 1, 74},   {25, 0.5, 72}, {25.5, 0.5, 69}, {26, 1, 72},  {27, 1, 74},
    {28, 1, 79},   {29, 0.5, 76}, {29.5, 0.5, 74}, {30, 1, 67},  {31, 1, 74},
};

// Chord of each bar: bass root and three tones for the arpeggio.
struct Chord {
    int bass;
    int tones[3];
};
const Chord kChords[8] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 62, 67}},
};

double freqOf(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds one note onto the circular buffer. `tau` is the decay time of the fundamental,
// `attack` the rise time; `ring` how long the note sounds in all, after which it fades out
// over 40 ms so nothing is cut off sharply.
void addNote(std::vector<double>& buf, double startSec, double freq, double amp, double tau, double attack,
             double ring, double h2, double h3) {
    const int n = static_cast<int>(buf.size());
    const int start = static_cast<int>(std::lround(startSec * kRate));
    const int len = static_cast<int>(ring * kRate);
    const int fade = static_cast<int>(0.04 * kRate);
    const double w = 2 * kPi * freq / kRate;
    for (int i = 0; i < len; ++i) {
        const double t = double(i) / kRate;
        double env = std::exp(-t / tau);
        if (t < attack) env *= t / attack;
        if (i > len - fade) env *= double(len - i) / fade;
        const double s = std::sin(w * i) + h2 * std::sin(2 * w * i) * std::exp(-t / (tau * 0.45)) +
                         h3 * std::sin(3 * w * i) * std::exp(-t / (tau * 0.25));
        buf[(start + i) % n] += amp * env * s;
    }
}

void put16(QByteArray& b, int v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& b, quint32 v) {
    for (int k = 0; k < 4; ++k) b.append(char((v >> (8 * k)) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const int total = static_cast<int>(kBeats * kBeat * kRate);
    std::vector<double> buf(total, 0.0);

    for (const Note& note : kMelody) {
        addNote(buf, note.beat * kBeat, freqOf(note.midi), 0.34, 0.55 + 0.25 * note.length, 0.006,
                note.length * kBeat + 1.4, 0.28, 0.07);
        // a quiet echo an octave lower gives the music box some body
        addNote(buf, note.beat * kBeat + 0.012, freqOf(note.midi - 12), 0.08, 0.5, 0.01, note.length * kBeat + 0.8, 0.1, 0.0);
    }
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = kChords[bar];
        const double barStart = bar * 4 * kBeat;
        // soft bass on beats 1 and 3
        for (int half = 0; half < 2; ++half)
            addNote(buf, barStart + half * 2 * kBeat, freqOf(c.bass), 0.22, 1.1, 0.03, 2 * kBeat + 0.5, 0.15, 0.0);
        // arpeggio in eighths: root, third, fifth, third ...
        static const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k)
            addNote(buf, barStart + k * kBeat / 2, freqOf(c.tones[pattern[k]]), k % 4 == 0 ? 0.1 : 0.07, 0.32, 0.008,
                    0.9, 0.2, 0.05);
    }

    double peak = 0;
    for (double v : buf) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? 0.72 * 32767 / peak : 0;

    QByteArray data;
    data.reserve(total * 2);
    for (double v : buf) put16(data, static_cast<int>(std::lround(v * gain)));

    QByteArray wav;
    wav.append("RIFF");
    put32(wav, 36 + data.size());
    wav.append("WAVE");
    wav.append("fmt ");
    put32(wav, 16);
    put16(wav, 1);              // PCM
    put16(wav, 1);              // mono
    put32(wav, kRate);
    put32(wav, kRate * 2);      // bytes per second
    put16(wav, 2);              // block align
    put16(wav, 16);             // bits per sample
    wav.append("data");
    put32(wav, data.size());
    wav.append(data);

    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("Music/CJBG.wav");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
