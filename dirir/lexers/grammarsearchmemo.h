#ifndef DIRIR_GRAMMARSEARCHMEMO_H
#define DIRIR_GRAMMARSEARCHMEMO_H

#include <QtGlobal>

#include <oniguruma.h>

namespace dirir {

class GrammarText;

/// What the last searches of one expression (or set of expressions) found,
/// per text being lexed, so that a search need not be repeated (see
/// GrammarRegExp). It keeps two texts: a captured group's text is lexed in
/// the middle of its line with the same expressions, and the line's answers
/// must survive that, or a long line would be searched again and again.
class GrammarSearchMemo
{
public:
    struct Entry
    {
        quint64 pass = 0; ///< 0: empty
        const GrammarText* text = nullptr;
        int end = 0; ///< the text was searched up to here
        int from = 0;
        int found = -1; ///< -1: no match at or after `from`
        int index = -1; ///< which expression of a set matched
    };

    /// The answer for a search of `pass` from `from`, when known; else null.
    const Entry* find(quint64 pass, int from) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.pass == pass && pass != 0 && from >= entry.from && (entry.found < 0 || entry.found >= from)) {
                return &entry;
            }
        }
        return nullptr;
    }

    /// Remembers a search, in place of the last one of the same pass or of
    /// the older entry.
    void store(const Entry& entry)
    {
        if (m_entries[0].pass != entry.pass) {
            m_entries[1] = m_entries[0];
        }
        m_entries[0] = entry;
    }

    /// Records which match the region holds now.
    void setHeld(quint64 pass, int found, int index)
    {
        m_heldPass = pass;
        m_heldFound = found;
        m_heldIndex = index;
    }
    /// Makes the region hold the remembered match: when it holds another,
    /// regex is matched again right where `known` found it, which gives the
    /// same groups as the search did. False when it does not match.
    bool hold(const Entry& known, OnigRegex regex, OnigRegion* region, OnigMatchParam* param);

private:
    Entry m_entries[2]; ///< the newest first
    /// The match the region holds (pass 0: none).
    quint64 m_heldPass = 0;
    int m_heldFound = -1;
    int m_heldIndex = -1;
};

} // namespace dirir

#endif // DIRIR_GRAMMARSEARCHMEMO_H
