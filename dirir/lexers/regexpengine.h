#ifndef DIRIR_REGEXPENGINE_H
#define DIRIR_REGEXPENGINE_H

#include <QChar>
#include <QString>

namespace dirir {

/// One compiled regular expression over UTF-16 text.
///
/// Positions and lengths count UTF-16 code units. A search returns the match
/// position, -1 when nothing matches and -2 when the pattern is invalid or the
/// search itself failed (errorString() then says why). The match of the last
/// search stays available through pos(), matchedLength() and cap() until the
/// next search. After a search with the raw-buffer forms, cap() reads that
/// buffer again: it is valid only while the buffer is unchanged.
class RegExpEngine
{
public:
    RegExpEngine() = default;
    RegExpEngine(const RegExpEngine&) = delete;
    RegExpEngine& operator=(const RegExpEngine&) = delete;
    virtual ~RegExpEngine();

    virtual QString pattern() const = 0;
    virtual bool isValid() const = 0;
    /// Empty while the pattern is valid and no search has failed.
    virtual QString errorString() const = 0;

    /// Searches [text, text + length) forwards from `offset`. A negative
    /// offset counts from `length`; an offset past `length` finds nothing.
    virtual int indexIn(const QChar* text, int offset, int length) = 0;
    virtual int indexIn(const QString& text, int offset = 0) = 0;
    /// Searches [text, text + length) backwards: the match starting nearest
    /// before or at `offset`. A negative offset counts from `length` (-1 is
    /// the last code unit) and is clamped at 0; one past `length` is clamped
    /// to `length`.
    virtual int lastIndexIn(const QChar* text, int offset, int length) = 0;
    virtual int lastIndexIn(const QString& text, int offset = -1) = 0;

    /// Group `group` of the last match; -1 when the group took no part, is
    /// beyond the pattern's groups, or the last search found nothing.
    virtual int pos(int group = 0) const = 0;
    virtual int matchedLength(int group = 0) const = 0;
    /// The text of the group; empty when it did not match.
    virtual QString cap(int group = 0) const = 0;
};

} // namespace dirir

#endif // DIRIR_REGEXPENGINE_H
