#ifndef DIRIR_TEXTSEARCHER_H
#define DIRIR_TEXTSEARCHER_H

#include "dirir/models/textrange.h"

#include <QObject>
#include <QString>

#include <memory>

namespace dirir {

class RegExp;
class TextDocument;
class TextEditorController;
class TextRangeSet;
class TextRangeSetBase;

/// Find and select matches of a search text in a controller's document.
///
/// Every operation works on a copy of the controller's selection and hands the
/// copy back as one selection change when something was found; when nothing
/// was found the selection stays as it was and the result is false. An
/// invalid regular expression finds nothing; errorText() says why.
class TextSearcher : public QObject
{
    Q_OBJECT

public:
    enum SearchMode { FixedString = 0, RegularExpression = 1 };

    explicit TextSearcher(QObject* parent = nullptr);
    ~TextSearcher() override;

    QString searchText() const;
    /// Also drops the compiled expression.
    void setSearchText(const QString& text);
    int searchMode() const;
    /// 1 searches for a regular expression, any other value for the text itself.
    void setSearchMode(int mode);
    bool isCaseSensitive() const;
    void setCaseSensitive(bool caseSensitive);
    bool isWrapAround() const;
    void setWrapAround(bool wrapAround);
    bool isReverse() const;
    void setReverse(bool reverse);

    /// The compiled search text (created on first use); never null.
    RegExp* regExp();

    /// The next match for `rangeSet`: forwards from the end of its last range,
    /// or backwards from the start of its first range (`reverse`), wrapping
    /// around when allowed. An empty range when nothing (or only an empty
    /// string) matches.
    TextRange findMatch(TextDocument* document, const TextRangeSetBase& rangeSet);
    /// Why the last search failed: the expression is invalid, or the search
    /// gave up (too much backtracking); empty after a search that worked,
    /// whether it found something or not.
    QString errorText() const;
    /// Replaces the ranges of `rangeSet` by every match from the text start.
    /// Leaves the set alone and returns false when there is none.
    bool selectAllMatches(TextRangeSet& rangeSet);

public slots:
    /// The selection becomes the next match.
    bool findNext(dirir::TextEditorController* controller);
    bool findPrev(dirir::TextEditorController* controller);
    /// The next match is added to the selection (it replaces a single bare caret).
    bool selectNext(dirir::TextEditorController* controller);
    bool selectPrev(dirir::TextEditorController* controller);
    /// Every match is selected.
    bool selectAll(dirir::TextEditorController* controller);
    /// Select-next-occurrence: a bare caret first selects its word; a single
    /// selection becomes the search text and its next match (or, with
    /// `selectAllTexts`, every match) is selected.
    void selectUnderExpand(dirir::TextEditorController* controller, bool selectAllTexts);

private:
    bool findAndSelect(TextEditorController* controller, bool invertReverse, bool addToSelection);

    QString m_searchText;
    int m_searchMode = FixedString;
    bool m_caseSensitive = false;
    bool m_wrapAround = true;
    bool m_reverse = false;
    std::unique_ptr<RegExp> m_regExp; ///< null until used; dropped when its inputs change
    QString m_errorText;
};

} // namespace dirir

#endif // DIRIR_TEXTSEARCHER_H
