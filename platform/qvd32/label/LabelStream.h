#pragma once
// Small readers and writers for the engine's label stream: 32-bit counts and byte blocks that are
// checked against the limits of untrusted input and against the bytes left before anything is
// allocated, and the point/size pairs the stream stores as two 32-bit integers.

#include "framework/core/archive.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>

namespace LabelStream {

// The engine's stream schema: every engine class writes it; a later change bumps it.
inline constexpr quint16 kSchema = 300;
inline constexpr quint32 kMaxItems = 1000000;        // objects, sources, layers, pages, ...
inline constexpr quint32 kMaxBlobBytes = 256u << 20; // printer settings, markup, pictures

// Throws endOfFile when count items of minBytes each cannot fit in the input that is left, badIndex when
// the count passes max.
quint32 ReadCount(fw::Archive& ar, quint32 minBytes, quint32 max = kMaxItems);
void WriteCount(fw::Archive& ar, size_t count);

QByteArray ReadBlob(fw::Archive& ar);
void WriteBlob(fw::Archive& ar, const QByteArray& bytes);

bool ReadBool(fw::Archive& ar);
void WriteBool(fw::Archive& ar, bool value);

void Write(fw::Archive& ar, QPoint p);
void Write(fw::Archive& ar, QSize s);
QPoint ReadPoint(fw::Archive& ar);
QSize ReadSize(fw::Archive& ar);

} // namespace LabelStream
