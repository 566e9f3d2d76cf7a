#ifndef DIRIR_GRAMMARTEXT_H
#define DIRIR_GRAMMARTEXT_H

#include <QByteArray>
#include <QChar>
#include <QVector>

namespace dirir {

/// A line of text as the grammar's expressions search it: in UTF-8, with
/// the offsets of both forms mapped onto each other.
///
/// UTF-8 because the library tests a character class against a table for
/// single-byte characters and against its ranges for all others; in UTF-16
/// every character takes the slow way, and grammars are full of classes
/// ([$_[:alnum:]]). Lines of ASCII, most of them, need no maps at all.
/// A lone surrogate becomes U+FFFD (three bytes) in the UTF-8 form.
class GrammarText
{
public:
    /// The text is not copied: it must stay unchanged while this lives.
    GrammarText(const QChar* text, int length);

    GrammarText(const GrammarText&) = delete;
    GrammarText& operator=(const GrammarText&) = delete;

    const QChar* utf16() const { return m_utf16; }
    int length() const { return m_length; }
    const char* utf8() const { return m_utf8.constData(); }
    int byteLength() const { return m_utf8.size(); }

    /// The byte offset of a UTF-16 offset in [0, length()]; the low half of
    /// a pair maps to the end of the pair's bytes.
    int byteOffset(int offset) const { return m_ascii ? offset : m_byteOffsets.at(offset); }
    /// The UTF-16 offset of a byte offset at a character boundary in
    /// [0, byteLength()].
    int utf16Offset(int byteOffset) const { return m_ascii ? byteOffset : m_utf16Offsets.at(byteOffset); }

private:
    const QChar* m_utf16;
    int m_length;
    QByteArray m_utf8;
    bool m_ascii = true;
    /// Only when not m_ascii: one entry per UTF-16 unit plus the end, and
    /// one per byte plus the end.
    QVector<int> m_byteOffsets;
    QVector<int> m_utf16Offsets;
};

} // namespace dirir

#endif // DIRIR_GRAMMARTEXT_H
