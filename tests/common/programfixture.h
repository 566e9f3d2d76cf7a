#pragma once

#include "app/globals.h"
#include "app/mainwindow.h"
#include "messageboxanswerer.h"
#include "testprogramdir.h"
#include "translation/plcthread.h"
#include "translation/translationqueue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// What a test of the whole program starts from: a scratch program directory
// with the recognition scripts, a fresh answerer for the modal dialogs, no
// queued translations and no confirmed exit. A test class derives from it
// next to QObject and calls setUp() in init() and tearDown() in cleanup().
class ProgramFixture
{
protected:
    bool setUp()
    {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid() || !useScratchProgramDir(dir->path()))
            return false;
        closing = false;
        TranslationQueue::instance().clear();
        answerer = std::make_unique<MessageBoxAnswerer>();
        return true;
    }

    // Call after the main window is gone.
    void tearDown()
    {
        answerer.reset();
        dir.reset();
        TranslationQueue::instance().clear();
    }

    // A main window (its translation worker stopped) shown and active, as the
    // user has it on a desktop; null when it never became active.
    static std::unique_ptr<MainWindow> startActiveWindow()
    {
        auto window = std::make_unique<MainWindow>();
        window->worker->stopWorker();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        QTest::qWait(50);
        return window;
    }

    // Replaces the recognition script of "chinese" or "mongolian".
    bool writeScript(const QString &language, const QString &lines) const
    {
        QFile file(dir->path() + QStringLiteral("/data/asr_script_%1.txt").arg(language));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(lines.toUtf8()) == lines.toUtf8().size();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageBoxAnswerer> answerer;
};
