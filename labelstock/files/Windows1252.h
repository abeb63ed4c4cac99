#pragma once
// Windows-1252, the 8-bit character set of the layout library files' names and texts. Our own table, so that
// reading and writing do not depend on the locale or on the ICU converters Qt may lack.

#include <QByteArray>
#include <QString>

#include <optional>

namespace labelstock {

// Every byte maps to a character (the five bytes Windows-1252 leaves undefined map to the C1 controls).
QString DecodeWindows1252(const char* bytes, qsizetype length);
// Nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> EncodeWindows1252(const QString& text);

} // namespace labelstock
