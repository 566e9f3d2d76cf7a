#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

// Asks, once at start, whether the documents that a run which did not end
// properly left in its recovery journals are to be restored. Lists each
// document with its name, the number of its sentences, the time of its last
// change and what of it could not be read.
class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    struct Entry
    {
        QString name;          // file name, or the untitled window's name
        int sentences = 0;
        QDateTime lastChange;  // UTC; shown in local time
        QString note;          // what could not be read; empty when all was
    };

    RecoveryDialog(const QList<Entry> &entries, QWidget *parent = nullptr);
};
