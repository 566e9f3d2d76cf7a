#include "dirir/lexers/grammarregexp.h"

namespace dirir {

GrammarRegExp::GrammarRegExp(const QString& pattern)
    : RegExp(pattern, true, RegularExpression, OnigEngine)
    , m_anchored(pattern.contains(QLatin1String("\\G")))
{
}

GrammarRegExp::~GrammarRegExp() = default;

int GrammarRegExp::search(const QChar* text, int length, int from, quint64 pass)
{
    if (!isValid() || isGivenUp()) {
        return -1;
    }
    if (pass == m_pass && from >= m_from && !m_anchored && (m_found < 0 || m_found >= from)) {
        return m_found;
    }
    int found = indexIn(text, from, length);
    if (found == -2) {
        ++m_failures;
        m_failureText = errorString();
        found = -1;
    }
    m_pass = pass;
    m_from = from;
    m_found = found;
    return found;
}

int GrammarRegExp::failures() const
{
    return m_failures;
}

bool GrammarRegExp::isGivenUp() const
{
    return m_failures >= failureLimit;
}

QString GrammarRegExp::failureText() const
{
    return m_failureText;
}

} // namespace dirir
