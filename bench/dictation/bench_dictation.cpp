// bench_dictation [N...]: the GUI thread's work for one dictated sentence,
// one interim phrase and one translation arriving in a document that holds
// N sentence pairs. A main window of 1600 x 1000 is shown (offscreen), the
// results are posted through the same events the speech layer and the
// translation worker post, and after each one the events are processed
// until nothing is left to do (layout and painting included). Prints the
// median and the 90th percentile in milliseconds, and the time to load and
// show the N pairs.
//
// Each size runs in both text modes: one sentence per line (the lists) and
// the comma presentation (text mode 0, the editors, the Mongolian side in
// columns), where typing a character in the source editor (at its end and
// in its middle) is measured too.

#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/texteditorwidget.h"
#include "documents/documentjournal.h"
#include "documents/mdichild.h"
#include "speech/resultevent.h"
#include "speech/resulthandler.h"
#include "testprogramdir.h"
#include "translation/plcthread.h"
#include "translation/translationqueue.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char *const ChinesePieces[] = {
    "各位代表", "今天的会议", "讨论草原生态保护", "和牧区的发展", "我们要认真听取", "大家的意见",
    "下午三点", "准时开始", "请把文件", "翻译成蒙古文", "谢谢大家的支持",
};
const char *const MongolianWords[] = {
    "ᠬᠤᠷᠠᠯ", "ᠲᠥᠯᠦᠭᠡᠯᠡᠭᠴᠢ", "ᠡᠨᠡᠳᠦᠷ", "ᠬᠡᠭᠡᠷᠡ", "ᠮᠠᠯᠴᠢᠨ", "ᠬᠥᠭᠵᠢᠯ", "ᠪᠢᠴᠢᠭ", "ᠣᠷᠴᠢᠭᠤᠯᠬᠤ",
    "ᠮᠣᠩᠭᠣᠯ", "ᠬᠡᠯᠡ", "ᠪᠠᠶᠠᠷᠯᠠᠯ᠎ᠠ",
};

QString chineseSentence(int i)
{
    QString text;
    for (int k = 0; k < 3; ++k)
        text += QString::fromUtf8(ChinesePieces[(i * 7 + k * 3) % 11]);
    return text + QString::number(i);
}

QString mongolianSentence(int i)
{
    QStringList words;
    for (int k = 0; k < 6; ++k)
        words << QString::fromUtf8(MongolianWords[(i * 5 + k * 2) % 11]);
    return words.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(i);
}

// Processes events until the event loop has nothing left: posted events,
// the views' delayed layouts and the repaints they ask for.
void drain()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 50; ++pass) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
    QCoreApplication::sendPostedEvents();
}

struct Figures
{
    double median = 0;
    double p90 = 0;
};

Figures figures(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return {};
    return {samples[samples.size() / 2], samples[samples.size() * 9 / 10]};
}

template<typename Step>
Figures measure(int count, Step step)
{
    std::vector<double> samples;
    samples.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        step(i);
        drain();
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return figures(samples);
}

