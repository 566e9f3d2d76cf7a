#pragma once

#include "documents/sentencepairs.h"
#include "translation/translationqueue.h"

#include <QList>
#include <QObject>
#include <QPointer>

class MdiChild;
class ResultEvent;

// Writes what the recogniser and the translation worker deliver into the
// document windows, on the GUI thread, in the order it was delivered.
//
// Recognised text goes to the window that was current when its recording
// started, and to no other: that window is kept here for the recording's
// whole life, so neither a change of the active window nor another program
// taking the focus moves dictation elsewhere. A recording's results are
// numbered with it; its end (RecordingEnded, posted by Stop after the
// recorder's last callback) comes behind its last result.
//
// While a recording runs, its last row may be an interim phrase that the
// next result replaces. When the recording ends, the phrase on screen is
// what the user said: it becomes a final sentence and is translated. A
// phrase the user corrects in place is final from then on.
//
// While a save command runs, recognised text and recording ends wait here
// and are applied in order when it ends, so nothing dictated is lost while a
// save dialog is open.
//
// Translations are placed by sentence identity (SentencePairs), never by
// arrival order.
class ResultHandler : public QObject
{
    Q_OBJECT

public:
    explicit ResultHandler(QObject *parent = nullptr);
    ~ResultHandler() override;

    // Recording `number` writes into `target`; its sentences are translated
    // with `servers` (the direction of the language it is spoken in).
    void beginRecording(int number, MdiChild *target, const TranslationServers &servers);
    // The recording did not start after all.
    void abandonRecording(int number);
    // The window recording `number` writes into; null when it has ended or
    // its window was closed.
    MdiChild *target(int number) const;

    // FinalText, InterimText and RecordingEnded events.
    void handleRecognition(const ResultEvent &event);
    // Recognised text waits while a save runs; the end applies what waited.
    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }

    // TranslationStarted, Translation and TranslationFailed events. A
    // failure leaves the sentence's translation as it is and marks the
    // sentence failed, so it is shown as failed and tried again.
    void handleTranslation(const ResultEvent &event);

signals:
    // A final sentence was added to `window` (its letter count changed).
    void sentenceAdded(MdiChild *window);
    // Something the user should know, for the status bar.
    void message(const QString &text);
    // A request to `server` (TranslationServers::key()) failed or succeeded.
    void requestFailed(const QString &server);
    void requestSucceeded(const QString &server);

private:
    struct Recording
    {
        int number = 0;
        QPointer<MdiChild> target;
        SentencePairs::SentenceId interim = 0;   // the interim phrase's row, if any
        TranslationServers servers;
    };

    void apply(const ResultEvent &event);
    int indexOf(int number) const;
    // Takes the recording's interim phrase as a final sentence.
    void settleInterim(Recording &recording);
    void queueTranslation(const Recording &recording, int row);

    QList<Recording> m_recordings;
    QList<ResultEvent *> m_waiting;   // owned; recognised text kept during a save
    bool m_saving = false;
};
