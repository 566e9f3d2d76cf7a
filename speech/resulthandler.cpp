/*
 * Applies recognition and translation events to document windows on the GUI thread. beginRecording
 * registers a Recording (its number, a guarded pointer to the target window and the translation
 * servers) and ties the number to that window's journal. handleRecognition either applies a result
 * at once or keeps a copy while a save runs, and setSaving(false) applies the copies in arrival
 * order. apply rewrites or appends the recording's interim row; on RecordingEnded it settles that
 * row and drops the recording. handleTranslation reports the server's outcome and places text by
 * sentence identity, explaining to the user when a late translation is not placed.
 */
#include "speech/resulthandler.h"

#include "app/globals.h"
#include "documents/mdichild.h"
#include "documents/documentjournal.h"
#include "speech/recognitionjournal.h"
#include "speech/resultevent.h"

#include <QScopeGuard>

#include <memory>

ResultHandler::ResultHandler(QObject *parent)
    : QObject(parent)
{
}

ResultHandler::~ResultHandler()
{
    // Events still waiting when the handler is destroyed are deleted, never applied.
    qDeleteAll(m_waiting);
}

void ResultHandler::beginRecording(int number, MdiChild *target, const TranslationServers &servers)
{
    Recording recording;
    recording.number = number;
    recording.target = target;
    recording.servers = servers;
    m_recordings.append(recording);
    // With a null target no journal is linked, and apply later drops the recording's text because
    // it has no window.
    if (target)
        RecognitionJournal::setJournal(number, target->journal());
}

void ResultHandler::abandonRecording(int number)
{
    // An unknown number is ignored here, but its journal link is forgotten either way.
    const int index = indexOf(number);
    if (index >= 0)
        m_recordings.removeAt(index);
    RecognitionJournal::forget(number);
}

MdiChild *ResultHandler::target(int number) const
{
    // Linear search; null both for an unknown number and for a recording whose QPointer was
    // cleared when its window was destroyed.
    for (const Recording &recording : m_recordings) {
        if (recording.number == number)
            return recording.target.data();
    }
    return nullptr;
}

int ResultHandler::indexOf(int number) const
{
    for (int i = 0; i < m_recordings.size(); ++i) {
        if (m_recordings.at(i).number == number)
            return i;
    }
    return -1;
}

void ResultHandler::handleRecognition(const ResultEvent &event)
{
    // A result also waits behind results already waiting, so it never overtakes them.
    if (m_saving || !m_waiting.isEmpty()) {
        // The posted event belongs to Qt's event loop, which deletes it after delivery, so a copy
        // is kept; recognition events carry no request, so none is copied.
        auto *waiting = new ResultEvent(event.kind(), event.text, event.recording);
        waiting->sequence = event.sequence;
        m_waiting.append(waiting);
        return;
    }
    apply(event);
}

void ResultHandler::setSaving(bool saving)
{
    m_saving = saving;
    // m_saving is checked on every turn: if applying an event starts a save again, the rest keep
    // waiting.
    while (!m_saving && !m_waiting.isEmpty()) {
        const std::unique_ptr<ResultEvent> event(m_waiting.takeFirst());
        apply(*event);
    }
}

