/*
 * A document window that shows one SentencePairs record in two ways: as two sentence views, source
 * and translation, side by side, or as two text editors in the comma presentation, chosen by
 * textMode in showMode. The record is the single owner of the content; followPairs mirrors each of
 * its changes row by row into two QStringListModels and sends edits made in the views back into
 * it. Files are read and written through DocumentFile. An optional DocumentJournal is told the
 * document's name and each save, and is discarded once the window closes. Translation requests go
 * to TranslationQueue, and the two views' scroll bars and current rows are kept in step.
 */
#include "documents/mdichild.h"

#include "app/globals.h"
#include "dirir/texteditorconfig.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textdocument.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/texteditorwidget.h"
#include "documents/commapresentation.h"
#include "documents/documentfile.h"
#include "documents/documentjournal.h"
#include "documents/lineeditorcreator.h"
#include "documents/mywrapitem.h"
#include "documents/sentenceview.h"
#include "translation/translationqueue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemEditorFactory>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

// Shared by every window: each new untitled document takes the next number, so the first is
// document1.txt and the second document2.txt.
int MdiChild::sequenceNumber = 1;

namespace {
// How long loadFile waits before MyTimerSlot lays both views out again.
constexpr int refreshDelayMs = 1000;
// A row inserted by Add Up or Add Down holds this single space on both sides.
const QString blankSentence = QStringLiteral(" ");
} // namespace

// list1 and list2 are taken from m_pairs, so m_pairs must come before them in the class's
// declaration order, which is what decides the order of initialisation.
MdiChild::MdiChild(QWidget *parent)
    : QSplitter(parent)
    , m_pairs(new SentencePairs(this))
    , list1(m_pairs->sources())
    , list2(m_pairs->translations())
{
    // Created without a parent; addWidget below makes the splitter their parent.
    editor1 = new dirir::TextEditorWidget;
    editor2 = new dirir::TextEditorWidget;
    for (dirir::TextEditorWidget *editor : {editor1, editor2}) {
        // A line break in a comma presentation stands for a separator; no
        // indentation goes with it.
        editor->textDocument()->config()->setAutoIndent(false);
        // Plain sentences need no grammar. A lexer works line by line, and
        // the presentation is one long line: lexing it again after every
        // key would cost as much as the whole text.
        if (auto *document = qobject_cast<dirir::CharTextDocument *>(editor->textDocument()))
            document->giveTextLexer(nullptr);
    }
    // The four widgets stand side by side in the order they are added; showMode keeps only one
    // pair of them visible.
    setOrientation(Qt::Horizontal);

    // Every string item of every view is edited with the larger line edit.
    auto *factory = new QItemEditorFactory;
    // Registered for string values only.
    factory->registerEditor(QVariant::String, new QStandardItemEditorCreator<LineEditorCreator>());
    // The default factory is application-wide, so the views of every window use it.
    QItemEditorFactory::setDefaultFactory(factory); // takes ownership, deletes the previous one

    // The models start as copies of the record's lists; followPairs keeps them matching
    // afterwards.
    model1 = new QStringListModel(list1, this);
    model2 = new QStringListModel(list2, this);
    // Items run from left to right, one column per sentence.
    view1 = new SentenceView;
    view2 = new SentenceView;
    view1->setModel(model1);
    view2->setModel(model2);
    // Each delegate is given the other side's view and model, the same arrangement mirrored for
    // the two sides.
    view1->setItemDelegate(new MyWrapItem(1, view1, view2, model2));
    auto *translationDelegate = new MyWrapItem(2, view2, view1, model1);
    // Rows without a translation get their text from translationPlaceholder, which reads the
    // translation state from the record.
    translationDelegate->placeholder = [this](int row) { return translationPlaceholder(row); };
    view2->setItemDelegate(translationDelegate);
    // An item's width is its row's Mongolian sentence, on either side.
    view1->followWidthsOf(model2);
    view2->followWidthsOf(model1);
    // view1, view2, editor1, editor2 from left to right.
    addWidget(view1);
    addWidget(view2);
    addWidget(editor1);
    addWidget(editor2);
    // Must exist before showMode runs below, which sets its separators and activates it.
    m_presentation = new CommaPresentation(m_pairs, editor1, editor2, this);

    // Kept so that the four slots can reach the other view's bars directly.
    vScrollBar1 = view1->verticalScrollBar();
    vScrollBar2 = view2->verticalScrollBar();
    hScrollBar1 = view1->horizontalScrollBar();
    hScrollBar2 = view2->horizontalScrollBar();
    // Moving either view's bars moves the other view's as well, vertically and horizontally.
    connect(vScrollBar1, &QScrollBar::valueChanged, this, &MdiChild::onScrollBarValueChanged1);
    connect(vScrollBar2, &QScrollBar::valueChanged, this, &MdiChild::onScrollBarValueChanged2);
    connect(hScrollBar1, &QScrollBar::valueChanged, this, &MdiChild::onHorizonScrollBarValueChanged1);
    connect(hScrollBar2, &QScrollBar::valueChanged, this, &MdiChild::onHorizonScrollBarValueChanged2);

    view1->setContextMenuPolicy(Qt::CustomContextMenu);
    view2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view1, &QWidget::customContextMenuRequested, this, &MdiChild::popupMenu);
    connect(view2, &QWidget::customContextMenuRequested, this, &MdiChild::popupMenu2);
    connect(view1, &QAbstractItemView::clicked, this, &MdiChild::view1Clicked);
    connect(view2, &QAbstractItemView::clicked, this, &MdiChild::view2Clicked);
    // A click selects a whole row; the clicked slots then set the same current row in the other
    // view.
    view1->setSelectionBehavior(QAbstractItemView::SelectRows);
    view2->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Needs the models and views created above: the connections use model1, model2 and view2.
    followPairs();

    // Needs m_presentation: it hides one pair of widgets and shows the other for the current
    // textMode.
    showMode();

    // Started only by loadFile; MyTimerSlot stops it again, so it fires once per load.
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &MdiChild::MyTimerSlot);
}

