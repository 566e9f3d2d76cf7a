#pragma once

#include <QString>

struct TranslationRequest;

// Receives the translation worker's results. The calls come on the worker
// thread: an implementation only copies the request (its window stays a
// QPointer, so a window closed meanwhile reads as null on the GUI thread)
// and posts itself an event, so that document windows change on the GUI
// thread.
class TranslationReceiver
{
public:
    virtual ~TranslationReceiver() = default;

    // The worker took the request from the queue and sends it now.
    virtual void translationStarted(const TranslationRequest &request) = 0;
    // The request succeeded: `text` (trimmed) is the translation of the
    // request's sentence.
    virtual void postTranslation(const TranslationRequest &request, const QString &text) = 0;
    // The request failed: the sentence keeps the translation it has;
    // `reason` says why, for the user.
    virtual void translationFailed(const TranslationRequest &request, const QString &reason) = 0;
};
