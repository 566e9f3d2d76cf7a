#ifndef DIRIR_DYNAMICVARIABLES_H
#define DIRIR_DYNAMICVARIABLES_H

#include <QHash>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <vector>

namespace dirir {

class TextScope;
class TextScopeManager;
class TextScopeSelector;

/// Named values that depend on the scopes at a position, such as the
/// comment markers of a language ("TM_COMMENT_START" is "// " in
/// "source.c"). A name may have one unscoped value and any number of values
/// for scope selectors.
class DynamicVariables
{
public:
    explicit DynamicVariables(TextScopeManager& scopeManager);
    virtual ~DynamicVariables();

    DynamicVariables(const DynamicVariables&) = delete;
    DynamicVariables& operator=(const DynamicVariables&) = delete;

    /// The value used where no scoped value applies.
    void setVariable(const QString& name, const QString& value);
    /// A value for the scopes that selector (a comma-separated list of
    /// scopes) matches.
    void setVariable(const QString& name, const QString& value, const QString& selector);

    /// Whether name has a value for these scopes (outermost first).
    bool hasVariable(const QString& name, const QVector<TextScope*>& scopes) const;
    /// The value of the best-scoring selector for scopes; on equal scores
    /// the value added last wins; without a scoped match the unscoped value.
    /// A null string when name has no value there.
    QString variable(const QString& name, const QVector<TextScope*>& scopes) const;

private:
    struct ScopedValue
    {
        std::unique_ptr<TextScopeSelector> selector;
        QString value;
    };

    const QString* find(const QString& name, const QVector<TextScope*>& scopes) const;

    TextScopeManager& m_scopeManager;
    /// In the order added.
    std::map<QString, std::vector<ScopedValue>> m_scoped;
    QHash<QString, QString> m_unscoped;
};

} // namespace dirir

#endif // DIRIR_DYNAMICVARIABLES_H
