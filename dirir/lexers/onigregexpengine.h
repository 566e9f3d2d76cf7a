#ifndef DIRIR_ONIGREGEXPENGINE_H
#define DIRIR_ONIGREGEXPENGINE_H

#include "regexpengine.h"

#include <oniguruma.h>

namespace dirir {

/// Regular expressions through the Oniguruma library, in Ruby syntax (or
/// Oniguruma's own) or as a fixed string, always with capture groups. Every search has a bounded
/// amount of backtracking and memory; one that runs out fails with -2 and the
/// library's reason.
class OnigRegExpEngine : public RegExpEngine
{
public:
    enum PatternSyntax { Ruby, Oniguruma, Fixed };

    // Limits for one search. The library's own limit holds per start
    // position only, so a pattern that backtracks heavily everywhere ran for
    // seconds over a few lines, growing with the text. About 20 million
    // retries take a few tenths of a second; ordinary searches need far
    // fewer, even over megabytes. The stack limit bounds the memory of one
    // search (tens of megabytes).
    static constexpr unsigned long retryLimitInSearch = 20000000;
    static constexpr unsigned int matchStackLimit = 2000000;

    /// Sets the library up (once) for UTF-16 in host order and UTF-8.
    static void initializeLibrary();
    /// The library's text for an error code.
    static QString errorText(int code, OnigErrorInfo* info = nullptr);

    /// Fixed compiles the pattern as plain text.
    OnigRegExpEngine(const QString& pattern, bool caseSensitive, PatternSyntax syntax);
    ~OnigRegExpEngine() override;

    QString pattern() const override;
    bool isValid() const override;
    QString errorString() const override;

    int indexIn(const QChar* text, int offset, int length) override;
    int indexIn(const QString& text, int offset = 0) override;
    int lastIndexIn(const QChar* text, int offset, int length) override;
    int lastIndexIn(const QString& text, int offset = -1) override;

    int pos(int group = 0) const override;
    int matchedLength(int group = 0) const override;
    QString cap(int group = 0) const override;

private:
    void resetMatch();
    /// Records the library's text for an error result; false for a match or no match.
    bool failed(int result);
    int searchForward(const QChar* text, int length, int offset);
    int searchBackward(const QChar* text, int length, int offset);
    static int nextCharacter(const QChar* text, int length, int offset);
    static bool insidePair(const QChar* text, int length, int offset);

    QString patternText;
    OnigRegex regex = nullptr; ///< null when compilation failed
    OnigRegion* region = nullptr; ///< owned; meaningful only while `matched`
    OnigMatchParam* matchParam = nullptr; ///< owned; the limits of every search
    bool matched = false;
    const QChar* matchText = nullptr; ///< the text of the last search, for cap()
    QString matchTextCopy; ///< keeps the text of the QString forms alive
    QString lastError;
};

} // namespace dirir

#endif // DIRIR_ONIGREGEXPENGINE_H
