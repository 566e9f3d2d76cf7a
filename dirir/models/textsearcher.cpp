/*
 * Finds the search text in a controller's document and turns the matches into selection changes.
 * The compiled RegExp is built on first use from the text, mode and case setting, and is dropped
 * when one of them changes. findMatch() searches from the edge of a range set, and
 * selectAllMatches() repeats it on a set of its own. The slots copy the controller's selection,
 * change the copy and hand it over with changeAndGiveTextSelection(), so the live selection
 * changes at most once per call.
 */
#include "dirir/models/textsearcher.h"

#include "dirir/lexers/regexp.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"

namespace dirir {

TextSearcher::TextSearcher(QObject* parent)
    : QObject(parent)
{
}

TextSearcher::~TextSearcher() = default;

QString TextSearcher::searchText() const
{
    return m_searchText;
}

void TextSearcher::setSearchText(const QString& text)
{
    m_searchText = text;
    m_regExp.reset();
}

int TextSearcher::searchMode() const
{
    return m_searchMode;
}

// The compiled expression depends on the mode and the case sensitivity as
// much as on the text: keeping it would search with the old settings.
void TextSearcher::setSearchMode(int mode)
{
    if (mode != m_searchMode)
        m_regExp.reset();
    m_searchMode = mode;
}

bool TextSearcher::isCaseSensitive() const
{
    return m_caseSensitive;
}

void TextSearcher::setCaseSensitive(bool caseSensitive)
{
    if (caseSensitive != m_caseSensitive)
        m_regExp.reset();
    m_caseSensitive = caseSensitive;
}

bool TextSearcher::isWrapAround() const
{
    return m_wrapAround;
}

void TextSearcher::setWrapAround(bool wrapAround)
{
    m_wrapAround = wrapAround;
}

bool TextSearcher::isReverse() const
{
    return m_reverse;
}

void TextSearcher::setReverse(bool reverse)
{
    m_reverse = reverse;
}

RegExp* TextSearcher::regExp()
{
    // Several setter calls in a row cost one compilation, at the next search. Any mode other than
    // RegularExpression compiles as a fixed string.
    if (!m_regExp) {
        m_regExp = std::make_unique<RegExp>(m_searchText, m_caseSensitive,
                                            m_searchMode == RegularExpression ? RegExp::RegularExpression
                                                                              : RegExp::FixedString,
                                            RegExp::OnigEngine);
    }
    return m_regExp.get();
}

// A backward search looks only at the text before the start: the match it
// finds ends there at the latest, so it never overlaps the current selection,
// just as a forward search starts behind it.
TextRange TextSearcher::findMatch(TextDocument* document, const TextRangeSetBase& rangeSet)
{
    RegExp* expression = regExp();
    const QChar* text = document->buffer()->rawDataPointer();
    const int length = document->length();
    int start = 0;
    if (rangeSet.rangeCount() > 0) {
        start = m_reverse ? rangeSet.constRange(0).start()
                          : rangeSet.constRange(rangeSet.rangeCount() - 1).end();
        start = qBound(0, start, length);
    }
    int position = m_reverse ? expression->lastIndexIn(text, start, start)
                             : expression->indexIn(text, start, length);
    // Wrapping searches the whole text again: forwards from offset 0, or backwards from the very
    // end.
    if (position == -1 && m_wrapAround) {
        position = m_reverse ? expression->lastIndexIn(text, length, length)
                             : expression->indexIn(text, 0, length);
    }
    // An invalid expression or a search that gave up is no "not found": the
    // reason is kept for the caller to show.
    m_errorText = position == -2 ? expression->errorString() : QString();
    // Both -1 (not found) and -2 (error) give an empty range. A zero-length match also gives an
    // empty range, which every caller treats as nothing found.
    if (position < 0)
        return TextRange();
    return TextRange(position, position + expression->matchedLength(0));
}

QString TextSearcher::errorText() const
{
    return m_errorText;
}

bool TextSearcher::selectAllMatches(TextRangeSet& rangeSet)
{
    // With wrapping, a search past the last match would come back to the first one and the loop
    // would never end. Both flags are restored before returning.
    const bool wrapAround = m_wrapAround;
    const bool reverse = m_reverse;
    m_wrapAround = false;
    m_reverse = false;
    // The matches come in text order: one processing at the end suffices.
    TextRangeSet matches(rangeSet.textDocument());
    matches.beginChanges();
    for (;;) {
        // The first pass sees an empty set and starts at offset 0. Each later pass starts at the
        // end of the previous match, so the matches never overlap.
        const TextRange match = findMatch(rangeSet.textDocument(), matches);
        if (match.isEmpty())
            break;
        matches.addRange(match);
    }
    matches.endChanges();
    m_wrapAround = wrapAround;
    m_reverse = reverse;
    if (matches.rangeCount() == 0)
        return false;
    rangeSet = matches;
    return true;
}

bool TextSearcher::findAndSelect(TextEditorController* controller, bool invertReverse, bool addToSelection)
{
    TextDocument* document = controller->textDocument();
    auto copy = std::make_unique<TextRangeSet>(*controller->textSelection());
    const bool reverse = m_reverse;
    // The two flags are combined as an exclusive or: findPrev on a searcher set to reverse
    // searches forwards. The setting itself is restored right after the search.
    m_reverse = reverse != invertReverse;
    const TextRange match = findMatch(document, *copy);
    m_reverse = reverse;
    if (match.isEmpty())
        return false;
    // A single bare caret is replaced. With addToSelection the match joins the existing ranges,
    // and the set's processing merges it with any range it overlaps.
    if (!addToSelection || (copy->rangeCount() == 1 && copy->constRange(0).isEmpty()))
        copy->removeAll();
    copy->addRange(match);
    controller->changeAndGiveTextSelection(copy.release(), 0);
    return true;
}

bool TextSearcher::findNext(TextEditorController* controller)
{
    return findAndSelect(controller, false, false);
}

bool TextSearcher::findPrev(TextEditorController* controller)
{
    return findAndSelect(controller, true, false);
}

bool TextSearcher::selectNext(TextEditorController* controller)
{
    return findAndSelect(controller, false, true);
}

bool TextSearcher::selectPrev(TextEditorController* controller)
{
    return findAndSelect(controller, true, true);
}

bool TextSearcher::selectAll(TextEditorController* controller)
{
    auto copy = std::make_unique<TextRangeSet>(*controller->textSelection());
    if (!selectAllMatches(*copy))
        return false;
    controller->changeAndGiveTextSelection(copy.release(), 0);
    return true;
}

void TextSearcher::selectUnderExpand(TextEditorController* controller, bool selectAllTexts)
{
    TextDocument* document = controller->textDocument();
    auto copy = std::make_unique<TextRangeSet>(*controller->textSelection());
    if (copy->rangeCount() == 0)
        copy->addRange(0, 0);
    const int firstCaret = copy->constRange(0).caret();
    const bool hasSelection = copy->hasSelection();
    // A search text is taken only from a lone range, or when nothing is selected. With several
    // selections the previous search text stays, so repeated calls keep adding matches of the same
    // text.
    if (!hasSelection || copy->rangeCount() == 1) {
        TextRange& last = copy->lastRange();
        // On a bare caret only the last range grows to its word, and processing merges it with any
        // caret now inside. Without selectAllTexts that word is the whole result.
        if (!hasSelection && last.isEmpty()) {
            TextEditorConfig* config = document->config();
            last.expandToWord(document, config->whitespace(), QStringList(config->wordSeparators()));
            copy->processChangesIfReady(false);
            if (!selectAllTexts) {
                controller->changeAndGiveTextSelection(copy.release(), 0);
                return;
            }
        }
        const TextRange& range = copy->lastRange();
        setSearchText(document->textPart(range.start(), range.length()));
    }
    if (selectAllTexts) {
        // When nothing matches, the selection shrinks to a caret at the first range's old caret.
        if (!selectAllMatches(*copy)) {
            copy->removeAll();
            copy->addRange(firstCaret, firstCaret);
        }
    } else {
        // Example: in "foo bar foo" with [0,3] selected, the search text is "foo" and the search
        // from 3 adds [8,11]. The next call keeps "foo", finds nothing after 11, wraps and adds
        // [0,3], which merges with the range already there.
        const TextRange match = findMatch(document, *copy);
        if (!match.isEmpty()) {
            if (copy->rangeCount() == 1 && copy->constRange(0).isEmpty())
                copy->removeAll();
            copy->addRange(match);
        }
    }
    controller->changeAndGiveTextSelection(copy.release(), 0);
}

} // namespace dirir
