#pragma once

#include <QString>

#include <memory>

class DocumentJournal;

// Puts recognised text into the recovery journal of the window it is meant
// for while the recogniser's callback still runs, before the text travels
// to the GUI thread: text the recogniser has delivered is on record even
// when the program ends before the window takes it. Each text gets a
// sequence number that its event carries, so the window's journal can say
// which texts it has applied (ResultHandler).
namespace RecognitionJournal {

// Recording `recording` writes into the window with `journal` (GUI thread).
void setJournal(int recording, std::shared_ptr<DocumentJournal> journal);
void forget(int recording);
// Any thread: records the text (when the recording has a journal) and
// returns its sequence number.
int record(int recording, bool final, const QString &text);

} // namespace RecognitionJournal
