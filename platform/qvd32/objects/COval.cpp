/*
 * Outlines and hit-tests an ellipse derived from the shape's current frame, so it holds no
 * geometry of its own.
 */
#include "qvd32/objects/COval.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(COval, CShape, objstream::kSchema)

std::unique_ptr<CLabelObj> COval::Clone() const {
    return std::unique_ptr<CLabelObj>(new COval(*this));
}

void COval::GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const {
    const TwRect f = GetFrame();
    AddEllipse(QRectF(f.left, f.bottom, f.Width(), f.Height()), pts, types);
}

bool COval::HitFrame(QPointF p, int tolerance) const {
    const TwRect f = GetFrame();
    // Both semi-axes grow by the tolerance: a 200 by 100 frame with tolerance 10 is tested against
    // 110 and 60.
    const double a = f.Width() / 2.0 + tolerance, b = f.Height() / 2.0 + tolerance;
    if (a <= 0 || b <= 0) return false;
    const double dx = (p.x() - (f.left + f.right) / 2.0) / a, dy = (p.y() - (f.top + f.bottom) / 2.0) / b;
    return dx * dx + dy * dy <= 1.0;
}
