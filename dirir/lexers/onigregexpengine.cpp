#include "onigregexpengine.h"

#include <QtGlobal>

namespace dirir {

namespace {

// QChar is stored in host byte order, so the text is handed over as it is.
OnigEncoding hostUtf16Encoding()
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return ONIG_ENCODING_UTF16_LE;
#else
    return ONIG_ENCODING_UTF16_BE;
#endif
}

const OnigUChar* bytes(const QChar* text)
{
    return reinterpret_cast<const OnigUChar*>(text);
}

} // namespace

void OnigRegExpEngine::initializeLibrary()
{
    static const bool initialized = [] {
        OnigEncoding encodings[] = {hostUtf16Encoding(), ONIG_ENCODING_UTF8};
        return onig_initialize(encodings, 2) == ONIG_NORMAL;
    }();
    Q_UNUSED(initialized)
}

QString OnigRegExpEngine::errorText(int code, OnigErrorInfo* info)
{
    OnigUChar buffer[ONIG_MAX_ERROR_MESSAGE_LEN + 1] = {};
    const int size = info ? onig_error_code_to_str(buffer, code, info)
                          : onig_error_code_to_str(buffer, code);
    return QString::fromLatin1(reinterpret_cast<const char*>(buffer), qMax(0, size));
}

namespace {

// The library reads a high surrogate together with the code unit after it.
// At the very end of the text there is none, and it would read and match past
// the end; such a broken last half is left out of the search.
int searchableLength(const QChar* text, int length)
{
    return length > 0 && text[length - 1].isHighSurrogate() ? length - 1 : length;
}

} // namespace

OnigRegExpEngine::OnigRegExpEngine(const QString& pattern, bool caseSensitive, PatternSyntax syntax)
    : patternText(pattern)
{
    initializeLibrary();
    OnigOptionType options = ONIG_OPTION_CAPTURE_GROUP;
    if (!caseSensitive)
        options |= ONIG_OPTION_IGNORECASE;
    OnigErrorInfo info = {};
    const OnigUChar* begin = bytes(patternText.constData());
    const int result = onig_new(&regex, begin, begin + patternText.size() * 2, options,
                                hostUtf16Encoding(),
                                syntax == Fixed       ? ONIG_SYNTAX_ASIS
                                : syntax == Oniguruma ? ONIG_SYNTAX_ONIGURUMA
                                                      : ONIG_SYNTAX_RUBY,
                                &info);
    if (result != ONIG_NORMAL) {
        lastError = errorText(result, &info);
        regex = nullptr;
        return;
    }
    region = onig_region_new();
    // Starts from the library's defaults (its limit per start position among
    // them), then bounds the whole search.
    matchParam = onig_new_match_param();
    onig_initialize_match_param(matchParam);
    onig_set_retry_limit_in_search_of_match_param(matchParam, retryLimitInSearch);
    onig_set_match_stack_limit_size_of_match_param(matchParam, matchStackLimit);
}

OnigRegExpEngine::~OnigRegExpEngine()
{
    if (matchParam)
        onig_free_match_param(matchParam);
    if (region)
        onig_region_free(region, 1);
    if (regex)
        onig_free(regex);
}

QString OnigRegExpEngine::pattern() const
{
    return patternText;
}

bool OnigRegExpEngine::isValid() const
{
    return regex != nullptr;
}

QString OnigRegExpEngine::errorString() const
{
    return lastError;
}

void OnigRegExpEngine::resetMatch()
{
    matched = false;
    matchText = nullptr;
    matchTextCopy.clear();
}

bool OnigRegExpEngine::failed(int result)
{
    if (result >= 0 || result == ONIG_MISMATCH)
        return false;
    lastError = errorText(result);
    return true;
}

int OnigRegExpEngine::searchForward(const QChar* text, int length, int offset)
{
    resetMatch();
    if (!regex)
        return -2;
    lastError.clear();
    const OnigUChar* str = bytes(text);
    const OnigUChar* end = str + length * 2;
    const int result = onig_search_with_param(regex, str, end, str + offset * 2, end, region, ONIG_OPTION_NONE, matchParam);
    if (failed(result))
        return -2;
    if (result == ONIG_MISMATCH)
        return -1;
    matched = true;
    matchText = text;
    return result / 2;
}

