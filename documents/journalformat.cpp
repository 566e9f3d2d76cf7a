/*
 * Builds the bytes of the journal format: a table-driven CRC-32 over a record body, the body
 * itself (type byte, 64-bit time, payload), the framed record (marker, body length, checksum,
 * body) and the file header of magic bytes and version.
 */
#include "documents/journalformat.h"

#include <QDataStream>
#include <QIODevice>

#include <array>

namespace JournalFormat {

namespace {

// The CRC-32 of zip and PNG (polynomial 0xEDB88320, reflected).
std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (0xEDB88320u ^ (value >> 1)) : (value >> 1);
        table[i] = value;
    }
    return table;
}

} // namespace

quint32 crc32(const char *data, int size)
{
    static const std::array<quint32, 256> table = crcTable();
    // Starts at all ones and inverts at the end, as the standard CRC-32 does, folding in each byte
    // with one table lookup.
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray body(RecordType type, qint64 timeMs, const QByteArray &payload)
{
    QByteArray bytes;
    // Nine bytes: one for the type and eight for the time.
    bytes.reserve(9 + payload.size());
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << quint8(type) << timeMs;
    }
    bytes += payload;
    return bytes;
}

QByteArray frame(RecordType type, qint64 timeMs, const QByteArray &payload)
{
    const QByteArray body = JournalFormat::body(type, timeMs, payload);
    QByteArray record;
    record.reserve(FrameSize + body.size());
    QDataStream stream(&record, QIODevice::WriteOnly);
    // Both the length and the checksum cover only the body, not the 12 frame bytes.
    stream << RecordMarker << quint32(body.size()) << crc32(body.constData(), body.size());
    record += body;
    return record;
}

QByteArray header()
{
    QByteArray bytes(Magic, MagicSize);
    QDataStream stream(&bytes, QIODevice::Append);
    stream << Version;
    return bytes;
}

} // namespace JournalFormat
