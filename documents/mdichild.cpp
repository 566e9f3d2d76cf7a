#include "documents/mdichild.h"

#include "app/globals.h"
#include "documents/documentfile.h"
#include "documents/lineeditorcreator.h"
#include "documents/mywrapitem.h"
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
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

int MdiChild::sequenceNumber = 1;

namespace {
constexpr int refreshDelayMs = 1000;
const QString blankSentence = QStringLiteral(" ");
} // namespace

MdiChild::MdiChild(QWidget *parent)
    : QSplitter(parent)
{
    setOrientation(Qt::Horizontal);

    // Every string item of every view is edited with the larger line edit.
    auto *factory = new QItemEditorFactory;
    factory->registerEditor(QVariant::String, new QStandardItemEditorCreator<LineEditorCreator>());
    QItemEditorFactory::setDefaultFactory(factory); // takes ownership, deletes the previous one

    model1 = new QStringListModel(list1, this);
    model2 = new QStringListModel(list2, this);
    view1 = new QListView;
    view2 = new QListView;
    view1->setModel(model1);
    view2->setModel(model2);
    view1->setFlow(QListView::LeftToRight);
    view2->setFlow(QListView::LeftToRight);
    view1->setItemDelegate(new MyWrapItem(1, view1, view2, model2));
    view2->setItemDelegate(new MyWrapItem(2, view2, view1, model1));
    addWidget(view1);
    addWidget(view2);

    vScrollBar1 = view1->verticalScrollBar();
    vScrollBar2 = view2->verticalScrollBar();
    hScrollBar1 = view1->horizontalScrollBar();
    hScrollBar2 = view2->horizontalScrollBar();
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
    view1->setSelectionBehavior(QAbstractItemView::SelectRows);
    view2->setSelectionBehavior(QAbstractItemView::SelectRows);

    // A sentence corrected in place goes into the record at once, so that no
    // later reset of the models from the lists can undo the correction.
    connect(model1, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row() && row < list1.size(); ++row)
                    list1[row] = model1->index(row, 0).data().toString();
            });
    connect(model2, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row() && row < list2.size(); ++row)
                    list2[row] = model2->index(row, 0).data().toString();
            });

    showMode();

    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &MdiChild::MyTimerSlot);
}

void MdiChild::newFile()
{
    isUntitled = true;
    curFile = tr("document%1.txt").arg(sequenceNumber++);
    setWindowTitle(curFile + QStringLiteral("[*]"));
    showMode();
}

bool MdiChild::loadFile(const QString &fileName, bool sourceOnly)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DocumentFile::ReadResult result = DocumentFile::read(fileName, sourceOnly);
    QApplication::restoreOverrideCursor();
    if (!result.ok()) {
        QMessageBox::warning(this, tr("MDI"),
                             tr("Cannot read file %1:\n%2.").arg(fileName, result.errorText));
        return false;
    }

    encoding = int(result.document.encoding);
    curFile = fileName;
    list1 = result.document.sources;
    list2 = result.document.translations;
    refreshModels();
    view1->viewport()->update();
    view2->viewport()->update();
    setCleanTitle();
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
    if (isUntitled) {
        QString chosenName;
        return saveAs(chosenName);
    }
    return saveFile(curFile);
}

bool MdiChild::saveAs(QString &chosenName)
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Save As"), curFile, tr("*.txt"));
    if (name.isEmpty())
        return false;
    chosenName = DocumentFile::withTextSuffix(name);
    curFile = chosenName;
    return saveFile(chosenName);
}

bool MdiChild::saveAsTabFile(QString &chosenName)
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Save As"),
                                                      DocumentFile::csvProposal(curFile),
                                                      tr("*.csv"));
    if (name.isEmpty())
        return false;
    chosenName = name;
    takeListsFromModels();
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
    takeListsFromModels();
    const DocumentFile::WriteResult result = DocumentFile::writeText(fileName, list1, list2);
    if (!result.ok()) {
        QMessageBox::warning(this, tr("MDI"),
                             tr("Cannot write file %1:\n%2.").arg(fileName, result.errorText));
        return false;
    }
    setCleanTitle();
    return true;
}

void MdiChild::setCleanTitle()
{
    setWindowModified(false);
    setWindowTitle(userFriendlyCurrentFile());
    isUntitled = false;
}

