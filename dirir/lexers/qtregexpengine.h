#ifndef DIRIR_QTREGEXPENGINE_H
#define DIRIR_QTREGEXPENGINE_H

#include "regexpengine.h"

#include <QRegExp>

namespace dirir {

/// Regular expressions through QRegExp (RegExp2 syntax, or a fixed string).
/// Results follow the same conventions as the Oniguruma engine: an invalid
/// pattern searches with -2, and a group that took no part has length -1.
class QtRegExpEngine : public RegExpEngine
{
public:
    QtRegExpEngine(const QString& pattern, bool caseSensitive, bool fixedString);
    ~QtRegExpEngine() override;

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
    QRegExp regExp;
};

} // namespace dirir

#endif // DIRIR_QTREGEXPENGINE_H