// The models follow the record row by row: an arriving sentence or
// translation touches one row, so the views keep their scroll position, their
// current row and an item being edited in place. An edit made in place goes
// into the record at once, as the user's edit, so that no later change of
// the models can undo it and no earlier translation request overwrites it.
void MdiChild::followPairs()
{
    // Raises m_followingPairs while a record change is copied into the models, so the dataChanged
    // handlers below do not send it back as a user edit. It restores the previous value rather
    // than false, so a nested call leaves the flag raised.
    auto follow = [this](auto change) {
        const bool wasFollowing = m_followingPairs;
        m_followingPairs = true;
        change();
        m_followingPairs = wasFollowing;
    };
    // Empty rows are inserted first and then filled from the record; for first = 3 and count = 2,
    // rows 3 and 4 are set on both sides.
    connect(m_pairs, &SentencePairs::rowsInserted, this, [this, follow](int first, int count) {
        follow([&] {
            model1->insertRows(first, count);
            model2->insertRows(first, count);
            for (int row = first; row < first + count; ++row) {
                model1->setData(model1->index(row, 0), list1.at(row));
                model2->setData(model2->index(row, 0), list2.at(row));
            }
        });
    });
    // Both models lose the same rows, so a row number names the same pair on either side.
    connect(m_pairs, &SentencePairs::rowsRemoved, this, [this, follow](int first, int count) {
        follow([&] {
            model1->removeRows(first, count);
            model2->removeRows(first, count);
        });
    });
    connect(m_pairs, &SentencePairs::sourceChanged, this, [this, follow](int row) {
        follow([&] { model1->setData(model1->index(row, 0), list1.at(row)); });
    });
    connect(m_pairs, &SentencePairs::translationChanged, this, [this, follow](int row) {
        follow([&] { model2->setData(model2->index(row, 0), list2.at(row)); });
    });
    // The text has not changed, only the state; repainting lets the delegate show the new
    // placeholder.
    connect(m_pairs, &SentencePairs::translationStateChanged, this,
            [this](int row) { view2->update(model2->index(row, 0)); });
    // Any change of the content is one the file does not have yet.
    const auto changed = [this] { setWindowModified(true); };
    connect(m_pairs, &SentencePairs::rowsInserted, this, changed);
    connect(m_pairs, &SentencePairs::rowsRemoved, this, changed);
    connect(m_pairs, &SentencePairs::sourceChanged, this, changed);
    connect(m_pairs, &SentencePairs::translationChanged, this, changed);
    // A reset replaces both lists wholesale; the views' current rows and scroll positions do not
    // carry over row by row.
    connect(m_pairs, &SentencePairs::reset, this, [this, follow] {
        follow([&] {
            model1->setStringList(list1);
            model2->setStringList(list2);
        });
    });

    // Reached only for changes that did not come from the record, that is, an item edited in
    // place; every row in the changed range is written into the record as the user's source.
    connect(model1, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (m_followingPairs)
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    m_pairs->editSource(row, model1->index(row, 0).data().toString());
            });
    // The same for the translation side: the edited text becomes the user's translation of that
    // row.
    connect(model2, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (m_followingPairs)
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    m_pairs->editTranslation(row, model2->index(row, 0).data().toString());
            });
}

