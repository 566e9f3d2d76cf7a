/*
 * Maps recording numbers to shared journals under one mutex, and numbers every text from one
 * process-wide atomic counter, so numbers rise across all recordings and start at 1.
 */
#include "speech/recognitionjournal.h"

#include "documents/documentjournal.h"

#include <atomic>
#include <map>
#include <mutex>

namespace RecognitionJournal {

namespace {

std::mutex journalsMutex;
std::map<int, std::shared_ptr<DocumentJournal>> journals;   // guarded by journalsMutex
std::atomic<int> lastSequence{0};

} // namespace

void setJournal(int recording, std::shared_ptr<DocumentJournal> journal)
{
    std::lock_guard<std::mutex> lock(journalsMutex);
    if (journal)
        journals[recording] = std::move(journal);
    else
        journals.erase(recording);
}

void forget(int recording)
{
    // Declared before the lock, so the last reference to a removed journal is dropped only after
    // the mutex is released.
    std::shared_ptr<DocumentJournal> released;
    std::lock_guard<std::mutex> lock(journalsMutex);
    const auto it = journals.find(recording);
    if (it == journals.end())
        return;
    released = std::move(it->second);
    journals.erase(it);
}

int record(int recording, bool final, const QString &text)
{
    const int sequence = ++lastSequence;
    std::shared_ptr<DocumentJournal> journal;
    {
        // The pointer is copied under the lock and used outside it, so a journal removed meanwhile
        // lives until this write ends. A number is taken even when no journal is set.
        std::lock_guard<std::mutex> lock(journalsMutex);
        const auto it = journals.find(recording);
        if (it != journals.end())
            journal = it->second;
    }
    if (journal)
        journal->recognized(recording, sequence, final, text);
    return sequence;
}

} // namespace RecognitionJournal
