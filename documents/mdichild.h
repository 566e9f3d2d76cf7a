#pragma once

#include <QSplitter>
#include <QStringList>

class QListView;
class QModelIndex;
class QScrollBar;
class QStringListModel;
class QTimer;

// The document window inside one MDI sub-window: one document as two parallel
// sentence lists, the source sentences and their translations (entry i of
// list2 belongs to entry i of list1), shown as two list views.
//
// The lists are the document's record; the models hold copies for the views.
// Every change of a list is followed by setStringList() on its model, and an
// edit made in place in a view is written back into its list at once.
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
    void showMode();
    QString userFriendlyCurrentFile() const;

    // Sets both models from the lists (after the lists changed).
    void refreshModels();
    // Takes both lists from the models.
    void takeListsFromModels();

    bool isUntitled = true;
    int encoding = 0;        // byte-order mark of the last load: 0 none, 1 UTF-16, 2 UTF-8
    QString curFile;
    QStringListModel *model1;
    QListView *view1;
    QStringListModel *model2;
    QListView *view2;
    QStringList list1;       // source sentences
    QStringList list2;       // translations, parallel to list1
    QScrollBar *vScrollBar1;
    QScrollBar *vScrollBar2;
    QScrollBar *hScrollBar1;
    QScrollBar *hScrollBar2;
    QTimer *timer;

signals:
    void closeChild();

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
    void queueTranslation(int row);
    void setCleanTitle();

    static int sequenceNumber;
};