bool MdiChild::maybeSave()
{
    if (model1->stringList().isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Application"),
                    tr("'%1' has been modified.\nDo you want to save your changes?")
                        .arg(userFriendlyCurrentFile()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(tr("Save"));
    box.button(QMessageBox::Discard)->setText(tr("Discard"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    const int answer = box.exec();
    if (answer == QMessageBox::Save)
        return save();
    return answer != QMessageBox::Cancel;
}

QString MdiChild::sourceText() const
{
    QString text;
    for (const QString &sentence : list1) {
        text += sentence;
        text += QLatin1Char('\n');
    }
    return text;
}

// The comma presentation needs the editor widget; until this window has one,
// both text modes show the list views.
void MdiChild::showMode()
{
    view1->show();
    view2->show();
}

QString MdiChild::userFriendlyCurrentFile() const
{
    return QFileInfo(curFile).fileName();
}

void MdiChild::refreshModels()
{
    model1->setStringList(list1);
    model2->setStringList(list2);
}

void MdiChild::takeListsFromModels()
{
    list1 = model1->stringList();
    list2 = model2->stringList();
}

int MdiChild::currentRow() const
{
    return view1->currentIndex().row();
}

void MdiChild::insertBlankAt(int position)
{
    if (position >= list1.size() || position >= list2.size())
        return;
    position = std::max(position, 0); // no current row: the blank goes to the top
    list1.insert(position, blankSentence);
    list2.insert(position, blankSentence);
    refreshModels();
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
    if (row < 0 || row >= list1.size() || row >= list2.size())
        return;
    list1.removeAt(row);
    list2.removeAt(row);
    refreshModels();
}

void MdiChild::queueTranslation(int row)
{
    TranslationQueue::instance().append({model1->stringList().at(row), row, this});
}

void MdiChild::transelItem()
{
    const int row = currentRow();
    if (row >= 0 && row < model1->rowCount())
        queueTranslation(row);
}

void MdiChild::tranallItem()
{
    const QStringList sentences = model1->stringList();
    QList<TranslationRequest> requests;
    requests.reserve(sentences.size());
    for (int row = 0; row < sentences.size(); ++row)
        requests.append({sentences.at(row), row, this});
    TranslationQueue::instance().append(requests);
}

static void copyRow(const QListView *view, const QStringListModel *model)
{
    const int row = view->currentIndex().row();
    const QStringList entries = model->stringList();
    if (row >= 0 && row < entries.size())
        QGuiApplication::clipboard()->setText(entries.at(row));
}

static void copyEveryRow(const QStringListModel *model)
{
    QString text;
    for (const QString &entry : model->stringList()) {
        text += entry;
        text += QLatin1Char('\n');
    }
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void MdiChild::copy1()
{
    copyRow(view1, model1);
}

void MdiChild::copy2()
{
    copyRow(view2, model2);
}

void MdiChild::copyAll()
{
    copyEveryRow(model1);
}

void MdiChild::copyAll2()
{
    copyEveryRow(model2);
}

void MdiChild::popupMenu(const QPoint &pos)
{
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
        copy->setShortcut(QKeySequence::Copy);
        connect(copy, &QAction::triggered, this, &MdiChild::copy1);
    }
    connect(addEntry(QStringLiteral(":/images/copy.png"), tr("CopyAll"),
                     tr("Copy all contents to the clipboard")),
            &QAction::triggered, this, &MdiChild::copyAll);
    menu.exec(view1->mapToGlobal(pos));
}

void MdiChild::popupMenu2(const QPoint &pos)
{
    QMenu menu(this);
    const QIcon copyIcon(QStringLiteral(":/images/copy.png"));
    if (view2->currentIndex().row() != -1) {
        QAction *copy = menu.addAction(copyIcon, tr("Copy"));
        copy->setStatusTip(tr("Copy the current selection's contents to the clipboard"));
        connect(copy, &QAction::triggered, this, &MdiChild::copy2);
    }
    QAction *copyEverything = menu.addAction(copyIcon, tr("CopyAll"));
    copyEverything->setStatusTip(tr("Copy all contents to the clipboard"));
    connect(copyEverything, &QAction::triggered, this, &MdiChild::copyAll2);
    menu.exec(view2->mapToGlobal(pos));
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
    view2->setCurrentIndex(model2->index(index.row(), 0));
    view2->viewport()->update();
}

void MdiChild::view2Clicked(const QModelIndex &index)
{
    view1->setCurrentIndex(model1->index(index.row(), 0));
    view1->viewport()->update();
}

// A second after a load the translation view measures its items again: its
// widths come from the source view's measurements, which exist only by then.
void MdiChild::MyTimerSlot()
{
    timer->stop();
    model2->setStringList(list2);
    view2->viewport()->update();
}

void MdiChild::closeEvent(QCloseEvent *event)
{
    if (maybeSave()) {
        emit closeChild();
        event->accept();
    } else {
        event->ignore();
    }
}

void MdiChild::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy1();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