// What stands where a translation has not arrived: why it failed, or that
// it is on its way. Never the source text.
QString MdiChild::translationPlaceholder(int row) const
{
    // Failed shows the stored reason, or a general message when it is empty; Waiting and
    // Translating both show an ellipsis. Any other state yields an empty string.
    switch (m_pairs->translationState(row)) {
    case SentencePairs::TranslationState::Failed: {
        const QString reason = m_pairs->failureReason(row);
        return reason.isEmpty() ? tr("Translation failed") : reason;
    }
    case SentencePairs::TranslationState::Waiting:
    case SentencePairs::TranslationState::Translating:
        return QStringLiteral("\u2026");
    default:
        return QString();
    }
}

void MdiChild::newFile()
{
    isUntitled = true;
    // Takes the number and advances it for the next window.
    curFile = tr("document%1.txt").arg(sequenceNumber++);
    // "[*]" marks where Qt shows the modified mark once setWindowModified(true) is called.
    setWindowTitle(curFile + QStringLiteral("[*]"));
    showMode();
    // The journal records the document as untitled under this generated name.
    if (m_journal)
        m_journal->documentNamed(curFile, true, encoding);
}

bool MdiChild::loadFile(const QString &fileName, bool sourceOnly)
{
    // The wait cursor is restored before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DocumentFile::ReadResult result = DocumentFile::read(fileName, sourceOnly);
    QApplication::restoreOverrideCursor();
    if (!result.ok()) {
        QMessageBox::warning(this, tr("MDI"),
                             tr("Cannot read file %1:\n%2.").arg(fileName, result.errorText));
        return false;
    }

    // The journal is told the new name and encoding before setAll replaces the record's content.
    encoding = int(result.document.encoding);
    curFile = fileName;
    if (m_journal)
        m_journal->documentNamed(curFile, false, encoding);
    m_pairs->setAll(result.document.sources, result.document.translations);
    view1->viewport()->update();
    view2->viewport()->update();
    setCleanTitle();
    // After the delay, MyTimerSlot has both views measure their items again.
    timer->start(refreshDelayMs);
    if (result.document.replacedCharacters > 0) {
        // Saving would write the replacement characters over the original.
        QMessageBox::warning(this, tr("MDI"),
                             tr("%1 holds %2 character(s) that could not be decoded; they are shown "
                                "as \uFFFD. Save under a new name to keep the original file.")
                                 .arg(fileName)
                                 .arg(result.document.replacedCharacters));
    }
    return true;
}

bool MdiChild::save()
{
    // An untitled document has no file yet, so it goes through the dialog; the chosen name is not
    // used here.
    if (isUntitled) {
        QString chosenName;
        return saveAs(chosenName);
    }
    return saveFile(curFile);
}

