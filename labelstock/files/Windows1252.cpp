/*
 * Converts between Windows-1252 bytes and QString one character at a time. Bytes outside 0x80 to
 * 0x9F equal their code points, so only that range uses the table, by index when decoding and by
 * search when encoding.
 */
#include "labelstock/files/Windows1252.h"

#include <array>

namespace labelstock {
namespace {

// 0x80-0x9F; the undefined bytes keep their C1 code points.
constexpr std::array<char16_t, 32> kWindows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t CharOfWindows1252Byte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t(byte);
}

} // namespace

// Takes exactly `length` bytes; a zero byte becomes a character and does not end the text.
QString DecodeWindows1252(const char* bytes, qsizetype length) {
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text.append(QChar(CharOfWindows1252Byte(static_cast<unsigned char>(bytes[i]))));
    return text;
}

std::optional<QByteArray> EncodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        int found = -1;
        // Units 0x80 to 0x9F must go through the table: U+0080 has no byte, since byte 0x80 is the
        // euro sign, while U+0081 is found there.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            found = unit;
        } else {
            for (int b = 0x80; b <= 0x9F; ++b)
                if (kWindows1252High[b - 0x80] == unit) found = b;
        }
        if (found < 0) return std::nullopt;
        bytes.append(char(found));
    }
    return bytes;
}

} // namespace labelstock
