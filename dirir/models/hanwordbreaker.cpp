#include "dirir/models/hanwordbreaker.h"

#include "dirir/models/textdocument.h"

#include <QChar>
#include <QString>

#include <unicode/ubrk.h>

#include <memory>

namespace dirir {

namespace {

// How far the segmented window reaches around the asked offset, in code
// units. Dictionary words are a few characters long; the context before the
// offset lets the segmentation of the word there come out as in the whole run.
constexpr int contextBefore = 64;
constexpr int contextAfter = 256;

struct BreakIteratorCloser
{
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// One iterator for the whole program, given new text for every question:
// opening one loads the rules and dictionaries. Editing runs on the GUI
// thread only.
UBreakIterator* wordIterator()
{
    static std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_WORD, "zh", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            qWarning("Word boundaries for Chinese are unavailable: %s", u_errorName(status));
            opened = nullptr;
        }
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(opened);
    }();
    return iterator.get();
}

unsigned int codePointAt(TextDocument* document, int offset, int* size)
{
    const QChar c = document->charAt(offset);
    if (c.isHighSurrogate() && offset + 1 < document->length()) {
        const QChar low = document->charAt(offset + 1);
        if (low.isLowSurrogate()) {
            *size = 2;
            return QChar::surrogateToUcs4(c, low);
        }
    }
    *size = 1;
    return c.unicode();
}

unsigned int codePointBefore(TextDocument* document, int offset, int* size)
{
    const QChar c = document->charAt(offset - 1);
    if (c.isLowSurrogate() && offset >= 2) {
        const QChar high = document->charAt(offset - 2);
        if (high.isHighSurrogate()) {
            *size = 2;
            return QChar::surrogateToUcs4(high, c);
        }
    }
    *size = 1;
    return c.unicode();
}

// The window of the Han run around the character at offset: [*start, *end).
void hanWindow(TextDocument* document, int offset, int* start, int* end)
{
    int s = offset;
    int size = 1;
    while (s > 0 && offset - s < contextBefore && HanWordBreaker::isHan(codePointBefore(document, s, &size))) {
        s -= size;
    }
    int e = offset;
    const int length = document->length();
    while (e < length && e - offset < contextAfter && HanWordBreaker::isHan(codePointAt(document, e, &size))) {
        e += size;
    }
    *start = s;
    *end = e;
}

// The boundaries around the character at offset, inside its window; both
// edges of the window when ICU cannot say.
void wordAround(TextDocument* document, int offset, int* wordStart, int* wordEnd)
{
    int start = offset;
    int end = offset;
    hanWindow(document, offset, &start, &end);
    *wordStart = start;
    *wordEnd = end;
    UBreakIterator* iterator = wordIterator();
    if (!iterator || end <= offset) {
        return;
    }
    const QString text = document->textPart(start, end - start);
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    if (U_FAILURE(status)) {
        return;
    }
    const int relative = offset - start;
    int size = 1;
    codePointAt(document, offset, &size);
    const int following = ubrk_following(iterator, relative);
    // The last boundary before the end of the character at offset is the
    // last one at or before offset (ICU moves an offset inside a surrogate
    // pair back to the pair's start, hence the end of the character).
    const int preceding = ubrk_preceding(iterator, relative + size);
    if (following != UBRK_DONE && following > relative) {
        *wordEnd = start + following;
    }
    if (preceding != UBRK_DONE && preceding <= relative) {
        *wordStart = start + preceding;
    }
}

} // namespace

bool HanWordBreaker::isHan(unsigned int codePoint)
{
    return QChar::script(codePoint) == QChar::Script_Han;
}

bool HanWordBreaker::isHanAt(TextDocument* document, int offset)
{
    if (offset < 0 || offset >= document->length()) {
        return false;
    }
    int size = 1;
    return isHan(codePointAt(document, offset, &size));
}

bool HanWordBreaker::isHanBefore(TextDocument* document, int offset)
{
    if (offset <= 0 || offset > document->length()) {
        return false;
    }
    int size = 1;
    return isHan(codePointBefore(document, offset, &size));
}

int HanWordBreaker::wordStartAt(TextDocument* document, int offset)
{
    int start = offset;
    int end = offset;
    wordAround(document, offset, &start, &end);
    return start;
}

int HanWordBreaker::wordEndAt(TextDocument* document, int offset)
{
    int start = offset;
    int end = offset;
    wordAround(document, offset, &start, &end);
    return end;
}

int HanWordBreaker::characterStartBefore(TextDocument* document, int offset)
{
    int size = 1;
    codePointBefore(document, offset, &size);
    return offset - size;
}

} // namespace dirir
