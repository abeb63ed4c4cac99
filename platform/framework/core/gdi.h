#pragma once
// Value types for lengths and colours with the semantics the label model relies on. Unlike QRect,
// right and bottom are exclusive and a rectangle is never normalised behind the caller's back:
// label rectangles in y-up twips usually have top > bottom.

#include <QColor>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace fw {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool PtIn(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Normalize()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    void Inflate(int dx, int dy)
    {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 0x00BBGGRR, as stored in files.
using ColorRef = uint32_t;

constexpr ColorRef RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t GetRValue(ColorRef c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GetGValue(ColorRef c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(ColorRef c) { return uint8_t((c >> 16) & 0xFF); }

inline QColor ToQColor(ColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline ColorRef FromQColor(const QColor& c) { return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

struct LogFont {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    QString lfFaceName; // at most 31 characters
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

} // namespace fw
