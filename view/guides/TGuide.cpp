/*
 * Draws, hit-tests and stores a single guide line. Its position is in twips from the label origin,
 * across for a vertical guide and along y for a horizontal one, and -1 means there is nothing to
 * draw. Drawing and hit testing share DeviceCoordinate, so the line responds where it appears; hit
 * testing also takes off the scroll offset.
 */
#include "view/guides/TGuide.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "framework/core/archive.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>

FW_IMPLEMENT_SERIAL(TGuide, fw::Object, TGuide::kSchema | fw::VERSIONABLE_SCHEMA)

namespace {

// The translation of the painter: the device position of its logical origin.
QPoint ViewportOrigin(const QPainter& painter) {
    const QTransform& t = painter.worldTransform();
    return QPoint(RoundToInt(t.dx()), RoundToInt(t.dy()));
}

} // namespace

int TGuide::DeviceCoordinate(float zoom, QPoint labelOrigin) const {
    // Origin and position are added and zoomed in twips and only then turned into pixels, which
    // keeps the finer unit for as long as possible.
    if (vertical) return TwipsToPixelsX(RoundToInt(double(labelOrigin.x() + position) * zoom));
    return TwipsToPixelsY(RoundToInt(double(labelOrigin.y() + position) * zoom));
}

void TGuide::Draw(QPainter& painter, float zoom, const QRect& clip, QPoint labelOrigin) const {
    // Leaves before painter.save(), so save and restore stay paired.
    if (position == -1) return;
    const int c = DeviceCoordinate(zoom, labelOrigin);
    const QPoint v = ViewportOrigin(painter);
    painter.save();
    painter.setPen(QPen(fw::ToQColor(kGuideColour), 1, Qt::SolidLine));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Clip rectangles are inclusive-exclusive; the line reaches one pixel past each side.
    if (vertical)
        painter.drawLine(c, clip.top() - v.y() - 1, c, clip.top() + clip.height() - v.y() + 1);
    else
        painter.drawLine(clip.left() - v.x() - 1, c, clip.left() + clip.width() - v.x() + 1, c);
    painter.restore();
}

void TGuide::DrawAt(QPainter& painter, float zoom, const QRect& clip, int at, QPoint labelOrigin) {
    const QPainter::CompositionMode mode = painter.compositionMode();
    // Inverting needs a raster device; elsewhere the guide is drawn plainly.
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster)
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The position is only lent for this call and is -1 afterwards, so a later Draw shows nothing
    // until it is set again. In the inverting mode, a second call with the same arguments restores
    // the pixels under the line.
    position = at;
    Draw(painter, zoom, clip, labelOrigin);
    position = -1;
    painter.setCompositionMode(mode);
}

int TGuide::ClientCoordinate(QPoint scroll, float zoom, QPoint labelOrigin) const {
    // Must precede the conversion in DeviceCoordinate; HitTest and GetLineRect both come through
    // here, while Draw does not.
    SetScreenMappingDC();
    return DeviceCoordinate(zoom, labelOrigin) - (vertical ? scroll.x() : scroll.y());
}

void TGuide::GetLineRect(QRect& rect, QPoint scroll, float zoom, QPoint labelOrigin) const {
    const int c = ClientCoordinate(scroll, zoom, labelOrigin);
    // Only the two sides across the line are set. The caller's rectangle keeps its other two, so
    // they must be filled in beforehand.
    if (vertical) {
        rect.setLeft(c - kHitDistance);
        rect.setRight(c + kHitDistance);
    } else {
        rect.setTop(c - kHitDistance);
        rect.setBottom(c + kHitDistance);
    }
}

bool TGuide::HitTest(QPoint point, QPoint scroll, float zoom, QPoint labelOrigin) const {
    const int c = ClientCoordinate(scroll, zoom, labelOrigin);
    const int at = vertical ? point.x() : point.y();
    // Both ends count, so the line responds over 2 * kHitDistance + 1 pixels. Only the coordinate
    // across the line is tested, not how far along it the point lies.
    return at >= c - kHitDistance && at <= c + kHitDistance;
}

void TGuide::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << quint32(vertical ? 1 : 0) << qint32(position);
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    quint32 flag = 0;
    qint32 at = 0;
    ar >> flag >> at;
    vertical = flag != 0;
    // Positions from older schemas are brought one inch, 1440 twips, towards zero: 2880 becomes
    // 1440 and -2880 becomes -1440. Storing writes the position as it is, so the shift applies
    // only on reading.
    if (schema < uint32_t(kSchema)) {
        // Saturating: a damaged file must not overflow the position.
        const qint64 moved = at > 0 ? qint64(at) - 1440 : qint64(at) + 1440;
        at = qint32(std::clamp<qint64>(moved, INT32_MIN, INT32_MAX));
    }
    position = at;
}
