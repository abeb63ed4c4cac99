#include "qvd32/objects/CShape.h"

#include "qvd32/objects/ObjectStream.h"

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
