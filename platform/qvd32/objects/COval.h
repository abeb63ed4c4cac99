/*
 * A shape class that replaces the base outline and hit test with elliptical ones and adds no
 * fields, so it has no Serialize of its own.
 */
#pragma once
// An ellipse (kind 0x0402) inscribed in its box.

#include "qvd32/objects/CShape.h"

class COval : public CShape {
    FW_DECLARE_SERIAL(COval)

public:
    COval() = default;
    COval(const COval&) = default;
    quint8 GetShapeKind() const override { return kShapeEllipse; }
    std::unique_ptr<CLabelObj> Clone() const override;

protected:
    void GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const override;
    bool HitFrame(QPointF p, int tolerance) const override;
};
