#pragma once
// The mapping from twips (y up) to a painter's device pixels and the small conversions every kind of
// object shares: colours, device-pixel sizes and pixel snapping.

#include "qvd32/QvdTypes.h"

#include <QColor>
#include <QRectF>

class QPainter;

class DrawMapping {
public:
    // Scales the painter's current transform so that one unit is one twip at `zoom`, y growing upward:
    // scale(zoom·dpiX/1440, −zoom·dpiY/1440) with the device's logical resolution.
    static void Apply(QPainter& p, float zoom);
    // Device pixels per twip at `zoom` for the painter's device.
    static double PixelsPerTwipX(const QPainter& p, float zoom);
    static double PixelsPerTwipY(const QPainter& p, float zoom);
    // The size of one device pixel in the painter's current units (the larger of x and y).
    static double DevicePixel(const QPainter& p);
    // `r` (current units) with its edges moved onto device pixel boundaries; unchanged when the current
    // transform rotates or shears.
    static QRectF Snap(const QPainter& p, const QRectF& r);
    // 0x00BBGGRR to a colour (the transparent marker gives a transparent colour).
    static QColor ToQColor(Colour c);
    static bool IsTransparent(Colour c) { return (c & 0xFF000000u) != 0; }
};
