#ifndef DIRIR_HANWORDBREAKER_H
#define DIRIR_HANWORDBREAKER_H

namespace dirir {

class TextDocument;

/// Word boundaries inside runs of Han characters.
///
/// Chinese has no spaces between words, so by the character classes alone a
/// whole clause between two punctuation marks would be one word. Inside a
/// run of Han characters the boundaries come from ICU's word break iterator,
/// which segments Chinese with its dictionary (as browsers do): a word move
/// stops after 会议 in 会议将在下午三点准时开始. The edges of a run are
/// always boundaries.
///
/// Only a window of the run around the asked offset is segmented, so a long
/// text without punctuation costs no more than a short one.
class HanWordBreaker
{
public:
    HanWordBreaker() = delete;

    /// Whether the code point belongs to the Han script.
    static bool isHan(unsigned int codePoint);
    /// Whether the character starting at offset (a surrogate pair counts as
    /// one) is Han; false outside the text.
    static bool isHanAt(TextDocument* document, int offset);
    /// Whether the character ending at offset is Han; false outside the text.
    static bool isHanBefore(TextDocument* document, int offset);
    /// The start of the word that holds the Han character at offset.
    static int wordStartAt(TextDocument* document, int offset);
    /// The end of the word that holds the Han character at offset.
    static int wordEndAt(TextDocument* document, int offset);
    /// The start of the character that ends at offset (offset - 2 for a
    /// surrogate pair, else offset - 1).
    static int characterStartBefore(TextDocument* document, int offset);
};

} // namespace dirir

#endif // DIRIR_HANWORDBREAKER_H
