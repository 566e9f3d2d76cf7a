/*
 * Keeps a document's sentence pairs as three parallel lists of equal length: source texts,
 * translations, and a per-row record with an id, two edit counters, an interim flag and a
 * translation state with its failure details. Changes emit row signals (rowsInserted,
 * sourceChanged, translationStateChanged and so on) so that followers can mirror the lists row by
 * row, while setAll and restore replace everything and emit reset. A translation request is tied
 * to its sentence by the id and both edit counters taken when it was sent: markTranslating,
 * markFailed and placeTranslation find the row by id and refuse it if either counter has moved
 * since. The totals of waiting and failed rows and of source letters are kept up to date step by
 * step, and recount rebuilds the first two from scratch.
 */
#include "documents/sentencepairs.h"

#include <algorithm>

SentencePairs::SentencePairs(QObject *parent)
    : QObject(parent)
{
}

// Id 0 is what an invalid row answers, and rowOf(0) returns -1 without searching.
SentencePairs::SentenceId SentencePairs::idAt(int row) const
{
    return validRow(row) ? m_rows.at(row).id : 0;
}

// Results mostly concern the sentences dictated last, so the search starts
// at the end.
int SentencePairs::rowOf(SentenceId id) const
{
    if (id == 0)
        return -1;
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (m_rows.at(row).id == id)
            return row;
    }
    return -1;
}

quint32 SentencePairs::sourceEdits(int row) const
{
    return validRow(row) ? m_rows.at(row).sourceEdits : 0;
}

quint32 SentencePairs::translationEdits(int row) const
{
    return validRow(row) ? m_rows.at(row).translationEdits : 0;
}

bool SentencePairs::isInterim(int row) const
{
    return validRow(row) && m_rows.at(row).interim;
}

SentencePairs::TranslationState SentencePairs::translationState(int row) const
{
    return validRow(row) ? m_rows.at(row).state : TranslationState::NotRequested;
}

QString SentencePairs::failureReason(int row) const
{
    return validRow(row) ? m_rows.at(row).failureReason : QString();
}

QString SentencePairs::failedServer(int row) const
{
    return validRow(row) ? m_rows.at(row).failedServer : QString();
}

int SentencePairs::requestLanguage(int row) const
{
    return validRow(row) ? m_rows.at(row).requestLanguage : 0;
}

// Waiting and Translating share one counter, Failed has its own, and every other state is left
// out. Callers pass -1 for a row's old state and +1 for its new one, so the totals keep matching
// what recount would give.
void SentencePairs::count(TranslationState state, int delta)
{
    if (state == TranslationState::Waiting || state == TranslationState::Translating)
        m_waitingCount += delta;
    else if (state == TranslationState::Failed)
        m_failedCount += delta;
}

void SentencePairs::recount()
{
    m_waitingCount = 0;
    m_failedCount = 0;
    for (const Row &row : qAsConst(m_rows))
        count(row.state, 1);
}

// The row is not checked here, so callers must pass a valid one. A negative language keeps the
// earlier request language. When nothing differs, it returns early and emits no signal.
void SentencePairs::setState(int row, TranslationState state, const QString &reason, const QString &server,
                             int language)
{
    Row &record = m_rows[row];
    if (language < 0)
        language = record.requestLanguage;
    if (record.state == state && record.failureReason == reason && record.failedServer == server
        && record.requestLanguage == language) {
        return;
    }
    count(record.state, -1);
    record.state = state;
    record.failureReason = reason;
    record.failedServer = server;
    record.requestLanguage = language;
    count(state, 1);
    emit translationStateChanged(row);
}

// Example: a request sent with sourceEdits 2 is refused (-1) once the user has edited the source
// and the counter reads 3, even if the text was typed back to what it was.
int SentencePairs::requestRow(SentenceId id, quint32 sourceEdits, quint32 translationEdits) const
{
    const int row = rowOf(id);
    if (row < 0 || m_rows.at(row).sourceEdits != sourceEdits || m_rows.at(row).translationEdits != translationEdits)
        return -1;
    return row;
}

void SentencePairs::markWaiting(int row, int language)
{
    if (validRow(row))
        setState(row, TranslationState::Waiting, QString(), QString(), language);
}

// False when the sentence is gone or was edited after sending, and the state is then left as it
// is.
bool SentencePairs::markTranslating(SentenceId id, quint32 sourceEditsWhenSent, quint32 translationEditsWhenSent)
{
    const int row = requestRow(id, sourceEditsWhenSent, translationEditsWhenSent);
    if (row < 0)
        return false;
    setState(row, TranslationState::Translating);
    return true;
}

bool SentencePairs::markFailed(SentenceId id, quint32 sourceEditsWhenSent, quint32 translationEditsWhenSent,
                               const QString &reason, const QString &server, int language)
{
    const int row = requestRow(id, sourceEditsWhenSent, translationEditsWhenSent);
    if (row < 0)
        return false;
    setState(row, TranslationState::Failed, reason, server, language);
    return true;
}

SentencePairs::SentenceId SentencePairs::append(const QString &source, bool interim)
{
    return insertRow(m_rows.size(), source, QString(), interim);
}

SentencePairs::SentenceId SentencePairs::insert(int row, const QString &source, const QString &translation)
{
    return insertRow(row, source, translation, false);
}

