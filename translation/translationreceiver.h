#pragma once

#include <QString>

class QObject;

// Receives the translation worker's results. The calls come on the worker
// thread: an implementation only records the result under its own lock and
// posts itself an event, so that document windows change on the GUI thread.
// `window` is the document window that queued the request; it may have been
// closed since, which the receiver checks on the GUI thread.
class TranslationReceiver
{
public:
    virtual ~TranslationReceiver() = default;

    // An untagged request's translation, or the source text itself when the
    // request failed: appended to the window's translation list.
    virtual void postTranslation(const QString &text, QObject *window) = 0;
    // A tagged request's translation: replaces the translation of `row`.
    virtual void postTranslationAt(const QString &text, int row, QObject *window) = 0;
    // A tagged request failed: the row keeps its translation; `reason` is
    // for the status bar.
    virtual void translationFailed(int row, QObject *window, const QString &reason) = 0;
};
