#pragma once
// Field-level helpers for the engine objects' stream: every field goes through one Xfer call that
// writes when storing and reads when loading, so a class's store and load order cannot drift apart.
// Readers clamp enumerations and bound lengths: the stream is outside input.

#include "framework/core/archive.h"
#include "qvd32/QvdTypes.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

namespace objstream {

// The stream schema of every engine object class.
inline constexpr uint32_t kSchema = 300;
// Largest embedded blob (pictures) the reader accepts.
inline constexpr quint64 kMaxBlobBytes = quint64(256) << 20;

template <fw::ArchiveNumber T> void Xfer(fw::Archive& ar, T& v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

inline void Xfer(fw::Archive& ar, QString& v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// A flag stored as one byte; any non-zero byte reads as true.
inline void XferFlag(fw::Archive& ar, bool& v) {
    quint8 b = v ? 1 : 0;
    Xfer(ar, b);
    v = b != 0;
}

inline void Xfer(fw::Archive& ar, char16_t& v) {
    quint16 u = quint16(v);
    Xfer(ar, u);
    v = char16_t(u);
}

inline void Xfer(fw::Archive& ar, QPoint& p) {
    qint32 x = p.x(), y = p.y();
    Xfer(ar, x);
    Xfer(ar, y);
    p = QPoint(x, y);
}

inline void Xfer(fw::Archive& ar, QSize& s) {
    qint32 cx = s.width(), cy = s.height();
    Xfer(ar, cx);
    Xfer(ar, cy);
    s = QSize(cx, cy);
}

// Reads an enumerated field and replaces an out-of-range value by `fallback`.
template <class T> void XferEnum(fw::Archive& ar, T& v, T lo, T hi, T fallback) {
    Xfer(ar, v);
    if (ar.IsLoading() && (v < lo || v > hi)) v = fallback;
}

// A clamped numeric field (out-of-range values are pulled to the nearest bound; NaN to lo).
template <class T> void XferClamped(fw::Archive& ar, T& v, T lo, T hi) {
    Xfer(ar, v);
    if (ar.IsLoading()) {
        if (!(v >= lo)) v = lo;
        if (v > hi) v = hi;
    }
}

inline void XferBlob(fw::Archive& ar, QByteArray& bytes) {
    if (ar.IsStoring()) {
        ar << quint32(bytes.size());
        ar.Write(bytes.constData(), bytes.size());
        return;
    }
    quint32 n = 0;
    ar >> n;
    if (n > kMaxBlobBytes) throw fw::ArchiveException(fw::ArchiveException::generic, ar.GetFileName());
    QByteArray data;
    if (n) {
        // Grow in steps so a bogus length on a short stream fails at end of file, not in the allocator.
        constexpr qint64 kStep = 1 << 20;
        for (qint64 done = 0; done < qint64(n);) {
            const qint64 chunk = std::min<qint64>(kStep, qint64(n) - done);
            data.resize(done + chunk);
            ar.ReadExact(data.data() + done, chunk);
            done += chunk;
        }
    }
    bytes = std::move(data);
}

// A 32-bit count written as such and checked against `maxCount` when read.
inline quint32 XferCount(fw::Archive& ar, quint32 count, quint32 maxCount) {
    quint32 n = count;
    Xfer(ar, n);
    if (ar.IsLoading() && n > maxCount) throw fw::ArchiveException(fw::ArchiveException::generic, ar.GetFileName());
    return n;
}

// Refuses a stored schema other than the one this engine writes.
inline void CheckSchema(fw::Archive& ar) {
    if (!ar.IsLoading()) return;
    const uint32_t schema = ar.GetObjectSchema();
    if (schema != fw::Archive::kNoObjectSchema && schema != kSchema)
        throw fw::ArchiveException(fw::ArchiveException::badSchema, ar.GetFileName());
}

} // namespace objstream