SentencePairs::SentenceId SentencePairs::insertRow(int row, const QString &source, const QString &translation,
                                                   bool interim)
{
    // Out-of-range rows are clamped: -5 inserts at the front, and anything past the end appends.
    row = std::clamp(row, 0, int(m_rows.size()));
    Row record;
    record.id = nextId();
    record.interim = interim;
    m_rows.insert(row, record);
    m_sources.insert(row, source);
    m_translations.insert(row, translation);
    // Each row adds its length plus one, so the rows "ab" and "c" give 5. removeAt and setAll keep
    // the same rule.
    m_sourceLetters += source.size() + 1;
    emit rowsInserted(row, 1);
    return record.id;
}

void SentencePairs::removeAt(int row)
{
    if (!validRow(row))
        return;
    // Sent before anything is removed, so that listeners can still read the row.
    emit rowsAboutToBeRemoved(row, 1);
    m_sourceLetters -= m_sources.at(row).size() + 1;
    count(m_rows.at(row).state, -1);
    m_rows.removeAt(row);
    m_sources.removeAt(row);
    m_translations.removeAt(row);
    emit rowsRemoved(row, 1);
}

void SentencePairs::clear()
{
    setAll(QStringList(), QStringList());
}

void SentencePairs::setAll(const QStringList &sources, const QStringList &translations)
{
    // The shorter list is padded with empty strings. Example: 3 sources and 1 translation give 3
    // rows, and only row 0 can start as Translated.
    const int size = std::max(sources.size(), translations.size());
    m_sources = sources;
    m_translations = translations;
    while (m_sources.size() < size)
        m_sources.append(QString());
    while (m_translations.size() < size)
        m_translations.append(QString());
    m_rows.resize(size);
    m_sourceLetters = 0;
    for (int row = 0; row < size; ++row) {
        m_rows[row] = Row();
        // Every row gets a new id from nextId, and its edit counters start from a fresh Row.
        m_rows[row].id = nextId();
        if (!m_translations.at(row).isEmpty())
            m_rows[row].state = TranslationState::Translated;
        m_sourceLetters += m_sources.at(row).size() + 1;
    }
    recount();
    emit reset();
}

// Unlike setAll, the saved state, failure details and request language of each row are taken over
// as they were, while the ids and edit counters start anew.
void SentencePairs::restore(const QVector<RestoredRow> &rows)
{
    QStringList sources;
    QStringList translations;
    sources.reserve(rows.size());
    translations.reserve(rows.size());
    for (const RestoredRow &row : rows) {
        sources.append(row.source);
        translations.append(row.translation);
    }
    m_sources = sources;
    m_translations = translations;
    m_rows.resize(rows.size());
    m_sourceLetters = 0;
    for (int i = 0; i < rows.size(); ++i) {
        Row &record = m_rows[i];
        record = Row();
        record.id = nextId();
        record.state = rows.at(i).state;
        record.failureReason = rows.at(i).failureReason;
        record.failedServer = rows.at(i).failedServer;
        record.requestLanguage = rows.at(i).requestLanguage;
        m_sourceLetters += m_sources.at(i).size() + 1;
    }
    recount();
    emit reset();
}

void SentencePairs::setSource(int row, const QString &text)
{
    if (!validRow(row))
        return;
    // Moves the letter total by the difference in length. Edit counters and translation state are
    // left alone, so a change made here does not invalidate a request in flight.
    m_sourceLetters += text.size() - m_sources.at(row).size();
    m_sources[row] = text;
    emit sourceChanged(row);
}

void SentencePairs::setInterim(int row, bool interim)
{
    if (!validRow(row) || m_rows.at(row).interim == interim)
        return;
    m_rows[row].interim = interim;
    emit sourceChanged(row);
}

void SentencePairs::editSource(int row, const QString &text)
{
    if (!validRow(row) || m_sources.at(row) == text)
        return;
    // The counter is raised before the text changes, which makes any request sent earlier fail
    // requestRow or placeTranslation. A Failed state stays as it is.
    ++m_rows[row].sourceEdits;
    m_rows[row].interim = false;
    setSource(row, text);
    // A pending request no longer speaks for the sentence (its result will
    // not be placed). A failed one is tried again with the new text.
    const TranslationState state = m_rows.at(row).state;
    if (state == TranslationState::Waiting || state == TranslationState::Translating)
        setState(row, TranslationState::NotRequested);
}

void SentencePairs::editTranslation(int row, const QString &text)
{
    if (!validRow(row) || m_translations.at(row) == text)
        return;
    // Whatever state the row was in, waiting included, it becomes EditedByHand, and the raised
    // counter keeps a late result from overwriting the hand edit.
    ++m_rows[row].translationEdits;
    m_translations[row] = text;
    emit translationChanged(row);
    setState(row, TranslationState::EditedByHand);
}

SentencePairs::Placement SentencePairs::placeTranslation(SentenceId id, const QString &text,
                                                         quint32 sourceEditsWhenSent,
                                                         quint32 translationEditsWhenSent)
{
    // Checked in this order: sentence gone, then source edited, then translation edited. Only the
    // first mismatch is reported.
    const int row = rowOf(id);
    if (row < 0)
        return Placement::SentenceGone;
    const Row &record = m_rows.at(row);
    if (record.sourceEdits != sourceEditsWhenSent)
        return Placement::SourceChanged;
    if (record.translationEdits != translationEditsWhenSent)
        return Placement::TranslationEdited;
    // The text signal fires only when the text differs, but the state is set to Translated either
    // way.
    if (m_translations.at(row) != text) {
        m_translations[row] = text;
        emit translationChanged(row);
    }
    setState(row, TranslationState::Translated);
    return Placement::Placed;
}
