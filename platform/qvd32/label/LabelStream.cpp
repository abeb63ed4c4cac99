/*
 * Reads and writes the small building blocks of the label stream. Lengths go through ReadCount,
 * which rejects implausible values before a caller allocates for them, and ReadBlob builds on it
 * for byte blocks. Each reader mirrors its writer's field order and widths, so the two must change
 * together.
 */
#include "qvd32/label/LabelStream.h"

#include <algorithm>

namespace LabelStream {

namespace {
// A sequential device has no known end, so -1 tells ReadCount to skip the size check.
qint64 Remaining(const fw::Archive& ar) {
    QIODevice& io = ar.GetDevice();
    if (io.isSequential()) return -1;
    return std::max<qint64>(0, io.size() - io.pos());
}
} // namespace

quint32 ReadCount(fw::Archive& ar, quint32 minBytes, quint32 max) {
    quint32 count = 0;
    ar >> count;
    if (count > max) throw fw::ArchiveException(fw::ArchiveException::badIndex, ar.GetFileName());
    const qint64 remaining = Remaining(ar);
    // The product is formed in 64 bits so it cannot wrap. With minBytes 2, a count of 1000 needs
    // 2000 bytes left.
    if (minBytes > 0 && remaining >= 0 && quint64(count) * minBytes > quint64(remaining))
        throw fw::ArchiveException(fw::ArchiveException::endOfFile, ar.GetFileName());
    return count;
}

void WriteCount(fw::Archive& ar, size_t count) {
    ar << quint32(count);
}

QByteArray ReadBlob(fw::Archive& ar) {
    const quint32 size = ReadCount(ar, 1, kMaxBlobBytes);
    QByteArray bytes;
    // Grow in steps so that a device that cannot tell its size never makes us allocate a bogus length.
    constexpr quint32 kStep = 1u << 16;
    while (quint32(bytes.size()) < size) {
        // The last step is only the rest: 150000 bytes arrive as 65536, 65536 and 18928.
        const quint32 step = std::min<quint32>(kStep, size - quint32(bytes.size()));
        const qsizetype old = bytes.size();
        bytes.resize(old + step);
        ar.ReadExact(bytes.data() + old, step);
    }
    return bytes;
}

void WriteBlob(fw::Archive& ar, const QByteArray& bytes) {
    WriteCount(ar, size_t(bytes.size()));
    ar.Write(bytes.constData(), bytes.size());
}

bool ReadBool(fw::Archive& ar) {
    quint8 v = 0;
    ar >> v;
    return v != 0;
}

void WriteBool(fw::Archive& ar, bool value) {
    ar << quint8(value ? 1 : 0);
}

void Write(fw::Archive& ar, QPoint p) {
    ar << qint32(p.x()) << qint32(p.y());
}

void Write(fw::Archive& ar, QSize s) {
    ar << qint32(s.width()) << qint32(s.height());
}

QPoint ReadPoint(fw::Archive& ar) {
    qint32 x = 0, y = 0;
    ar >> x >> y;
    return {x, y};
}

QSize ReadSize(fw::Archive& ar) {
    qint32 cx = 0, cy = 0;
    ar >> cx >> cy;
    return {cx, cy};
}

} // namespace LabelStream
