/*
 * Models a line as an effective origin plus a signed size, so the signs of width and height carry
 * its direction. SetLineEnds is where boxes and point lists arrive, and it refreshes a remembered
 * unit direction from which SetLength rebuilds the size. Outline, hit test and drawing all start
 * from GetLineEnds.
 */
#include "qvd32/objects/CLine.h"

#include "qvd32/draw/DrawMapping.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <QPainter>

#include <cmath>

FW_IMPLEMENT_SERIAL(CLine, CShape, objstream::kSchema)

CLine::CLine() {
    RememberDirection();
}

std::unique_ptr<CLabelObj> CLine::Clone() const {
    return std::unique_ptr<CLabelObj>(new CLine(*this));
}

bool CLine::Create() {
    CShape::Create();
    style = DEFAULT_STYLE;
    dashLength = DEFAULT_DASHLENGTH;
    spaceLength = DEFAULT_SPACELENGTH;
    return true;
}

void CLine::RememberDirection() {
    const double len = std::hypot(double(m_size.width()), double(m_size.height()));
    // A zero length has no direction, so the previous one stays and a later SetLength can still
    // use it.
    if (len > 0) m_direction = QPointF(m_size.width() / len, m_size.height() / len);
}

void CLine::GetLineEnds(QPoint& p1, QPoint& p2, bool fromDefaults) const {
    if (fromDefaults) {
        p1 = QPoint();
        p2 = QPoint(DEFAULT_SIZE.width(), DEFAULT_SIZE.height());
        return;
    }
    p1 = EffectiveOrigin();
    p2 = p1 + QPoint(m_size.width(), m_size.height());
}

void CLine::SetLineEnds(int x1, int y1, int x2, int y2, bool toDefaults) {
    if (toDefaults) {
        DEFAULT_SIZE = QSize(x2 - x1, y2 - y1);
        return;
    }
    SetEffectiveOrigin(QPoint(x1, y1));
    m_size = QSize(x2 - x1, y2 - y1);
    RememberDirection();
}

int CLine::GetLength(bool fromDefaults) const {
    const QSize s = fromDefaults ? DEFAULT_SIZE : m_size;
    return CGeom::RoundToInt(std::hypot(double(s.width()), double(s.height())));
}

void CLine::SetLength(int tw, bool toDefaults) {
    tw = std::max(tw, 0);
    // With direction (0.6, -0.8), length 1000 gives size (600, -800). The direction is not
    // recomputed from the rounded size: at length 1 that size is (1, -1), which would turn the
    // line to 45 degrees.
    const QSize s(CGeom::RoundToInt(m_direction.x() * tw), CGeom::RoundToInt(m_direction.y() * tw));
    if (toDefaults) {
        DEFAULT_SIZE = s;
        return;
    }
    m_size = s;
}

void CLine::SetSize(int cx, int cy, bool toDefaults) {
    CLabelObj::SetSize(cx, cy, toDefaults);
    // Writing the default size leaves this line's own size and direction alone.
    if (!toDefaults) RememberDirection();
}

void CLine::GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const {
    QPoint p1, p2;
    GetLineEnds(p1, p2);
    pts.insert(pts.end(), {QPointF(p1), QPointF(p2)});
    types.insert(types.end(), {CGeom::PT_MOVETO, CGeom::PT_LINETO});
}

void CLine::FitToRect(const TwRect& r) {
    SetLineEnds(r.left, r.top, r.right, r.bottom);
}

void CLine::SetFromPoints(const QPoint* pts, int) {
    // The ends are taken in the given order without normalising, so the line may run in any
    // direction.
    SetLineEnds(pts[0].x(), pts[0].y(), pts[1].x(), pts[1].y());
}

bool CLine::HitTest(QPoint pt, QPoint cellOffset, int tolerance) const {
    if (!IsVisible()) return false;
    std::vector<QPointF> pts;
    std::vector<quint8> types;
    GetRotatedOutline(pts, types);
    const QPointF p = QPointF(pt - cellOffset);
    const QPointF a = pts[0], b = pts[1];
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // t is the position along the segment. For a line from (0, 0) to (1000, 0) and the point
    // (1200, 50), t is 1.2 and is clamped to 1, so distance is measured to the end (1000, 0). A
    // zero-length line is tested as a point.
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    const double distance = std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
    return distance <= std::max(tolerance, 0) + penWidth / 2.0;
}

void CLine::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CShape::Serialize(ar);
    XferEnum<quint8>(ar, style, 0, 1, kSolidLine);
    XferClamped(ar, dashLength, 0, 1 << 24);
    XferClamped(ar, spaceLength, 0, 1 << 24);
    // The direction is not stored, so it is derived again from the loaded size.
    if (ar.IsLoading()) RememberDirection();
}

void CLine::DrawObject(QPainter& p, const RefDevice&) {
    QPen pen = MakePen(p);
    // This must come before the dash pattern, since setting one changes the pen style and would
    // make an invisible pen draw.
    if (pen.style() == Qt::NoPen) return;
    pen.setCapStyle(Qt::FlatCap);
    if (style == kDashed && dashLength > 0) {
        // Dash patterns are in pen widths.
        const double unit = pen.isCosmetic() ? DrawMapping::DevicePixel(p) : pen.widthF();
        // A dash of 144 and a space of 72 with a pen 20 wide give the pattern 7.2, 3.6.
        pen.setDashPattern({std::max(dashLength / unit, 0.01), std::max(spaceLength, 0) / unit});
    }
    QPoint a, b;
    GetLineEnds(a, b);
    // Only slanted lines are smoothed; horizontal and vertical ones keep sharp edges.
    p.setRenderHint(QPainter::Antialiasing, a.x() != b.x() && a.y() != b.y());
    p.setPen(pen);
    p.drawLine(QPointF(a), QPointF(b));
}
