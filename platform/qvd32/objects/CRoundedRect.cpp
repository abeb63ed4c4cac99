/*
 * Builds the outline of a box with elliptical corners as path points with point types, and copies,
 * resets and stores the two corner sizes. The sizes are kept as set; GetFrameOutline limits them
 * to the frame each time it runs, so shrinking the box does not lose them.
 */
#include "qvd32/objects/CRoundedRect.h"

#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CRoundedRect, CRectangle, objstream::kSchema)

std::unique_ptr<CLabelObj> CRoundedRect::Clone() const {
    return std::unique_ptr<CLabelObj>(new CRoundedRect(*this));
}

bool CRoundedRect::Create() {
    CShape::Create();
    cornerWidth = DEFAULT_CORNERWIDTH;
    cornerHeight = DEFAULT_CORNERHEIGHT;
    return true;
}

// Returns false and keeps the corners when old is not a shape. A shape without rounded corners
// leaves the current corner sizes.
bool CRoundedRect::Create(const CLabelObj* old) {
    if (!CShape::Create(old)) return false;
    if (const auto* rr = dynamic_cast<const CRoundedRect*>(old)) {
        cornerWidth = rr->cornerWidth;
        cornerHeight = rr->cornerHeight;
    }
    return true;
}

void CRoundedRect::GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const {
    const TwRect f = GetFrame();
    // A radius is at most half the side: a corner width of 288 gives 144, but 100 on a frame 200
    // wide.
    const double rx = std::min(std::abs(cornerWidth) / 2.0, f.Width() / 2.0);
    const double ry = std::min(std::abs(cornerHeight) / 2.0, f.Height() / 2.0);
    if (rx <= 0 || ry <= 0) {
        AddCorners(f, pts, types);
        return;
    }
    // Control points stand k radii beyond each arc end, towards the corner, so one cubic curve
    // comes close to a quarter ellipse.
    constexpr double k = 0.5522847498307936;
    const double l = f.left, r = f.right, t = f.top, b = f.bottom;
    auto add = [&](QPointF p, quint8 type) {
        pts.push_back(p);
        types.push_back(type);
    };
    // Counter-clockwise in y-up space from the top edge's left end, as the corner order of boxes.
    add({l + rx, t}, CGeom::PT_MOVETO);
    add({l + rx - k * rx, t}, CGeom::PT_BEZIERTO);
    add({l, t - ry + k * ry}, CGeom::PT_BEZIERTO);
    add({l, t - ry}, CGeom::PT_BEZIERTO);
    add({l, b + ry}, CGeom::PT_LINETO);
    add({l, b + ry - k * ry}, CGeom::PT_BEZIERTO);
    add({l + rx - k * rx, b}, CGeom::PT_BEZIERTO);
    add({l + rx, b}, CGeom::PT_BEZIERTO);
    add({r - rx, b}, CGeom::PT_LINETO);
    add({r - rx + k * rx, b}, CGeom::PT_BEZIERTO);
    add({r, b + ry - k * ry}, CGeom::PT_BEZIERTO);
    add({r, b + ry}, CGeom::PT_BEZIERTO);
    add({r, t - ry}, CGeom::PT_LINETO);
    add({r, t - ry + k * ry}, CGeom::PT_BEZIERTO);
    add({r - rx + k * rx, t}, CGeom::PT_BEZIERTO);
    // Closing the figure draws the top edge back to the first point.
    add({r - rx, t}, quint8(CGeom::PT_BEZIERTO | CGeom::PT_CLOSEFIGURE));
}

void CRoundedRect::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CRectangle::Serialize(ar);
    Xfer(ar, cornerWidth);
    Xfer(ar, cornerHeight);
}