// The dialog adds ".txt" to a bare name itself, so that its question about
// replacing an existing file concerns the file really written. A name with
// another ending still gets ".txt" appended afterwards; that file is asked
// about here.
bool MdiChild::saveAs(QString &chosenName)
{
    QFileDialog dialog(this, tr("Save As"), curFile, tr("*.txt"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Cancelling, or a dialog that returns no file, leaves curFile and the document unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString name = dialog.selectedFiles().constFirst();
    const QString finalName = DocumentFile::withTextSuffix(name);
    // Only a name that withTextSuffix altered needs asking about; for an unchanged name the dialog
    // has already asked about replacing it.
    if (finalName != name && QFileInfo::exists(finalName)) {
        QMessageBox box(QMessageBox::Warning, tr("Save As"),
                        tr("%1 already exists.\nDo you want to replace it?")
                            .arg(QFileInfo(finalName).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        // The button texts go through tr so that they follow the interface language.
        box.button(QMessageBox::Yes)->setText(tr("Yes"));
        box.button(QMessageBox::No)->setText(tr("No"));
        if (box.exec() != QMessageBox::Yes)
            return false;
    }
    chosenName = finalName;
    // curFile takes the new name before writing, so saveFile and the title use it.
    curFile = chosenName;
    return saveFile(chosenName);
}

// Writes both lists to a comma-separated file. It does not change curFile, the title, the modified
// mark or the journal, so the document still counts as unsaved.
bool MdiChild::saveAsTabFile(QString &chosenName)
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Save As"),
                                                      DocumentFile::csvProposal(curFile),
                                                      tr("*.csv"));
    if (name.isEmpty())
        return false;
    chosenName = name;
    const DocumentFile::WriteResult result = DocumentFile::writeCsv(name, list1, list2);
    if (!result.ok()) {
        QMessageBox::warning(this, tr("MDI"),
                             tr("Cannot write file %1:\n%2.").arg(name, result.errorText));
        return false;
    }
    return true;
}

bool MdiChild::saveFile(const QString &fileName)
{
    // Both lists go to the file together. On failure the title and the modified mark stay as they
    // were.
    const DocumentFile::WriteResult result = DocumentFile::writeText(fileName, list1, list2);
    if (!result.ok()) {
        QMessageBox::warning(this, tr("MDI"),
                             tr("Cannot write file %1:\n%2.").arg(fileName, result.errorText));
        return false;
    }
    setCleanTitle();
    // The journal learns that the file now holds everything recorded so far.
    if (m_journal)
        m_journal->saved(fileName);
    return true;
}

// The name of the file, with the mark that shows unsaved changes.
void MdiChild::setCleanTitle()
{
    setWindowTitle(userFriendlyCurrentFile() + QStringLiteral("[*]"));
    setWindowModified(false);
    isUntitled = false;
}

// An empty pointer leaves the window without a journal. Otherwise the journal learns the current
// name first and is then attached to the record.
void MdiChild::setJournal(std::shared_ptr<DocumentJournal> journal)
{
    m_journal = std::move(journal);
    if (!m_journal)
        return;
    m_journal->documentNamed(curFile, isUntitled, encoding);
    m_journal->attach(m_pairs);
}

// Rebuilds the window from a journal that has already been read: name, encoding and rows. The
// content is marked modified because no file holds it, and the view scrolls to the last row. Rows
// that were waiting are queued again.
void MdiChild::restore(const JournalReader::Document &document)
{
    curFile = document.name;
    isUntitled = document.untitled;
    encoding = document.encoding;
    // An untitled name is not a path, so it is shown as it stands; a file name loses its
    // directory.
    setWindowTitle((isUntitled ? curFile : userFriendlyCurrentFile()) + QStringLiteral("[*]"));
    if (m_journal)
        m_journal->documentNamed(curFile, isUntitled, encoding);
    m_pairs->restore(document.rows);
    setWindowModified(true);
    view1->scrollTo(model1->index(m_pairs->size() - 1, 0));
    // Requests that were on their way when the program ended go out again.
    QList<int> waiting[2];
    for (int row = 0; row < m_pairs->size(); ++row) {
        if (m_pairs->translationState(row) == SentencePairs::TranslationState::Waiting)
            waiting[m_pairs->requestLanguage(row) == 0 ? 0 : 1].append(row);
    }
    for (int language = 0; language < 2; ++language) {
        if (waiting[language].isEmpty())
            continue;
        // The current servers with the language overridden, so each group is sent in the language
        // it was first requested in.
        TranslationServers servers = TranslationServers::current();
        servers.language = language;
        queueTranslations(waiting[language], &servers);
    }
}

bool MdiChild::maybeSave()
{
    // An empty record closes without a question, even if it was changed.
    if (m_pairs->isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Application"),
                    tr("'%1' has been modified.\nDo you want to save your changes?")
                        .arg(userFriendlyCurrentFile()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(tr("Save"));
    box.button(QMessageBox::Discard)->setText(tr("Discard"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    const int answer = box.exec();
    // Save returns what save returns, so a cancelled Save As dialog keeps the window open. Discard
    // returns true; Cancel returns false.
    if (answer == QMessageBox::Save)
        return save();
    return answer != QMessageBox::Cancel;
}

QString MdiChild::sourceText() const
{
    // In the comma presentation the editor's text is taken as it stands. Otherwise each sentence
    // is followed by a line break, so ["a", "b"] gives "a\nb\n" and an empty list gives an empty
    // string.
    if (textMode == 0 && m_presentation->isActive())
        return editor1->text();
    QString text;
    for (const QString &sentence : list1) {
        text += sentence;
        text += QLatin1Char('\n');
    }
    return text;
}

void MdiChild::showMode()
{
    // textMode 0 is the comma presentation: the editors are shown and the sentence views are
    // hidden.
    const bool commas = textMode == 0;
    view1->setVisible(!commas);
    view2->setVisible(!commas);
    editor1->setVisible(commas);
    editor2->setVisible(commas);
    const QString chinese = CommaPresentation::chineseSeparator();
    const QString mongolian = CommaPresentation::mongolianSeparator(mongolianPauseMark);
    // recognitionLanguage 0 gives the source the Chinese separator and the translation the
    // Mongolian one; any other value swaps them.
    m_presentation->setSeparators(recognitionLanguage == 0 ? chinese : mongolian,
                                  recognitionLanguage == 0 ? mongolian : chinese);
    m_presentation->setActive(commas);
    // The window passes the focus on to the source editor in the comma presentation.
    setFocusProxy(commas ? editor1 : nullptr);
}

int MdiChild::sourceLetters() const
{
    // The same choice as sourceText: the editor's length in the comma presentation, the record's
    // count otherwise.
    if (textMode == 0 && m_presentation->isActive())
        return editor1->textDocument()->length();
    return m_pairs->sourceLetters();
}

dirir::TextEditorWidget *MdiChild::focusedEditor() const
{
    // editor1 is returned whenever editor2's component lacks focus, including when neither editor
    // has it.
    return editor2->textEditorComponent()->hasFocus() ? editor2 : editor1;
}

QString MdiChild::userFriendlyCurrentFile() const
{
    return QFileInfo(curFile).fileName();
}

void MdiChild::showSentence(int row)
{
    // Only view1 scrolls; its scroll bars carry view2 along through the connected slots.
    const QModelIndex index = model1->index(row, 0);
    view1->update(index);
    view1->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void MdiChild::showTranslation(int row)
{
    // Repaints only and does not scroll.
    view2->update(model2->index(row, 0));
}

SentenceView *MdiChild::focusedList() const
{
    // view1 is the answer unless view2 has focus.
    return view2->hasFocus() ? view2 : view1;
}

bool MdiChild::copyCurrentSentence()
{
    SentenceView *view = focusedList();
    const int row = view->currentIndex().row();
    // No current row gives -1 and returns false, so the clipboard keeps its content.
    if (row < 0 || row >= m_pairs->size())
        return false;
    const QStringList &side = view == view1 ? list1 : list2;
    QGuiApplication::clipboard()->setText(side.at(row));
    return true;
}

bool MdiChild::cutCurrentSentence()
{
    // Stops here when nothing could be copied, so the record is not touched.
    if (!copyCurrentSentence())
        return false;
    SentenceView *view = focusedList();
    const int row = view->currentIndex().row();
    // The row stays in place; only its text on the focused side is cleared, through the record,
    // which then updates the model.
    if (view == view1)
        m_pairs->editSource(row, QString());
    else
        m_pairs->editTranslation(row, QString());
    return true;
}

int MdiChild::currentRow() const
{
    // Read from view1 alone; clicks in either view keep both current rows equal.
    return view1->currentIndex().row();
}

void MdiChild::insertBlankAt(int position)
{
    // Positions at or past the end are refused. With three rows and row 2 current, Add Down asks
    // for 3 and nothing is inserted. With no current row and an empty record, Add Up asks for -1,
    // which becomes 0.
    if (position >= m_pairs->size())
        return;
    position = std::max(position, 0); // no current row: the blank goes to the top
    m_pairs->insert(position, blankSentence, blankSentence);
}

void MdiChild::addUpItem()
{
    insertBlankAt(currentRow());
}

void MdiChild::addDownItem()
{
    insertBlankAt(currentRow() + 1);
}

void MdiChild::deleteItem()
{
    const int row = currentRow();
    if (row < 0 || row >= m_pairs->size())
        return;
    // The record emits rowsRemoved, which removes the row from both models.
    m_pairs->removeAt(row);
}

void MdiChild::queueTranslations(const QList<int> &rows, const TranslationServers *servers)
{
    // One copy of the settings serves every row of this call; a null pointer means the current
    // settings.
    const TranslationServers settings = servers ? *servers : TranslationServers::current();
    for (int row : rows) {
        if (row < 0 || row >= m_pairs->size())
            continue;
        // Carries the row's current source text, its identity in the record and the edit histories
        // of both sides.
        TranslationRequest request(list1.at(row), m_pairs->idAt(row), this);
        request.sourceEdits = m_pairs->sourceEdits(row);
        request.translationEdits = m_pairs->translationEdits(row);
        TranslationQueue::instance().append(request, settings);
        // Marked waiting only after the request has been queued, together with the language that
        // was used.
        m_pairs->markWaiting(row, settings.language);
    }
}

void MdiChild::transelItem()
{
    const int row = currentRow();
    if (row >= 0 && row < m_pairs->size())
        queueTranslations({row});
}

void MdiChild::tranallItem()
{
    // Every row is sent again, including those already translated.
    QList<int> rows;
    rows.reserve(m_pairs->size());
    for (int row = 0; row < m_pairs->size(); ++row)
        rows.append(row);
    queueTranslations(rows);
}

static void copyRow(const QAbstractItemView *view, const QStringList &entries)
{
    // No current row, or a row past the end, copies nothing.
    const int row = view->currentIndex().row();
    if (row >= 0 && row < entries.size())
        QGuiApplication::clipboard()->setText(entries.at(row));
}

// Nothing is copied when every entry is empty (a side whose translations
// have not arrived): the clipboard keeps what it had.
static void copyEveryRow(const QStringList &entries)
{
    // Each entry is followed by a line break, the same layout as sourceText.
    QString text;
    bool anything = false;
    for (const QString &entry : entries) {
        text += entry;
        text += QLatin1Char('\n');
        anything = anything || !entry.isEmpty();
    }
    if (anything)
        QGuiApplication::clipboard()->setText(text);
}

void MdiChild::copy1()
{
    copyRow(view1, list1);
}

void MdiChild::copy2()
{
    copyRow(view2, list2);
}

void MdiChild::copyAll()
{
    // Copies the source side.
    copyEveryRow(list1);
}

void MdiChild::copyAll2()
{
    // Copies the translation side.
    copyEveryRow(list2);
}

void MdiChild::popupMenu(const QPoint &pos)
{
    // Entries that act on one row are offered only while view1 has a current row; translate all
    // and copy all are always offered.
    const bool hasRow = view1->currentIndex().row() != -1;
    QMenu menu(this);
    auto addEntry = [&menu](const QString &icon, const QString &text, const QString &tip) {
        QAction *action = menu.addAction(QIcon(icon), text);
        action->setStatusTip(tip);
        return action;
    };
    if (hasRow) {
        connect(addEntry(QStringLiteral(":/images/Right.png"), tr("translate selection"),
                         tr("translate selection item")),
                &QAction::triggered, this, &MdiChild::transelItem);
    }
    connect(addEntry(QStringLiteral(":/images/Pause.png"), tr("translate all"), tr("translate all")),
            &QAction::triggered, this, &MdiChild::tranallItem);
    if (hasRow) {
        connect(addEntry(QStringLiteral(":/images/AddUp.png"), tr("Add Up"), tr("add Up Item")),
                &QAction::triggered, this, &MdiChild::addUpItem);
        connect(addEntry(QStringLiteral(":/images/AddDown.png"), tr("Add Down"), tr("add Down Item")),
                &QAction::triggered, this, &MdiChild::addDownItem);
        QAction *remove = addEntry(QStringLiteral(":/images/Delete.png"), tr("Delete"), tr("Delete Item"));
        // Not tr("Delete"): the translated menu text is no key name.
        remove->setShortcut(QKeySequence(QKeySequence::Delete));
        connect(remove, &QAction::triggered, this, &MdiChild::deleteItem);
        menu.addSeparator();
        QAction *copy = addEntry(QStringLiteral(":/images/copy.png"), tr("Copy"),
                                 tr("Copy the current selection's contents to the clipboard"));
        // The shortcut is only shown in the menu; keyPressEvent handles the Copy key itself.
        copy->setShortcut(QKeySequence::Copy);
        connect(copy, &QAction::triggered, this, &MdiChild::copy1);
    }
    connect(addEntry(QStringLiteral(":/images/copy.png"), tr("CopyAll"),
                     tr("Copy all contents to the clipboard")),
            &QAction::triggered, this, &MdiChild::copyAll);
    addRetryEntry(menu);
    // The menu and its actions are local and are destroyed when exec returns.
    menu.exec(view1->mapToGlobal(pos));
}

void MdiChild::popupMenu2(const QPoint &pos)
{
    QMenu menu(this);
    const QIcon copyIcon(QStringLiteral(":/images/copy.png"));
    // The translation side offers only copying and retrying.
    if (view2->currentIndex().row() != -1) {
        QAction *copy = menu.addAction(copyIcon, tr("Copy"));
        copy->setStatusTip(tr("Copy the current selection's contents to the clipboard"));
        connect(copy, &QAction::triggered, this, &MdiChild::copy2);
    }
    QAction *copyEverything = menu.addAction(copyIcon, tr("CopyAll"));
    copyEverything->setStatusTip(tr("Copy all contents to the clipboard"));
    connect(copyEverything, &QAction::triggered, this, &MdiChild::copyAll2);
    addRetryEntry(menu);
    menu.exec(view2->mapToGlobal(pos));
}

// Offered while a translation of this window has failed.
void MdiChild::addRetryEntry(QMenu &menu)
{
    // With no failed row, the menu is left without a separator or entry.
    if (m_pairs->failedCount() == 0)
        return;
    menu.addSeparator();
    QAction *retry = menu.addAction(tr("Retry failed translations"));
    retry->setStatusTip(tr("Send every sentence whose translation failed to the server again"));
    // The window does not retry anything itself; it emits retryRequested and leaves the retry to
    // whoever is connected.
    connect(retry, &QAction::triggered, this, &MdiChild::retryRequested);
}

// Setting an equal value emits nothing, so each pair settles after one exchange.
void MdiChild::onScrollBarValueChanged1(int value)
{
    vScrollBar2->setValue(value);
}

void MdiChild::onScrollBarValueChanged2(int value)
{
    vScrollBar1->setValue(value);
}

void MdiChild::onHorizonScrollBarValueChanged1(int value)
{
    hScrollBar2->setValue(value);
}

void MdiChild::onHorizonScrollBarValueChanged2(int value)
{
    hScrollBar1->setValue(value);
}

void MdiChild::view1Clicked(const QModelIndex &index)
{
    // The same row becomes current in the other view, and the whole viewport is repainted.
    view2->setCurrentIndex(model2->index(index.row(), 0));
    view2->viewport()->update();
}

void MdiChild::view2Clicked(const QModelIndex &index)
{
    view1->setCurrentIndex(model1->index(index.row(), 0));
    view1->viewport()->update();
}

// A second after a load both views measure their items again, for the
// height they have by then.
void MdiChild::MyTimerSlot()
{
    // Stopping first makes the timer fire once per start.
    timer->stop();
    view1->doItemsLayout();
    view2->doItemsLayout();
}

void MdiChild::closeEvent(QCloseEvent *event)
{
    // The journal is discarded only when the close goes ahead; a cancelled close keeps both the
    // journal and the window.
    if (maybeSave()) {
        // Saved, or the user chose not to save: nothing is left to recover.
        if (m_journal)
            m_journal->discard();
        // Emitted before the event is accepted.
        emit closeChild();
        event->accept();
    } else {
        event->ignore();
    }
}

void MdiChild::keyPressEvent(QKeyEvent *event)
{
    // The Copy key always copies the current source sentence, whichever view has focus.
    if (event->matches(QKeySequence::Copy)) {
        copy1();
        event->accept();
        return;
    }
    // Every other key goes to QWidget's handler.
    QWidget::keyPressEvent(event);
}
