#include "documents/sentencepairs.h"

#include <algorithm>

SentencePairs::SentencePairs(QObject *parent)
    : QObject(parent)
{
}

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

SentencePairs::SentenceId SentencePairs::append(const QString &source, bool interim)
{
    const SentenceId id = insert(m_rows.size(), source, QString());
    m_rows.last().interim = interim;
    return id;
}

SentencePairs::SentenceId SentencePairs::insert(int row, const QString &source, const QString &translation)
{
    row = std::clamp(row, 0, int(m_rows.size()));
    Row record;
    record.id = nextId();
    m_rows.insert(row, record);
    m_sources.insert(row, source);
    m_translations.insert(row, translation);
    m_sourceLetters += source.size() + 1;
    emit rowsInserted(row, 1);
    return record.id;
}

void SentencePairs::removeAt(int row)
{
    if (!validRow(row))
        return;
    m_sourceLetters -= m_sources.at(row).size() + 1;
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
        m_rows[row].id = nextId();
        m_sourceLetters += m_sources.at(row).size() + 1;
    }
    emit reset();
}

void SentencePairs::setSource(int row, const QString &text)
{
    if (!validRow(row))
        return;
    m_sourceLetters += text.size() - m_sources.at(row).size();
    m_sources[row] = text;
    emit sourceChanged(row);
}

void SentencePairs::setInterim(int row, bool interim)
{
    if (validRow(row))
        m_rows[row].interim = interim;
}

void SentencePairs::editSource(int row, const QString &text)
{
    if (!validRow(row) || m_sources.at(row) == text)
        return;
    ++m_rows[row].sourceEdits;
    m_rows[row].interim = false;
    setSource(row, text);
}

void SentencePairs::editTranslation(int row, const QString &text)
{
    if (!validRow(row) || m_translations.at(row) == text)
        return;
    ++m_rows[row].translationEdits;
    m_translations[row] = text;
    emit translationChanged(row);
}

SentencePairs::Placement SentencePairs::placeTranslation(SentenceId id, const QString &text,
                                                         quint32 sourceEditsWhenSent,
                                                         quint32 translationEditsWhenSent)
{
    const int row = rowOf(id);
    if (row < 0)
        return Placement::SentenceGone;
    const Row &record = m_rows.at(row);
    if (record.sourceEdits != sourceEditsWhenSent)
        return Placement::SourceChanged;
    if (record.translationEdits != translationEditsWhenSent)
        return Placement::TranslationEdited;
    if (m_translations.at(row) != text) {
        m_translations[row] = text;
        emit translationChanged(row);
    }
    return Placement::Placed;
}
