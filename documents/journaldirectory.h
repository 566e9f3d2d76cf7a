#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class DocumentJournal;
class QLockFile;

// The folder of the recovery journals ("journal" beside the auto-save
// folder "file" in the program's directory) and this program instance's
// place in it.
//
// Every instance holds a lock file of its own for as long as it runs and
// names its journals after it, so instances running at the same time never
// take each other's journals: a journal counts as left behind only when the
// lock of the instance that wrote it can be taken, that is when that
// instance is gone. Left-behind journals are taken over (their locks held)
// until they are restored or moved aside into "recovered"; they are never
// deleted unless they hold nothing.
//
// A thread of this object puts every written journal on disk at most a
// second after the write.
class JournalDirectory : public QObject
{
    Q_OBJECT

public:
    // Journals that another instance left behind, taken over by this one.
    struct LeftBehind
    {
        QStringList files;
        std::shared_ptr<QLockFile> lock;   // the dead instance's lock, now ours
    };

    explicit JournalDirectory(const QString &folder, QObject *parent = nullptr);
    ~JournalDirectory() override;

    QString folder() const { return m_folder; }
    QString recoveredFolder() const;
    // False (with errorText()) when the folder or the lock cannot be made;
    // journals are then not written.
    bool isUsable() const { return m_usable; }
    QString errorText() const { return m_error; }

    // A new journal for a document window (its file appears with its first
    // record); null when the folder is not usable.
    std::shared_ptr<DocumentJournal> create();

    // The journals of instances that are gone, grouped by instance.
    QList<LeftBehind> takeLeftBehind();
    // Moves a journal into the "recovered" folder; false when it could not.
    bool moveAside(const QString &file);

private:
    void syncLoop();

    QString m_folder;
    QString m_instance;
    std::unique_ptr<QLockFile> m_lock;
    bool m_usable = false;
    QString m_error;
    int m_next = 0;

    std::mutex m_mutex;                                   // guards the two below
    std::vector<std::weak_ptr<DocumentJournal>> m_journals;
    bool m_stopping = false;
    std::condition_variable m_wake;
    std::thread m_syncer;
};
