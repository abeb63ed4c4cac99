/*
 * Turns the painter's device resolution into twip scales, and reads its combined transform back to
 * size or align shapes in device pixels. Those answers hold for the transform at the moment of the
 * call, so the mapping has to be applied first.
 */
#include "qvd32/draw/DrawMapping.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

int DpiX(const QPainter& p) {
    return p.device() ? std::max(p.device()->logicalDpiX(), 1) : 96;
}

int DpiY(const QPainter& p) {
    return p.device() ? std::max(p.device()->logicalDpiY(), 1) : 96;
}

} // namespace

double DrawMapping::PixelsPerTwipX(const QPainter& p, float zoom) {
    // 1440 twips make an inch: at zoom 1 and 96 dpi a twip is 96 / 1440, about 0.067 pixels.
    return double(zoom) * DpiX(p) / 1440.0;
}

double DrawMapping::PixelsPerTwipY(const QPainter& p, float zoom) {
    return double(zoom) * DpiY(p) / 1440.0;
}

void DrawMapping::Apply(QPainter& p, float zoom) {
    p.scale(PixelsPerTwipX(p, zoom), -PixelsPerTwipY(p, zoom));
}

double DrawMapping::DevicePixel(const QPainter& p) {
    const QTransform t = p.combinedTransform();
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const double s = std::min(sx, sy);
    // A near-zero scale would give a huge size, so one unit is returned instead.
    return s > 1e-12 ? 1.0 / s : 1.0;
}

QRectF DrawMapping::Snap(const QPainter& p, const QRectF& r) {
    const QTransform t = p.combinedTransform();
    // A transform without an inverse offers no way back from pixels, so r is returned as it came.
    if (std::abs(t.m12()) > 1e-12 || std::abs(t.m21()) > 1e-12 || !t.isInvertible()) return r;
    const QRectF d = t.mapRect(r);
    const QRectF snapped(QPointF(std::round(d.left()), std::round(d.top())),
                         QPointF(std::round(d.right()), std::round(d.bottom())));
    return t.inverted().mapRect(snapped);
}

QColor DrawMapping::ToQColor(Colour c) {
    if (IsTransparent(c)) return QColor(Qt::transparent);
    // Red is the low byte: 0x000000FF gives pure red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
