#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

// One document's content: the source sentences and their translations,
// parallel by row (translations().at(i) belongs to sources().at(i)).
//
// Invariants, after every operation:
// - sources(), translations() and the row records have the same size; a row
//   whose translation has not arrived yet holds an empty translation;
// - every row has an identity (SentenceId) that no other row of this object
//   ever had, and that travels with the row when rows above it are inserted
//   or removed.
//
// A translation request carries the identity of its sentence and the edit
// counts of the row at the time it was queued, so its result is placed beside
// that sentence wherever it now is, and only while neither side has been
// edited by the user since (placeTranslation).
//
// Every row also knows where its translation stands (TranslationState): a
// failed request leaves the translation empty and the row failed, with the
// reason and the server that failed, so that it can be tried again and shown
// as failed, never passed off as a translation.
//
// Every change is announced row by row (rowsInserted, rowsRemoved,
// sourceChanged, translationChanged) or, for a load or a clear, by reset(),
// so that views can follow without being rebuilt.
class SentencePairs : public QObject
{
    Q_OBJECT

public:
    using SentenceId = quint64;

    // What became of a translation that arrived for a sentence.
    enum class Placement {
        Placed,             // written beside its sentence
        SentenceGone,       // the sentence was deleted or cleared: dropped
        SourceChanged,      // the sentence was edited since it was sent: not placed
        TranslationEdited,  // the user wrote this translation by hand since: kept
    };

    enum class TranslationState {
        NotRequested,   // loaded or inserted without a translation request
        Waiting,        // queued
        Translating,    // the worker is sending it
        Translated,     // the translation stands beside it
        Failed,         // the request failed; failureReason() says why
        EditedByHand,   // the user wrote the translation
    };

    explicit SentencePairs(QObject *parent = nullptr);

    const QStringList &sources() const { return m_sources; }
    const QStringList &translations() const { return m_translations; }
    int size() const { return m_sources.size(); }
    bool isEmpty() const { return m_sources.isEmpty(); }

    // Identity of a row; 0 (never a valid identity) for a row out of range.
    SentenceId idAt(int row) const;
    // Row of an identity; -1 when no row has it any more.
    int rowOf(SentenceId id) const;
    quint32 sourceEdits(int row) const;
    quint32 translationEdits(int row) const;
    // An interim phrase: what the recogniser has heard so far of an utterance.
    bool isInterim(int row) const;
    // Length of the source text as "every sentence followed by a line break".
    int sourceLetters() const { return m_sourceLetters; }

    TranslationState translationState(int row) const;
    QString failureReason(int row) const;
    // The server a failed row's request went to (TranslationServers::key()).
    QString failedServer(int row) const;
    // The recognition language of the row's last request (waiting or
    // failed): a retry keeps the direction the sentence was spoken in.
    int requestLanguage(int row) const;
    // Rows waiting for or being translated, and rows whose request failed.
    int waitingCount() const { return m_waitingCount; }
    int failedCount() const { return m_failedCount; }

    // Appends a row with an empty translation; returns its identity.
    SentenceId append(const QString &source, bool interim = false);
    // Inserts a row at `row` (0..size()); returns its identity.
    SentenceId insert(int row, const QString &source, const QString &translation);
    void removeAt(int row);
    void clear();
    // Replaces the whole content (a load). The shorter side is padded with
    // empty sentences, so no sentence loses its partner.
    void setAll(const QStringList &sources, const QStringList &translations);

    // One row as a recovery journal gives it back.
    struct RestoredRow
    {
        QString source;
        QString translation;
        TranslationState state = TranslationState::NotRequested;
        QString failureReason;
        QString failedServer;
        int requestLanguage = 0;
    };
    // Replaces the whole content with rows of a recovered document, with
    // where their translations stood.
    void restore(const QVector<RestoredRow> &rows);

    // The program's own changes (recognition results): no edit is counted.
    void setSource(int row, const QString &text);
    void setInterim(int row, bool interim);
    // The user's changes: counted, so that results sent before are not placed
    // over them. A user edit of an interim phrase makes it final.
    void editSource(int row, const QString &text);
    void editTranslation(int row, const QString &text);

    Placement placeTranslation(SentenceId id, const QString &text, quint32 sourceEditsWhenSent,
                               quint32 translationEditsWhenSent);

    // A request for the row was queued, in the direction of `language`.
    void markWaiting(int row, int language);
    // The worker took, or failed, a request. Ignored (false) when the
    // sentence is gone or either side was edited since the request was
    // queued: the request no longer speaks for the row.
    bool markTranslating(SentenceId id, quint32 sourceEditsWhenSent, quint32 translationEditsWhenSent);
    bool markFailed(SentenceId id, quint32 sourceEditsWhenSent, quint32 translationEditsWhenSent,
                    const QString &reason, const QString &server, int language);

signals:
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);
    void sourceChanged(int row);
    void translationChanged(int row);
    // A row's TranslationState (or its failure reason) changed.
    void translationStateChanged(int row);
    void reset();

private:
    struct Row
    {
        SentenceId id = 0;
        quint32 sourceEdits = 0;
        quint32 translationEdits = 0;
        bool interim = false;
        TranslationState state = TranslationState::NotRequested;
        QString failureReason;   // set while Failed
        QString failedServer;
        int requestLanguage = 0;
    };

    SentenceId nextId() { return ++m_lastId; }
    SentenceId insertRow(int row, const QString &source, const QString &translation, bool interim);
    bool validRow(int row) const { return row >= 0 && row < m_rows.size(); }
    // The row a request still speaks for, or -1.
    int requestRow(SentenceId id, quint32 sourceEdits, quint32 translationEdits) const;
    // `language` -1 keeps the row's request language.
    void setState(int row, TranslationState state, const QString &reason = QString(),
                  const QString &server = QString(), int language = -1);
    void count(TranslationState state, int delta);
    void recount();

    QStringList m_sources;
    QStringList m_translations;
    QVector<Row> m_rows;
    SentenceId m_lastId = 0;   // identities only grow, so none is ever reused
    int m_sourceLetters = 0;   // sum of (length + 1) over m_sources
    int m_waitingCount = 0;    // rows Waiting or Translating
    int m_failedCount = 0;     // rows Failed
};
