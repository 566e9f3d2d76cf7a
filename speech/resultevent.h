#pragma once

#include "translation/translationqueue.h"

#include <QEvent>
#include <QString>

// Events posted to the main window by the recogniser's callback threads and
// the translation worker. Each carries its data, so the GUI thread applies
// the results in posting order without sharing lists with those threads.
class ResultEvent : public QEvent
{
public:
    enum Kind {
        Translation = 2244,         // a translation for the request's sentence
        InterimText = 2264,         // a phrase still being spoken
        FinalText = 2274,           // a settled sentence, to be translated
        RecognizerError = 2284,     // the recogniser ended the session with an error
        TranslationFailed = 2294,   // a request failed; text: the reason
        RecorderIdle = 2304,        // a recording ended by itself
        RecordingEnded = 2314,      // posted by Stop after the recorder's last result
        TranslationStarted = 2324,  // the worker sends the request now
    };

    // A recognition result or a recorder state: `recording` is the number of
    // the recording it belongs to.
    ResultEvent(Kind kind, const QString &text, int recording)
        : QEvent(QEvent::Type(kind))
        , text(text)
        , recording(recording)
    {
    }

    // A translation result or failure.
    ResultEvent(Kind kind, const QString &text, const TranslationRequest &request)
        : QEvent(QEvent::Type(kind))
        , text(text)
        , request(request)
    {
    }

    Kind kind() const { return Kind(type()); }

    QString text;
    int recording = 0;
    int sequence = 0;   // recognised text: its number in the recovery journal
    TranslationRequest request;
};
