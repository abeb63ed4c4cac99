/*
 * A CShape that sets its own kind and Clone and leaves the base's outline and hit test as they
 * are.
 */
#pragma once
// A rectangle (kind 0x0403).

#include "qvd32/objects/CShape.h"

class CRectangle : public CShape {
    FW_DECLARE_SERIAL(CRectangle)

public:
    CRectangle() = default;
    CRectangle(const CRectangle&) = default;
    quint8 GetShapeKind() const override { return kShapeRectangle; }
    std::unique_ptr<CLabelObj> Clone() const override;
};
