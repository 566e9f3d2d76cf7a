#pragma once

#include "documents/journalreader.h"
#include "documents/sentencepairs.h"
#include "documents/sentenceview.h"
#include "translation/translationqueue.h"

#include <QSplitter>
#include <QStringList>

#include <memory>

class CommaPresentation;
class DocumentJournal;
class QMenu;

namespace dirir {
class TextEditorWidget;
}
class QModelIndex;
class QScrollBar;
class QStringListModel;
class QTimer;

// The document window inside one MDI sub-window: one document as two parallel
// sentence lists, the source sentences and their translations (entry i of
// list2 belongs to entry i of list1), shown as two list views (text mode 1)
// or as two editors that hold each side's sentences joined by commas (text
// mode 0, the comma presentation; the Mongolian side in columns).
//
// The lists live in pairs(), the document's record; every change goes through
// it, so each sentence keeps its identity and its partner. The models hold
// copies for the views and follow the record row by row; an edit made in
// place in a view is written into the record at once, as the user's edit.
// The editors follow the record likewise, and what the user types in them
// is folded back into it (CommaPresentation).
class MdiChild : public QSplitter
{
    Q_OBJECT

public:
    explicit MdiChild(QWidget *parent = nullptr);

    void newFile();
    bool loadFile(const QString &fileName, bool sourceOnly);
    bool save();
    bool saveAs(QString &chosenName);
    bool saveAsTabFile(QString &chosenName);
    bool saveFile(const QString &fileName);
    bool maybeSave();

    QString sourceText() const;
    // The length of sourceText(), kept up to date as sentences change.
    int sourceLetters() const;
    // Shows the views or the editors as the text mode says; the editors
    // follow the sentences only while they are shown. The comma presentation
    // takes its separators from the recognition language.
    void showMode();
    CommaPresentation *commaPresentation() const { return m_presentation; }
    // The editor of the comma presentation the user works in: the
    // translation editor while it has the focus, else the source editor.
    dirir::TextEditorWidget *focusedEditor() const;
    QString userFriendlyCurrentFile() const;

    SentencePairs *pairs() const { return m_pairs; }
    // The recovery journal that records every change of this window's
    // content; removed when the window closes cleanly. May be null.
    void setJournal(std::shared_ptr<DocumentJournal> journal);
    const std::shared_ptr<DocumentJournal> &journal() const { return m_journal; }
    // Takes the content of a recovered document, as modified; sentences that
    // were waiting for their translation are sent again.
    void restore(const JournalReader::Document &document);
    // Queues the rows' sentences for translation (with `servers`, or the
    // current settings) and marks them waiting.
    void queueTranslations(const QList<int> &rows, const TranslationServers *servers = nullptr);
    // Brings a source row into view (a sentence just dictated).
    void showSentence(int row);
    // Repaints a translation row (a translation just placed).
    void showTranslation(int row);
    // Copy and Cut of the list presentation: the current sentence of the
    // focused list (the source list when neither has the focus). Cut empties
    // that sentence, as the user's edit. False when there is no current row.
    bool copyCurrentSentence();
    bool cutCurrentSentence();

    bool isUntitled = true;
    int encoding = 0;        // byte-order mark of the last load: 0 none, 1 UTF-16, 2 UTF-8
    QString curFile;
    dirir::TextEditorWidget *editor1;   // source side of the comma presentation
    dirir::TextEditorWidget *editor2;   // translation side of the comma presentation
    QStringListModel *model1;
    SentenceView *view1;
    QStringListModel *model2;
    SentenceView *view2;
private:
    SentencePairs *m_pairs;  // declared before list1 and list2, which refer into it
public:
    const QStringList &list1;   // source sentences
    const QStringList &list2;   // translations, parallel to list1
    QScrollBar *vScrollBar1;
    QScrollBar *vScrollBar2;
    QScrollBar *hScrollBar1;
    QScrollBar *hScrollBar2;
    QTimer *timer;

signals:
    void closeChild();
    // The user asked, from a context menu, to send failed translations again.
    void retryRequested();

public slots:
    void transelItem();
    void tranallItem();
    void addUpItem();
    void addDownItem();
    void deleteItem();
    void copy1();
    void copy2();
    void copyAll();
    void copyAll2();
    void popupMenu(const QPoint &pos);
    void popupMenu2(const QPoint &pos);
    void onScrollBarValueChanged1(int value);
    void onScrollBarValueChanged2(int value);
    void onHorizonScrollBarValueChanged1(int value);
    void onHorizonScrollBarValueChanged2(int value);
    void view1Clicked(const QModelIndex &index);
    void view2Clicked(const QModelIndex &index);
    void MyTimerSlot();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int currentRow() const;
    void insertBlankAt(int position);
    void setCleanTitle();
    void followPairs();
    SentenceView *focusedList() const;
    void addRetryEntry(QMenu &menu);
    QString translationPlaceholder(int row) const;

    // Set while the models are changed to follow the record, so that those
    // changes are not taken for the user's edits.
    bool m_followingPairs = false;
    std::shared_ptr<DocumentJournal> m_journal;
    CommaPresentation *m_presentation;

    static int sequenceNumber;
};
