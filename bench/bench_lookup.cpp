// SPDX-License-Identifier: GPL-3.0-or-later
// What the code lookup costs, each figure beside a baseline measured in the same run:
//   first lookup   a fresh process loading the table and looking up a sentence, against the
//                  same process reading the table file's raw bytes (target: under 50 ms)
//   further        one character looked up in the loaded table, against a lookup of the same
//                  character in an in-memory hash of its codes (target: under 1 ms)
//   search         a reverse search, against one pass over the table's raw bytes
// Run: bench/bench_lookup [runs] [table]   (no display needed)
#include "core/BoundedFile.h"
#include "core/CodeLookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString kSentence = QStringLiteral("倉頡輸入法按字形拆字，學會字根和取碼規則便能打字。");
const char* const kPatterns[] = {"ONF", "A?C", "HAY*", "*MR", "O*F*"};

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void row(const char* what, double value, double base, const char* unit, double target = 0) {
    std::printf("  %-30s %9.3f %-3s  baseline %9.3f %-3s  ratio %7.2f", what, value, unit, base, unit,
                base > 0 ? value / base : NAN);
    if (target > 0) std::printf("   target < %g %s: %s", target, unit, value < target ? "met" : "MISSED");
    std::printf("\n");
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The child: the first lookup of a fresh process, then the raw read, both in milliseconds.
int firstLookup(const QString& path) {
    QElapsedTimer t;
    t.start();
    CodeLookup lookup;
    QString error;
    if (!lookup.load(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const LookupResult r = lookup.lookup(kSentence);
    const double first = ms(t);
    t.restart();
    const auto raw = readRegularFile(path, 64 * 1024 * 1024);
    const double rawMs = ms(t);
    if (!raw || r.chars.isEmpty()) return 1;
    std::printf("%.4f %.4f\n", first, rawMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--first")) return firstLookup(args[2]);

    const int runs = std::max(3, args.size() > 1 ? args[1].toInt() : 15);
    const QString path = args.size() > 2 ? args[2] : QStringLiteral(QUARB_CODE_TABLE);
    std::printf("bench_lookup: %d runs, table %s (%lld bytes)\n", runs, qPrintable(path),
                static_cast<long long>(QFile(path).size()));

    // First lookup: each run a fresh process, so nothing is warm but the file cache.
    std::vector<double> first, raw;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--first"), path});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_lookup: the first lookup failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        first.push_back(f.value(0).toDouble());
        raw.push_back(f.value(1).toDouble());
    }
    std::printf("first lookup after start (load + a sentence of %lld characters), median of %d processes\n",
                static_cast<long long>(kSentence.size()), runs);
    row("load + lookup", median(first), median(raw), "ms", 50);

    CodeLookup lookup;
    QString error;
    if (!lookup.load(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QList<uint> ucs = kSentence.toUcs4();
    QHash<char32_t, QStringList> hash;  // the baseline: the sentence's codes, already in memory
    for (uint cp : ucs) hash.insert(cp, lookup.lookupChar(cp).v3);

    const int rounds = 200;
    std::vector<double> each, base;
    int sink = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < rounds; ++k)
            for (uint cp : ucs) sink += int(lookup.lookupChar(cp).v3.size());
        each.push_back(ms(t) * 1000 / (rounds * ucs.size()));
        t.restart();
        for (int k = 0; k < rounds; ++k)
            for (uint cp : ucs) sink += int(hash.value(cp).size());
        base.push_back(ms(t) * 1000 / (rounds * ucs.size()));
    }
    std::printf("further lookups, one character each (codes, radicals, 速成, rules)\n");
    row("lookup of one character", median(each), median(base), "us", 1000);
    std::vector<double> sentence;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        sink += int(lookup.lookup(kSentence).chars.size());
        sentence.push_back(ms(t) * 1000);
    }
    row("lookup of the sentence", median(sentence), median(base) * ucs.size(), "us", 1000);

    // Reverse search against one pass over the table's bytes.
    const QByteArray bytes = *readRegularFile(path, 64 * 1024 * 1024);
    std::vector<double> pass;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        quint32 sum = 0;
        for (qsizetype k = 0; k + 4 <= bytes.size(); k += 4) sum += *reinterpret_cast<const quint32*>(bytes.constData() + k);
        sink += int(sum & 1);
        pass.push_back(ms(t) * 1000);
    }
    std::printf("reverse search (at most %d characters listed)\n", kMaxSearchResults);
    for (const char* p : kPatterns) {
        std::vector<double> times;
        int found = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            found = lookup.search(QString::fromLatin1(p)).total;
            times.push_back(ms(t) * 1000);
        }
        const QByteArray label = QByteArray("search ") + p + " (" + QByteArray::number(found) + " found)";
        row(label.constData(), median(times), median(pass), "us", 1000);
    }
    return sink == -1;
}
