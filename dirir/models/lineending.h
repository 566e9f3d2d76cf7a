#ifndef DIRIR_LINEENDING_H
#define DIRIR_LINEENDING_H

#include <QList>

namespace dirir {

/// A line-ending convention of a document. The buffer itself only knows
/// U+000A; the convention matters when a document is read or written.
/// Exactly three instances exist; they are compared by pointer.
class LineEnding
{
public:
    enum Type { Unix = 0, Windows = 1, MacClassic = 2 };

    virtual ~LineEnding();

    virtual int type() const;
    /// The characters written to a file, e.g. "\r\n".
    virtual const char* chars() const;
    /// The printable form, e.g. the four characters \r\n.
    virtual const char* escapedChars() const;
    /// The name shown to the user: "Unix", "Windows" or "Mac Classic".
    virtual const char* name() const;

    /// The instance of the given type; null for an unknown type.
    static const LineEnding* get(int type);
    /// The default of a new document: Unix.
    static const LineEnding* defaultLineEnding();
    /// The instance with the given name() or null.
    static const LineEnding* fromName(const char* name);
    /// All three, in type order.
    static QList<const LineEnding*> all();

    LineEnding(const LineEnding&) = delete;
    LineEnding& operator=(const LineEnding&) = delete;

private:
    LineEnding(int type, const char* chars, const char* escapedChars, const char* name);

    const int m_type;
    const char* const m_chars;
    const char* const m_escapedChars;
    const char* const m_name;
};

} // namespace dirir

#endif // DIRIR_LINEENDING_H
