#pragma once
// The byte format of a layer's markup, as a label page stores it. Little-endian:
//   "QVMK", u16 version (1), u16 0, u32 item count, then per item:
//   u8 kind, u32 id, u32 ARGB colour, f32 width, and
//     stroke:  u32 point count, that many (f32 x, f32 y);
//     comment: f32 x, f32 y, then author, initials and text, each a u32 byte count and UTF-8 bytes.
// Nothing may follow the last item. Reading treats the bytes as untrusted: every count is checked
// against what is left, coordinates must be finite and bounded.

#include "inkmark/MarkupItem.h"

#include <QByteArray>

#include <vector>

namespace Inkmark::MarkupFile {

inline constexpr uint16_t kVersion = 1;

// Empty bytes for no markup.
QByteArray Write(const std::vector<MarkupItem>& items);
// False (items emptied) for damaged or unknown data; empty bytes give no items and true.
bool Read(const QByteArray& bytes, std::vector<MarkupItem>& items);

} // namespace Inkmark::MarkupFile