// The library's backward search misses matches that start shortly before the
// start position when its optimiser searches for a literal part of the
// pattern (version 6.9.8: "ab" searched backwards from 3 in "ab ab ab" gives
// 0). Its result is still a real match, so the matches between it and
// `offset` are collected with forward searches, which are reliable, and the
// last one at or before `offset` wins. The window is short, so this costs a
// few extra searches at most.
int OnigRegExpEngine::searchBackward(const QChar* text, int length, int offset)
{
    resetMatch();
    if (!regex)
        return -2;
    lastError.clear();
    const OnigUChar* str = bytes(text);
    const OnigUChar* end = str + length * 2;
    int result = onig_search_with_param(regex, str, end, str + offset * 2, str, region, ONIG_OPTION_NONE, matchParam);
    if (failed(result))
        return -2;
    int best = result == ONIG_MISMATCH ? -1 : result / 2;
    int from = best < 0 ? 0 : nextCharacter(text, length, best);
    while (from <= offset) {
        result = onig_search_with_param(regex, str, end, str + from * 2, end, region, ONIG_OPTION_NONE, matchParam);
        if (failed(result))
            return -2;
        if (result == ONIG_MISMATCH || result / 2 > offset)
            break;
        best = result / 2;
        from = nextCharacter(text, length, best);
    }
    if (best < 0)
        return -1;
    // The probes may have left the region of a later match behind.
    result = onig_match_with_param(regex, str, end, str + best * 2, region, ONIG_OPTION_NONE, matchParam);
    if (failed(result))
        return -2;
    if (result == ONIG_MISMATCH)
        return -1;
    matched = true;
    matchText = text;
    return best;
}

// Steps over a whole surrogate pair, so that no search starts between its halves.
int OnigRegExpEngine::nextCharacter(const QChar* text, int length, int offset)
{
    if (offset + 1 < length && text[offset].isHighSurrogate() && text[offset + 1].isLowSurrogate())
        return offset + 2;
    return offset + 1;
}

// Whether offset lies between the two halves of a surrogate pair.
bool OnigRegExpEngine::insidePair(const QChar* text, int length, int offset)
{
    return offset > 0 && offset < length && text[offset].isLowSurrogate() && text[offset - 1].isHighSurrogate();
}

// A search never starts between the halves of a pair, or the library would
// match the low half by itself: forwards it starts after the pair, backwards
// at its start.
int OnigRegExpEngine::indexIn(const QChar* text, int offset, int length)
{
    if (offset < 0)
        offset = qMax(0, length + offset);
    if (offset > length) {
        resetMatch();
        return regex ? -1 : -2;
    }
    if (insidePair(text, length, offset))
        ++offset;
    const int searchLength = searchableLength(text, length);
    return searchForward(text, searchLength, qMin(offset, searchLength));
}

int OnigRegExpEngine::indexIn(const QString& text, int offset)
{
    const QString copy = text;
    const int result = indexIn(copy.constData(), offset, copy.size());
    if (matched)
        matchTextCopy = copy;
    return result;
}

int OnigRegExpEngine::lastIndexIn(const QChar* text, int offset, int length)
{
    if (offset < 0)
        offset = qMax(0, length + offset);
    if (insidePair(text, length, offset))
        --offset;
    const int searchLength = searchableLength(text, length);
    return searchBackward(text, searchLength, qMin(offset, searchLength));
}

int OnigRegExpEngine::lastIndexIn(const QString& text, int offset)
{
    const QString copy = text;
    const int result = lastIndexIn(copy.constData(), offset, copy.size());
    if (matched)
        matchTextCopy = copy;
    return result;
}

int OnigRegExpEngine::pos(int group) const
{
    if (!matched || group < 0 || group >= region->num_regs || region->beg[group] == ONIG_REGION_NOTPOS)
        return -1;
    return region->beg[group] / 2;
}

int OnigRegExpEngine::matchedLength(int group) const
{
    if (pos(group) < 0)
        return -1;
    return (region->end[group] - region->beg[group]) / 2;
}

QString OnigRegExpEngine::cap(int group) const
{
    const int start = pos(group);
    if (start < 0)
        return QString();
    return QString(matchText + start, matchedLength(group));
}

} // namespace dirir
