// veldrin-translation-server: the local stand-in for Veldrin's translation
// servers. Prints "listening on ADDRESS:PORT" on standard output once
// connections are accepted; stops cleanly on SIGINT and SIGTERM.

#include "phrasetable.h"
#include "phrasetranslator.h"
#include "serveroptions.h"
#include "translationhttpserver.h"
#include "translationrequesthandler.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace translationserver;

namespace {

void printError(const QString &message)
{
    std::fprintf(stderr, "veldrin-translation-server: %s\n", qPrintable(message));
    std::fflush(stderr);
}

QString displayAddress(const QString &address, int port)
{
    const QString host = address.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(address)
                                                            : address;
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

} // namespace

int main(int argc, char *argv[])
{
    // SIGINT and SIGTERM are blocked in every thread and taken by one waiter
    // thread with sigwait(), which stops the server from outside a signal
    // handler. The mask must be set before any thread exists.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veldrin-translation-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    const QString defaultTable = QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral("translation-server/phrases.tsv"));
    ServerOptions options;
    switch (options.parse(QCoreApplication::arguments(), defaultTable)) {
    case ServerOptions::ParseResult::ShowHelp:
        std::fputs(qPrintable(options.helpText()), stdout);
        return 0;
    case ServerOptions::ParseResult::ShowVersion:
        std::printf("veldrin-translation-server %s\n",
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    case ServerOptions::ParseResult::Error:
        printError(options.errorString());
        printError(QStringLiteral("try --help"));
        return 2;
    case ServerOptions::ParseResult::Run:
        break;
    }

    PhraseTable table;
    if (!table.load(options.tableFile)) {
        printError(table.errorString());
        return 1;
    }
    const PhraseTranslator translator(table);
    const TranslationRequestHandler handler(translator, options.appKey, options.appSecret);
    TranslationHttpServer server(handler, options.quiet);

    const int port = server.bind(options.bindAddress, options.port);
    if (port <= 0) {
        printError(QStringLiteral("cannot listen on %1 (address not available or port in use)")
                       .arg(displayAddress(options.bindAddress, options.port)));
        return 1;
    }
    if (!options.quiet) {
        std::fprintf(stderr, "phrase table %s: %d phrase pairs\n",
                     qPrintable(QDir::toNativeSeparators(options.tableFile)), table.size());
        std::fflush(stderr);
    }
    std::printf("listening on %s\n", qPrintable(displayAddress(options.bindAddress, port)));
    std::fflush(stdout);

    std::atomic<bool> finished(false);
    std::atomic<bool> stoppedBySignal(false);
    std::thread waiter([&] {
        int signalNumber = 0;
        sigwait(&stopSignals, &signalNumber);
        if (finished.load())
            return;
        // Takes effect at once, also when serving has not begun yet.
        stoppedBySignal = true;
        server.stop();
    });

    const bool served = server.run();
    finished = true;
    // Wakes the waiter when no signal came (serving failed on its own).
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();

    if (stoppedBySignal.load()) {
        if (!options.quiet) {
            std::fprintf(stderr, "stopped\n");
            std::fflush(stderr);
        }
        return 0;
    }
    if (!served) {
        printError(QStringLiteral("serving on %1 failed").arg(displayAddress(options.bindAddress, port)));
        return 1;
    }
    return 0;
}
