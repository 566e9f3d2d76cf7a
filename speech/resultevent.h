#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>

// Events posted to the main window by the recogniser's callback threads and
// the translation worker. Each carries its text, so the GUI thread applies
// the results in posting order without sharing lists with those threads.
class ResultEvent : public QEvent
{
public:
    enum Kind {
        TranslationAppended = 2244,   // a translation for the next row
        TranslationForRow = 2254,     // a translation that replaces a row's
        InterimText = 2264,           // a phrase still being spoken
        FinalText = 2274,             // a settled sentence, to be translated
        RecognizerError = 2284,       // the recogniser ended the session with an error
        TranslationFailed = 2294,     // a row's re-translation failed
        RecorderIdle = 2304,          // a recording ended by itself; row: its number
    };

    ResultEvent(Kind kind, const QString &text, int row = -1, QObject *window = nullptr)
        : QEvent(QEvent::Type(kind))
        , text(text)
        , row(row)
        , window(window)
    {
    }

    Kind kind() const { return Kind(type()); }

    QString text;
    int row;
    QPointer<QObject> window;   // the document window a translation belongs to
};
