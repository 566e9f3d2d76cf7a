#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class SentencePairs;

namespace dirir {
class TextBufferChange;
class TextEditorWidget;
} // namespace dirir

// The comma presentation of one document window: the sentences of each side
// joined in one editor, each followed by its side's separator (the fullwidth
// comma for Chinese; for Mongolian the pause mark the user chose, the Arabic
// comma and a space or a space alone).
//
// SentencePairs stays the document's truth; the editors show it. Changes of
// the sentences (dictation, translations, loads) reach the editors as edits
// of the sentence they concern: a new sentence is inserted at the end, a
// translation where its sentence stands. The user's carets, selections and
// undo history stay as they are: an edit behind everything the editor's undo
// history touches is not recorded in it (undo never meets it), an edit before
// that is recorded as a step of its own.
//
// What the user types is folded back into the sentences at once, as their
// edits (SentencePairs::editSource / editTranslation, so the recovery journal
// records it and late translations are not placed over it):
// - the presentation knows where every sentence and every separator stands
//   in its editor; an edit changes the sentences it touches;
// - a separator the user types (or pastes, or a line break, which stands for
//   one until the presentation is built again) splits a sentence: the part
//   before keeps the sentence and its translation, the part after becomes a
//   new sentence with no translation yet;
// - a separator the user removes (or breaks) joins the sentences on both
//   sides of it: the first keeps its identity and takes the text of the
//   second on both sides (a Mongolian text after a space);
// - deleting whole sentences with their separators deletes the sentences;
// - text typed after the last separator is a new sentence whose separator is
//   still missing (the "open" last sentence); a dictated sentence that comes
//   behind it puts the separator in first;
// - a separator within a sentence that was never typed as one (a recognised
//   text may hold commas) stays text, and so does a typed separator made of
//   white space only (a space between Mongolian words).
// The text of each editor is therefore always the sentences of its side with
// their separators, so the lists, the editors and the saved file agree.
class CommaPresentation : public QObject
{
    Q_OBJECT

public:
    enum Side { Source = 0, Translation = 1 };

    static QString chineseSeparator();
    // The Mongolian separator follows the pause-mark setting: 0 the Arabic
    // comma and a space, otherwise a space alone.
    static QString mongolianSeparator(int pauseMark = 0);

    CommaPresentation(SentencePairs *pairs, dirir::TextEditorWidget *source, dirir::TextEditorWidget *translation,
                      QObject *parent = nullptr);

    // The separators of the two sides; the editors are built again when they change.
    void setSeparators(const QString &source, const QString &translation);
    QString separator(Side side) const;
    // While active, the editors show the sentences and follow every change;
    // becoming active builds them from the sentences.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Builds both editors from the sentences (a fresh text, no undo history).
    void rebuild();

    dirir::TextEditorWidget *editor(Side side) const;
    // What follows the sentence of row on side: the separator, a line break,
    // or nothing (only the last sentence, while the user types it).
    QString markAfter(Side side, int row) const;
    // Where the sentence of row starts in the editor of side.
    int offsetOfRow(Side side, int row) const;
    // The text the editor of side should hold: every sentence with what follows it.
    QString expectedText(Side side) const;

private:
    struct SideState
    {
        dirir::TextEditorWidget *editor = nullptr;
        QString separator;
        QVector<int> lengths;    // length of each row's sentence in the editor
        QVector<QString> marks;  // what follows each sentence
        // Everything the editor's undo history can change lies before this
        // offset; an edit at or behind it commutes with every undo and redo.
        int historyReach = 0;
        bool applying = false;   // the presentation changes the editor's text
        bool folding = false;    // the editor's text is being folded into the sentences
    };

    const QStringList &textsOf(Side side) const;
    void build(Side side);
    void connectSide(Side side);
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    void rowChanged(Side side, int row);
    // The presentation's own edit of the editor's text.
    void applyEdit(Side side, int offset, int removed, const QString &text);
    void textChanged(Side side, const dirir::TextBufferChange &change);
    void noteSelection(Side side);
    void foldBack(Side side, int offset, int removed, const QString &inserted);

    SentencePairs *m_pairs;
    std::array<SideState, 2> m_sides;
    bool m_active = false;
};
