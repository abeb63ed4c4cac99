/*
 * Reads and writes little-endian numbers and fixed-width text at byte offsets, and follows the
 * chain of directory records in a layout library. The helpers check no bounds, so callers must
 * ensure the bytes exist; WalkLayoutDirectory does so for each record before reading it.
 */
#include "labelstock/files/LayoutDirectory.h"

#include "labelstock/files/TLayoutFile.h"
#include "labelstock/files/Windows1252.h"

#include <set>

namespace labelstock {

// Going through unsigned char keeps bytes above 0x7F from being sign-extended. The bytes 10 02 00
// 00 read as 0x210, or 528.
quint32 ReadU32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

qint32 ReadI32(const QByteArray& bytes, qsizetype at) {
    return static_cast<qint32>(ReadU32(bytes, at));
}

quint16 ReadU16(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

// Overwrites four existing bytes, whereas AppendU32 grows the array.
void WriteU32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

void AppendU32(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

void AppendU16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

QString ReadFixedText(const QByteArray& bytes, qsizetype at, int width) {
    const char* start = bytes.constData() + at;
    qsizetype length = 0;
    // The field's last byte is never taken as text, so an unterminated field yields width - 1
    // characters.
    while (length < width - 1 && start[length] != '\0')
        ++length;
    return DecodeWindows1252(start, length);
}

std::vector<LayoutRecord> WalkLayoutDirectory(const QByteArray& bytes) {
    std::vector<LayoutRecord> records;
    std::set<qsizetype> walked;
    qsizetype offset = TLayoutFile::kHeaderSize;
    // A link that leaves the file, points into the header or returns to a visited record ends the
    // walk, keeping the records found so far.
    while (offset >= TLayoutFile::kHeaderSize && offset <= bytes.size() - TLayoutFile::kRecordSize &&
           walked.insert(offset).second) {
        LayoutRecord record;
        record.offset = offset;
        record.name = ReadFixedText(bytes, offset, TLayoutFile::kMaxNameLength + 1);
        // Deleted records are returned too, flagged for the caller, and blockOffset is passed on
        // unchecked.
        record.deleted = bytes[offset + 48] != 0;
        record.blockOffset = ReadU32(bytes, offset + 51);
        record.nextOffset = ReadU32(bytes, offset + 55);
        records.push_back(record);
        if (record.nextOffset == 0) break;
        offset = qsizetype(record.nextOffset);
    }
    return records;
}

} // namespace labelstock
