/*
 * Manages the journal folder for this program instance. The constructor names the instance from
 * part of a random UUID and the process id, holds its lock file and starts the syncer thread.
 * create() hands out journals named "<instance>-<n>.vjournal" and keeps them weakly for
 * syncLoop(), which calls sync() on each live one about once a second. takeLeftBehind() gathers
 * other instances' journals and takes their locks; moveAside() renames a journal into the
 * recovered folder without overwriting.
 */
#include "documents/journaldirectory.h"

#include "documents/documentjournal.h"
#include "documents/journalreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QUuid>

#include <chrono>

namespace {

const char JournalSuffix[] = ".vjournal";
const char LockSuffix[] = ".lock";
constexpr auto SyncInterval = std::chrono::seconds(1);

// "<instance>-<n>.vjournal" -> "<instance>"
QString instanceOf(const QString &journalName)
{
    // sizeof counts the closing zero, so size - 10 + 1 strips the 9 characters of ".vjournal":
    // "a1b2c3d4-4711-3.vjournal" gives "a1b2c3d4-4711-3", whose text before the last dash,
    // "a1b2c3d4-4711", is the instance. A stem with no dash, or one only at its start, gives an
    // empty string.
    const QString stem = journalName.left(journalName.size() - int(sizeof JournalSuffix) + 1);
    const int dash = stem.lastIndexOf(QLatin1Char('-'));
    return dash > 0 ? stem.left(dash) : QString();
}

} // namespace

JournalDirectory::JournalDirectory(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_instance(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + QLatin1Char('-')
                 + QString::number(QCoreApplication::applicationPid()))
{
    if (!QDir().mkpath(m_folder)) {
        m_error = tr("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(m_folder));
    } else {
        m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(m_instance + QLatin1String(LockSuffix)));
        // Never stale by age: a day of dictation holds it all day.
        m_lock->setStaleLockTime(0);
        if (m_lock->tryLock(0))
            m_usable = true;
        else
            m_error = tr("The lock file in %1 cannot be made.").arg(QDir::toNativeSeparators(m_folder));
    }
    // The syncer starts even when the folder is not usable; create() then returns null, so it
    // finds no journals.
    m_syncer = std::thread([this] { syncLoop(); });
}

JournalDirectory::~JournalDirectory()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the syncer cannot miss it between its check and its wait.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_syncer.join();
}

QString JournalDirectory::recoveredFolder() const
{
    return QDir(m_folder).filePath(QStringLiteral("recovered"));
}

std::shared_ptr<DocumentJournal> JournalDirectory::create()
{
    if (!m_usable)
        return nullptr;
    const QString name = QStringLiteral("%1-%2%3").arg(m_instance).arg(++m_next).arg(QLatin1String(JournalSuffix));
    // Deleted on the thread it lives on, whichever thread lets go of it last.
    std::shared_ptr<DocumentJournal> journal(new DocumentJournal(QDir(m_folder).filePath(name)),
                                             [](DocumentJournal *j) { j->deleteLater(); });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journals.push_back(journal);
    return journal;
}

QList<JournalDirectory::LeftBehind> JournalDirectory::takeLeftBehind()
{
    QMap<QString, QStringList> byInstance;
    const QDir dir(m_folder);
    const QStringList files = dir.entryList({QStringLiteral("*") + QLatin1String(JournalSuffix)}, QDir::Files,
                                            QDir::Name);
    for (const QString &file : files) {
        const QString instance = instanceOf(file);
        // This instance's own journals and names without an instance are left out.
        if (!instance.isEmpty() && instance != m_instance)
            byInstance[instance].append(dir.filePath(file));
    }
    QList<LeftBehind> result;
    for (auto it = byInstance.cbegin(); it != byInstance.cend(); ++it) {
        auto lock = std::make_shared<QLockFile>(dir.filePath(it.key() + QLatin1String(LockSuffix)));
        lock->setStaleLockTime(0);
        // Taken only when its instance is gone (a dead process's lock is stale).
        if (!lock->tryLock(0))
            continue;
        // The lock stays held for as long as a copy of the returned entry keeps it.
        result.append({it.value(), lock});
    }
    return result;
}

bool JournalDirectory::moveAside(const QString &file)
{
    const QDir recovered(recoveredFolder());
    if (!QDir().mkpath(recovered.path()))
        return false;
    const QFileInfo info(file);
    QString target = recovered.filePath(info.fileName());
    // A name already taken gets a number: "x.vjournal", then "x.2.vjournal", "x.3.vjournal", until
    // one is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = recovered.filePath(QStringLiteral("%1.%2%3").arg(info.completeBaseName()).arg(n).arg(
            QLatin1String(JournalSuffix)));
    return QFile::rename(file, target);
}

void JournalDirectory::syncLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // Wakes after the interval or when notified; either way a round of syncs follows, so
        // stopping still syncs once more before the loop ends. Journals whose last owner is gone
        // are dropped from the list.
        m_wake.wait_for(lock, SyncInterval);
        std::vector<std::shared_ptr<DocumentJournal>> alive;
        for (auto it = m_journals.begin(); it != m_journals.end();) {
            if (auto journal = it->lock()) {
                alive.push_back(journal);
                ++it;
            } else {
                it = m_journals.erase(it);
            }
        }
        // The syncs run without the lock, so create() is not held up by the disk.
        lock.unlock();
        for (const auto &journal : alive)
            journal->sync();
        // Let go outside the lock; the deleter only posts a deletion.
        alive.clear();
        lock.lock();
    }
}
