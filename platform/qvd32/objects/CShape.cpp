/*
 * Paints a shape from its outline path in layers: background behind a hatch, solid fill or hatch
 * lines, then the pen on top. An unrotated plain rectangle is snapped to device pixels and drawn
 * without antialiasing, while other outlines are drawn smoothed from the path itself. Hatches
 * bypass brushes and are drawn line by line in device coordinates. The rest resets, copies and
 * stores the settings this painting reads.
 */
#include "qvd32/objects/CShape.h"

#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/ObjectStream.h"

#include <QPainter>

FW_IMPLEMENT_DYNAMIC(CShape, CLabelObj)

bool CShape::Create() {
    m_rotation = DEFAULT_ROTATION;
    color = DEFAULT_COLOR;
    bkColor = DEFAULT_BKCOLOR;
    penColor = DEFAULT_PENCOLOR;
    penWidth = DEFAULT_PENWIDTH;
    fillPattern = DEFAULT_FILLPATTERN;
    return true;
}

bool CShape::Create(const CLabelObj* old) {
    // A null pointer also fails the cast, and nothing has been changed by then.
    const auto* shape = dynamic_cast<const CShape*>(old);
    if (!shape) return false;
    m_rotation = shape->m_rotation;
    color = shape->color;
    bkColor = shape->bkColor;
    penColor = shape->penColor;
    penWidth = shape->penWidth;
    fillPattern = shape->fillPattern;
    m_origin = shape->m_origin;
    m_offset = shape->m_offset;
    m_size = shape->m_size;
    return true;
}

QPointF CShape::GetPivot() const {
    const TwRect f = GetFrame();
    return QPointF((f.left + f.right) / 2.0, (f.top + f.bottom) / 2.0);
}

void CShape::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CLabelObj::Serialize(ar);
    Xfer(ar, color);
    Xfer(ar, bkColor);
    Xfer(ar, penColor);
    XferClamped(ar, penWidth, 0, 1 << 20);
    XferEnum<quint8>(ar, fillPattern, 0, 7, kHollow);
}

QPen CShape::MakePen(const QPainter& p) const {
    if (DrawMapping::IsTransparent(penColor)) return QPen(Qt::NoPen);
    QPen pen(ReplicationTint::Paint(penColor));
    if (penWidth <= 0) {
        pen.setCosmetic(true);
        pen.setWidth(1);
    } else {
        // A pen thinner than a device pixel is widened to one: with pixels 30 twips across, the
        // default 20 becomes 30.
        pen.setWidthF(std::max<double>(penWidth, DrawMapping::DevicePixel(p)));
    }
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush CShape::MakeBrush(const QPainter&) const {
    if (fillPattern == kSolid) return QBrush(ReplicationTint::Paint(color));
    return QBrush(Qt::NoBrush);
}

namespace {

// Hatch lines every 8 device pixels, aligned to the device, one pixel wide, inside `path`. Drawn as
// lines rather than a pattern brush so that every device (raster, PDF, printer) shows the same hatch.
void DrawHatch(QPainter& p, const QPainterPath& path, int pattern, const QColor& colour) {
    constexpr int kStep = 8;
    p.save();
    // The clip must be set while the object's transform still applies; Qt keeps it in place on the
    // device after resetTransform.
    p.setClipPath(path, Qt::IntersectClip);
    const QRect dev = p.combinedTransform().mapRect(path.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    // Limits the number of lines drawn; a larger area gets no hatch.
    if (dev.width() > 100000 || dev.height() > 100000) {
        p.restore();
        return;
    }
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour);
    pen.setWidth(0);
    p.setPen(pen);
    const bool hor = pattern == 0 || pattern == 4, ver = pattern == 1 || pattern == 4;
    const bool fdiag = pattern == 2 || pattern == 5, bdiag = pattern == 3 || pattern == 5;
    // Starts lie on multiples of 8 so the hatch keeps its phase wherever the shape is: a left of
    // 21 gives 21 - 5 - 8 = 8. The extra step is needed for negative values, whose remainder is
    // negative: -5 gives 0 - 8 = -8, not 0.
    const int x0 = dev.left() - dev.left() % kStep - kStep, y0 = dev.top() - dev.top() % kStep - kStep;
    if (hor)
        for (int y = y0; y <= dev.bottom(); y += kStep)
            p.drawLine(QPointF(dev.left(), y + 0.5), QPointF(dev.right() + 1, y + 0.5));
    if (ver)
        for (int x = x0; x <= dev.right(); x += kStep)
            p.drawLine(QPointF(x + 0.5, dev.top()), QPointF(x + 0.5, dev.bottom() + 1));
    // Diagonals shift one pixel sideways per pixel down, so the starting points run about a box
    // height past one side.
    const int span = dev.width() + dev.height();
    if (fdiag) // top-left to bottom-right
        for (int k = x0 - dev.height() - kStep; k <= dev.right() + kStep; k += kStep)
            p.drawLine(QPointF(k + 0.5, y0 + 0.5), QPointF(k + span + 0.5, y0 + span + 0.5));
    if (bdiag) // bottom-left to top-right
        for (int k = x0; k <= dev.right() + dev.height() + 2 * kStep; k += kStep)
            p.drawLine(QPointF(k + 0.5, y0 + 0.5), QPointF(k - span + 0.5, y0 + span + 0.5));
    p.restore();
}

} // namespace

void CShape::DrawObject(QPainter& p, const RefDevice&) {
    const QPainterPath path = GetFrameOutlinePath();
    // A rounded rectangle reports another kind and takes the path branch.
    const bool box = GetShapeKind() == kShapeRectangle && m_rotation == 0.0f;
    p.setRenderHint(QPainter::Antialiasing, !box);
    const QRectF snapped = box ? DrawMapping::Snap(p, path.boundingRect()) : QRectF();
    if (fillPattern < kHollow && fillPattern != kSolid && !DrawMapping::IsTransparent(bkColor)) {
        const QColor back = ReplicationTint::Paint(bkColor);
        box ? p.fillRect(snapped, back) : p.fillPath(path, back);
    }
    const QBrush brush = MakeBrush(p);
    if (brush.style() != Qt::NoBrush) box ? p.fillRect(snapped, brush) : p.fillPath(path, brush);
    if (fillPattern < kSolid && !DrawMapping::IsTransparent(color)) {
        QPainterPath area;
        // Clipping the hatch to the snapped box keeps it flush with the background filled above.
        if (box)
            area.addRect(snapped);
        else
            area = path;
        DrawHatch(p, area, fillPattern, ReplicationTint::Paint(color));
    }
    const QPen pen = MakePen(p);
    if (pen.style() == Qt::NoPen) return;
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (box)
        p.drawRect(snapped);
    else
        p.drawPath(path);
}
