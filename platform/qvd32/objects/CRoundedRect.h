/*
 * Extends the rectangle with a corner width and height that travel with copying, resetting and
 * storing, and replaces the box outline with a curved one.
 */
#pragma once
// A rectangle with rounded corners (kind 0x0404); the corner ellipse is cornerWidth x cornerHeight.

#include "qvd32/objects/CRectangle.h"

class CRoundedRect : public CRectangle {
    FW_DECLARE_SERIAL(CRoundedRect)

public:
    // Shared by the whole program and changeable; a new value reaches objects built or reset
    // later.
    static inline int DEFAULT_CORNERWIDTH = 288;
    static inline int DEFAULT_CORNERHEIGHT = 288;

    CRoundedRect() = default;
    CRoundedRect(const CRoundedRect&) = default;
    quint8 GetShapeKind() const override { return kShapeRoundedRectangle; }
    std::unique_ptr<CLabelObj> Clone() const override;
    using CRectangle::Create;
    bool Create() override;
    bool Create(const CLabelObj* old) override;

    void Serialize(fw::Archive& ar) override;

    int cornerWidth = DEFAULT_CORNERWIDTH;
    int cornerHeight = DEFAULT_CORNERHEIGHT;

protected:
    void GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const override;
};
