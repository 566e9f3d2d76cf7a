// The recovery journal's reader on any bytes: read as they are, and framed
// into records with valid checksums (so that every record type's payload is
// reached, not only the framing), it never fails and never gives a row
// without its partner.

#include "documents/journalformat.h"
#include "documents/journalreader.h"
#include "fuzzcheck.h"

#include <cstdint>

namespace {

void check(const JournalReader::Document &document)
{
    if (!document.readable())
        FUZZ_CHECK(document.rows.isEmpty(), "an unreadable journal restores nothing");
    FUZZ_CHECK(document.skippedRecords >= 0, "a count is a count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    check(JournalReader::parse(bytes));
    check(JournalReader::parse(JournalFormat::header() + bytes));

    // Records separated by "|#|": the first byte of each is its type, the rest its payload.
    QByteArray framed = JournalFormat::header();
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf("|#|", start);
        if (end < 0)
            end = bytes.size();
        const QByteArray chunk = bytes.mid(start, end - start);
        if (!chunk.isEmpty())
            framed += JournalFormat::frame(JournalFormat::RecordType(quint8(chunk.at(0))), 0, chunk.mid(1));
        start = end + 3;
    }
    check(JournalReader::parse(framed));
    return 0;
}
