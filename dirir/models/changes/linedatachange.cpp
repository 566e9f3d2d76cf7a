/*
 * Swaps one line-data item between the change and the document's line-data manager, so execute and
 * revert are the same operation. A merge drops a later setting of the same line and field.
 */
#include "linedatachange.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textlinedata.h"
#include "dirir/models/textlinedatamanager.h"

namespace dirir {

LineDataChange::LineDataChange(int line, int field)
    : m_line(line)
    , m_field(field)
{
}

LineDataChange::~LineDataChange() = default;

void LineDataChange::execute(TextDocument* document)
{
    TextLineDataManager* manager = document->lineDataManager();
    // The old item is taken first and then the new one given, so the manager's old item moves into
    // the change, ready to be swapped back.
    TextLineData* old = manager->takeLineData(m_line, m_field);
    manager->giveLineData(m_line, m_field, m_data.release());
    m_data.reset(old);
}

void LineDataChange::revert(TextDocument* document)
{
    execute(document);
}

bool LineDataChange::giveAndMerge(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    auto* other = dynamic_cast<LineDataChange*>(change);
    if (!other || other == this || other->m_line != m_line || other->m_field != m_field) {
        return false;
    }
    // The later change holds the value this change set, and that value goes with it; this change
    // keeps the value from before both.
    delete other;
    return true;
}

QString LineDataChange::toString() const
{
    return QStringLiteral("LineDataChange(%1,%2)").arg(m_line).arg(m_field);
}

void LineDataChange::adjustLine(int fromLine, int subtract, int add)
{
    if (fromLine <= m_line) {
        m_line = m_line - subtract + add;
    }
}

int LineDataChange::line() const
{
    return m_line;
}

int LineDataChange::field() const
{
    return m_field;
}

TextLineData* LineDataChange::data() const
{
    return m_data.get();
}

void LineDataChange::giveData(TextLineData* data)
{
    m_data.reset(data);
}

} // namespace dirir
