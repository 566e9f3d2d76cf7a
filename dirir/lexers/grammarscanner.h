#ifndef DIRIR_GRAMMARSCANNER_H
#define DIRIR_GRAMMARSCANNER_H

#include "dirir/lexers/grammarregexp.h"
#include "dirir/lexers/grammarsearchmemo.h"

#include <QVector>

#include <oniguruma.h>

#include <vector>

namespace dirir {

class GrammarText;
class TextGrammarRule;

/// The patterns of one context searched together: the first position where
/// any of them matches, and there the first of them in order, which is the
/// rule the lexer takes. One pass over the text tries every pattern at each
/// position, where searching each pattern on its own would scan the rest of
/// the line once per pattern; on short lines that is much cheaper.
///
/// The scanner compiles its own copies of the patterns (a set owns its
/// expressions) and remembers its last search as GrammarRegExp does. When a
/// search fails (the engine's limits), it reports that, and the lexer
/// searches the patterns one by one instead.
class GrammarScanner
{
public:
    /// rules: matching rules (valid patterns) in order.
    explicit GrammarScanner(const QVector<TextGrammarRule*>& rules);
    virtual ~GrammarScanner();

    GrammarScanner(const GrammarScanner&) = delete;
    GrammarScanner& operator=(const GrammarScanner&) = delete;

    /// Whether the set could be built.
    bool isValid() const;

    enum Result { Found, NotFound, Failed };
    /// Searches text up to `end` from `from`; with Found, *position and
    /// *rule tell where and which. `pass`, `anchor` and `firstLine` as for
    /// GrammarRegExp::search().
    Result search(const GrammarText& text, int end, int from, quint64 pass, int anchor, bool firstLine, int* position,
                  TextGrammarRule** rule);
    /// The last match found.
    GrammarMatch lastMatch() const;

private:
    QVector<TextGrammarRule*> m_rules;
    OnigRegSet* m_set = nullptr; ///< owns the expressions; null when it could not be built
    std::vector<OnigMatchParam*> m_matchParams; ///< one per expression, owned
    bool m_usesG = false; ///< some pattern has "\G"
    const GrammarText* m_matchText = nullptr; ///< null: the last search found nothing
    int m_index = -1; ///< the expression of the last match
    GrammarSearchMemo m_memo;
};

} // namespace dirir

#endif // DIRIR_GRAMMARSCANNER_H
