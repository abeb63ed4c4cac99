/*
 * Converts between Windows-1252 bytes and UTF-16 units through one table shared by both
 * directions, so decoded bytes encode back to themselves.
 */
#include "framework/core/codepage.h"

#include <array>
#include <cstdint>

namespace fw {

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ByteToUnit(uint8_t b) {
    return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
}

// Returns -1 when the character has no byte.
int UnitToByte(char16_t u) {
    // U+0080 to U+009F are left to the table: U+0081 finds itself there and gives 0x81, while
    // U+0080, whose slot holds U+20AC, has no byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < int(kHighControls.size()); ++i) {
        if (kHighControls[i] == u) return 0x80 + i;
    }
    return -1;
}

} // namespace

QString DecodeAnsi(QByteArrayView bytes) {
    // One byte gives exactly one unit, so the text can be sized up front and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(ByteToUnit(uint8_t(bytes[i])));
    return text;
}

QByteArray EncodeAnsi(QStringView text, bool* lossy) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool lost = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const int b = UnitToByte(u);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        // The loss is only recorded and encoding goes on. An unpaired surrogate also gives one
        // '?'.
        lost = true;
        bytes.append('?');
        // A surrogate pair is one character.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    if (lossy) *lossy = lost;
    return bytes;
}

} // namespace fw
