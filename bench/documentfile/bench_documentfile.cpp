// Prints how long a large document takes to save and to load: building the
// ".txt" bytes, writing them atomically, reading and parsing them back, and
// building the ".csv" export. Run it from a Release build.
#include "documents/documentfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Chinese sentences of 12 to 40 characters from the common CJK block, with
// fullwidth commas and a final full stop, as dictation produces them.
QString chineseSentence(QRandomGenerator &random)
{
    QString s;
    const int length = 12 + random.bounded(29);
    for (int i = 0; i < length; ++i) {
        if (i > 0 && random.bounded(10) == 0)
            s += QChar(0xFF0C);
        else
            s += QChar(0x4E00 + random.bounded(0x9FA5 - 0x4E00));
    }
    s += QChar(0x3002);
    return s;
}

// Traditional Mongolian sentences: words of 3 to 9 letters, 6 to 18 words,
// a Mongolian full stop at the end (about 40 to 180 characters).
QString mongolianSentence(QRandomGenerator &random)
{
    QString s;
    const int words = 6 + random.bounded(13);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            s += QLatin1Char(' ');
        const int letters = 3 + random.bounded(7);
        for (int i = 0; i < letters; ++i)
            s += QChar(0x1820 + random.bounded(0x1843 - 0x1820));
    }
    s += QChar(0x1803);
    return s;
}

double medianMs(const std::function<void()> &work, int runs)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int pairs = 100000;
    const int runs = 5;

    QRandomGenerator random(12345);
    QStringList sources;
    QStringList translations;
    for (int i = 0; i < pairs; ++i) {
        sources.append(chineseSentence(random));
        translations.append(mongolianSentence(random));
    }

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder: %s\n", qPrintable(dir.errorString()));
        return 1;
    }
    const QString fileName = dir.filePath(QStringLiteral("bench.txt"));

    QByteArray bytes;
    const double buildMs = medianMs([&] { bytes = DocumentFile::textBytes(sources, translations); }, runs);
    bool ok = true;
    const double writeMs = medianMs([&] { ok = DocumentFile::write(fileName, bytes).ok() && ok; }, runs);
    const double saveMs = medianMs(
        [&] { ok = DocumentFile::writeText(fileName, sources, translations).ok() && ok; }, runs);
    int loaded = 0;
    const double parseMs = medianMs([&] { loaded = DocumentFile::parse(bytes, false).document.sources.size(); }, runs);
    const double loadMs = medianMs([&] {
        const DocumentFile::ReadResult result = DocumentFile::read(fileName, false);
        ok = result.ok() && ok;
        loaded = result.document.sources.size();
    }, runs);
    QByteArray csv;
    const double csvMs = medianMs([&] { csv = DocumentFile::csvBytes(sources, translations); }, runs);

    if (!ok || loaded != pairs) {
        std::fprintf(stderr, "round trip failed: %d of %d pairs\n", loaded, pairs);
        return 1;
    }
    std::printf("document: %d pairs, %.1f MB as .txt, %.1f MB as .csv (median of %d runs)\n", pairs,
                bytes.size() / 1048576.0, csv.size() / 1048576.0, runs);
    std::printf("build .txt bytes        %8.1f ms\n", buildMs);
    std::printf("write atomically        %8.1f ms\n", writeMs);
    std::printf("build + write (save)    %8.1f ms\n", saveMs);
    std::printf("parse bytes             %8.1f ms\n", parseMs);
    std::printf("read + parse (load)     %8.1f ms\n", loadMs);
    std::printf("build .csv bytes        %8.1f ms\n", csvMs);
    return 0;
}
