#pragma once
// Windows-1252 ("ANSI") text of legacy files: 8-bit archive strings, layout library names. Our own table,
// since Qt without ICU has no such codec.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace fw {

// Every byte maps to one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become U+0081 etc., as Windows converts them, so they survive a round trip.
QString DecodeAnsi(QByteArrayView bytes);

// Characters without a Windows-1252 byte become '?' (one per code point) and set *lossy when given.
QByteArray EncodeAnsi(QStringView text, bool* lossy = nullptr);

} // namespace fw