void run(int pairs, int samples, int mode)
{
    // A program directory of its own: the journals the window leaves behind
    // would otherwise be offered for recovery to the next run.
    QTemporaryDir dir;
    if (!dir.isValid() || !useScratchProgramDir(dir.path())) {
        std::fprintf(stderr, "cannot prepare a scratch program directory\n");
        return;
    }
    auto window = std::make_unique<MainWindow>();
    window->worker->stopWorker();
    window->resize(1600, 1000);
    window->show();
    drain();
    textMode = mode;
    window->applyTextMode();
    window->applyFonts();
    drain();
    MdiChild *child = window->activeMdiChild();

    QStringList sources;
    QStringList translations;
    sources.reserve(pairs);
    translations.reserve(pairs);
    for (int i = 0; i < pairs; ++i) {
        sources << chineseSentence(i);
        translations << mongolianSentence(i);
    }
    QElapsedTimer loadClock;
    loadClock.start();
    child->pairs()->setAll(sources, translations);
    child->showSentence(pairs - 1);
    drain();
    const double loadMs = double(loadClock.nsecsElapsed()) / 1e6;

    // Sentence mode: final sentences, then their translations in order.
    TranslationQueue::instance().clear();
    realtimeMode = false;
    window->results->beginRecording(1, child, TranslationServers::current());
    const Figures sentence = measure(samples, [&window](int i) {
        QCoreApplication::postEvent(window.get(), new ResultEvent(ResultEvent::FinalText,
                                                                  chineseSentence(100000 + i), 1));
    });
    const QList<TranslationRequest> requests = TranslationQueue::instance().snapshot();
    TranslationQueue::instance().clear();
    const Figures translation = measure(int(requests.size()), [&window, &requests](int i) {
        window->postTranslation(requests.at(i), mongolianSentence(100000 + i));
    });
    QCoreApplication::postEvent(window.get(), new ResultEvent(ResultEvent::RecordingEnded, QString(), 1));
    drain();

    // Phrase mode: an utterance grows by two characters per interim phrase;
    // every sixth result is the final one.
    window->results->beginRecording(2, child, TranslationServers::current());
    const Figures interim = measure(samples, [&window](int i) {
        const QString utterance = chineseSentence(200000 + i / 6);
        const bool final = i % 6 == 5;
        const QString text = final ? utterance : utterance.left(2 * (i % 6 + 1));
        QCoreApplication::postEvent(window.get(), new ResultEvent(final ? ResultEvent::FinalText
                                                                        : ResultEvent::InterimText,
                                                                  text, 2));
    });
    QCoreApplication::postEvent(window.get(), new ResultEvent(ResultEvent::RecordingEnded, QString(), 2));
    drain();

    std::printf("text mode %d %8d pairs | load+show %9.1f ms | sentence %7.2f ms (p90 %7.2f) | translation %7.2f ms "
                "(p90 %7.2f) | interim phrase %7.2f ms (p90 %7.2f)\n",
                mode, pairs, loadMs, sentence.median, sentence.p90, translation.median, translation.p90,
                interim.median, interim.p90);
    if (mode == 0) {
        // A character typed at the end of the source editor, where the user
        // goes on after dictation, and one in the middle of the text.
        dirir::TextEditorWidget *editor = child->editor1;
        QWidget *surface = editor->textEditorComponent();
        surface->setFocus();
        drain();
        const auto typeAt = [&](int offset) {
            editor->controller()->moveCaretToOffset(offset, false);
            drain();
            return measure(samples, [surface](int i) {
                const QChar letter = QChar(0x4E00 + i % 100);
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
                QCoreApplication::sendEvent(surface, &press);
            });
        };
        const Figures atEnd = typeAt(editor->text().size());
        const Figures inMiddle = typeAt(editor->text().size() / 2);
        std::printf("text mode 0 %8d pairs | typing at the end %7.2f ms (p90 %7.2f) | typing in the middle %7.2f ms "
                    "(p90 %7.2f) | source text %d characters\n",
                    pairs, atEnd.median, atEnd.p90, inMiddle.median, inMiddle.p90, int(editor->text().size()));
    }
    std::fflush(stdout);

    // Closing asks nothing: the document is dropped with the window.
    closing = true;
    window.reset();
    closing = false;
    TranslationQueue::instance().clear();
}

// The recovery journal's share of a sentence on the GUI thread: what one
// dictated sentence writes (recognised, applied, added, queued, translated),
// timed with the journal attached and without it.
void journalCost(const QString &folder)
{
    constexpr int sentences = 2000;
    auto run = [](const std::shared_ptr<DocumentJournal> &journal) {
        SentencePairs pairs;
        if (journal)
            journal->attach(&pairs);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < sentences; ++i) {
            const QString text = chineseSentence(i);
            if (journal) {
                journal->recognized(1, i + 1, true, text);
                journal->beginBatch();
            }
            pairs.append(text);
            pairs.markWaiting(pairs.size() - 1, 0);
            if (journal) {
                journal->applied(1, i + 1);
                journal->endBatch();
            }
            pairs.placeTranslation(pairs.idAt(i), mongolianSentence(i), 0, 0);
        }
        return double(clock.nsecsElapsed()) / 1e6 / sentences;
    };
    const double without = run(nullptr);
    auto journal = std::make_shared<DocumentJournal>(folder + QStringLiteral("/bench.vjournal"));
    const double with = run(journal);
    journal->sync();
    std::printf("journal: %.3f ms per sentence on the GUI thread (%.3f with it, %.3f without; %d sentences)\n",
                with - without, with, without, sentences);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Veldrin::initResources();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeBench"));
    Veldrin::addFontSubstitutes();

    QTemporaryDir dir;
    if (!dir.isValid() || !useScratchProgramDir(dir.path())) {
        std::fprintf(stderr, "cannot prepare a scratch program directory\n");
        return 1;
    }

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {100, 1000, 10000, 100000};
    journalCost(dir.path());
    std::printf("GUI-thread time per result (median of 60, offscreen, window 1600 x 1000, journal on)\n");
    for (int pairs : sizes) {
        if (pairs <= 0)
            continue;
        run(pairs, 60, 1);
        run(pairs, 60, 0);
    }
    return 0;
}
