#pragma once
// The directory of a layout library file: the chain of 60-byte records from offset 57, walked with every
// damage stopping the walk instead of reading past the end or going round a loop.

#include <QByteArray>
#include <QString>

#include <vector>

namespace labelstock {

struct LayoutRecord {
    qsizetype offset = 0;
    QString name;
    bool deleted = false;
    quint32 blockOffset = 0;
    quint32 nextOffset = 0;
};

// The readable records in chain order: the walk stops after a record whose next offset is 0, points outside
// the file or back to a record already walked.
std::vector<LayoutRecord> WalkLayoutDirectory(const QByteArray& bytes);

// Little-endian fields of the file.
quint32 ReadU32(const QByteArray& bytes, qsizetype at);
qint32 ReadI32(const QByteArray& bytes, qsizetype at);
quint16 ReadU16(const QByteArray& bytes, qsizetype at);
void WriteU32(QByteArray& bytes, qsizetype at, quint32 value);
void AppendU32(QByteArray& bytes, quint32 value);
void AppendU16(QByteArray& bytes, quint16 value);
// A zero-terminated text of at most `width - 1` characters in a fixed field of `width` bytes.
QString ReadFixedText(const QByteArray& bytes, qsizetype at, int width);

} // namespace labelstock