void ResultHandler::apply(const ResultEvent &event)
{
    // Results of abandoned or already ended recordings land here and are dropped.
    const int index = indexOf(event.recording);
    if (index < 0)
        return; // a result of no recording this handler started
    Recording *recording = &m_recordings[index];
    if (event.kind() == ResultEvent::RecordingEnded) {
        // The interim phrase is settled and translated while the Recording still exists; removeAt
        // comes last because it invalidates `recording`.
        settleInterim(*recording);
        RecognitionJournal::forget(recording->number);
        m_recordings.removeAt(index);
        return;
    }
    MdiChild *child = recording->target.data();
    if (!child)
        return; // the window was closed; closing it ended the recording
    SentencePairs &pairs = *child->pairs();
    // The changes this text makes and the note that it is applied reach the
    // journal together: a recovery neither loses it nor adds it twice.
    const std::shared_ptr<DocumentJournal> journal = child->journal();
    // The guard below closes the batch after the changes; a sequence of 0 has nothing to mark as
    // applied.
    if (journal)
        journal->beginBatch();
    const auto written = qScopeGuard([&] {
        if (!journal)
            return;
        if (event.sequence != 0)
            journal->applied(event.recording, event.sequence);
        journal->endBatch();
    });

    // The row of the phrase this recording last wrote as interim; negative once that phrase is no
    // longer in the list.
    int interimRow = pairs.rowOf(recording->interim);
    if (interimRow >= 0 && !pairs.isInterim(interimRow)) {
        // The user corrected the phrase in place: it is theirs now, and final.
        settleInterim(*recording);
        interimRow = -1;
    }
    // Example: the interim phrase "hello" is in row 4. InterimText "hello wor" rewrites row 4 and
    // keeps it interim. FinalText "hello world" rewrites row 4, marks it final, clears `interim`,
    // queues its translation and emits sentenceAdded.
    const bool final = event.kind() == ResultEvent::FinalText;
    int row = interimRow;
    if (row >= 0) {
        pairs.setSource(row, event.text);
        pairs.setInterim(row, !final);
    } else {
        row = pairs.rowOf(pairs.append(event.text, !final));
    }
    recording->interim = final ? 0 : pairs.idAt(row);
    child->showSentence(row);
    if (final) {
        queueTranslation(*recording, row);
        emit sentenceAdded(child);
    }
}

void ResultHandler::settleInterim(Recording &recording)
{
    // The id is cleared before the window check, so a closed window leaves no stale interim id
    // behind.
    MdiChild *child = recording.target.data();
    const SentencePairs::SentenceId id = recording.interim;
    recording.interim = 0;
    if (!child)
        return;
    const int row = child->pairs()->rowOf(id);
    // A phrase the user deleted is neither settled nor translated.
    if (row < 0)
        return;
    child->pairs()->setInterim(row, false);
    queueTranslation(recording, row);
    emit sentenceAdded(child);
}

void ResultHandler::queueTranslation(const Recording &recording, int row)
{
    // The hosts as they are now, the direction of the recording's language.
    TranslationServers servers = TranslationServers::current();
    // Hosts are read fresh, but the language stays the one the recording started with; callers
    // have already checked that the target window exists.
    servers.language = recording.servers.language;
    recording.target->queueTranslations({row}, &servers);
}

void ResultHandler::handleTranslation(const ResultEvent &event)
{
    const TranslationRequest &request = event.request;
    // Success and failure are reported per server even when the result's window is gone.
    const QString server = request.servers.key();
    if (event.kind() == ResultEvent::Translation)
        emit requestSucceeded(server);
    else if (event.kind() == ResultEvent::TranslationFailed)
        emit requestFailed(server);

    // request.window is null once the window was destroyed, and then the cast yields null too.
    auto *child = qobject_cast<MdiChild *>(request.window.data());
    if (!child) // the window was closed: the result has nowhere to go
        return;
    SentencePairs &pairs = *child->pairs();
    const int row = pairs.rowOf(request.sentence);
    if (row < 0)
        return; // the sentence was deleted or cleared
    switch (event.kind()) {
    case ResultEvent::TranslationStarted:
        pairs.markTranslating(request.sentence, request.sourceEdits, request.translationEdits);
        return;
    case ResultEvent::TranslationFailed:
        // The status message appears only when markFailed returns true; rows are shown counting
        // from 1, so row 0 is "Sentence 1".
        if (pairs.markFailed(request.sentence, request.sourceEdits, request.translationEdits, event.text, server,
                             request.servers.language)) {
            emit message(tr("Sentence %1: %2").arg(row + 1).arg(event.text));
        }
        return;
    default:
        break;
    }
    // placeTranslation decides by sentence id and the edit counts the request carries; each
    // outcome except SentenceGone shows the row or a message.
    switch (pairs.placeTranslation(request.sentence, event.text, request.sourceEdits, request.translationEdits)) {
    case SentencePairs::Placement::Placed:
        child->showTranslation(row);
        break;
    case SentencePairs::Placement::SourceChanged:
        emit message(tr("Sentence %1 was changed after it was sent for translation, so the translation "
                        "that arrived was not placed; use \"translate selection\" to translate it again.")
                         .arg(row + 1));
        break;
    case SentencePairs::Placement::TranslationEdited:
        emit message(tr("The translation of sentence %1 was edited by hand, so the translation that "
                        "arrived later was not placed.")
                         .arg(row + 1));
        break;
    case SentencePairs::Placement::SentenceGone:
        break;
    }
}
