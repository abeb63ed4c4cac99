#pragma once
// A straight line (kind 0x0401) from the origin to the end point, solid or dashed. Fill pattern and
// background colour do not apply.

#include "qvd32/objects/CShape.h"

#include <QPointF>

class CLine : public CShape {
    FW_DECLARE_SERIAL(CLine)

public:
    enum Style : quint8 { kSolidLine = 0, kDashed = 1 };

    static inline quint8 DEFAULT_STYLE = kSolidLine;
    static inline int DEFAULT_DASHLENGTH = 144;
    static inline int DEFAULT_SPACELENGTH = 72;

    CLine();
    CLine(const CLine&) = default;
    quint8 GetShapeKind() const override { return kShapeLine; }
    std::unique_ptr<CLabelObj> Clone() const override;
    using CShape::Create;
    bool Create() override;

    void GetLineEnds(QPoint& p1, QPoint& p2, bool fromDefaults = false) const;
    void SetLineEnds(int x1, int y1, int x2, int y2, bool toDefaults = false);
    void GetEndPoints(QPoint& p1, QPoint& p2) const { GetLineEnds(p1, p2); }
    void SetEndPoints(QPoint p1, QPoint p2, bool toDefaults = false) {
        SetLineEnds(p1.x(), p1.y(), p2.x(), p2.y(), toDefaults);
    }
    int GetLength(bool fromDefaults = false) const;
    // Keeps the first end and the direction (also across a length of 0).
    void SetLength(int tw, bool toDefaults = false);

    bool HitTest(QPoint pt, QPoint cellOffset, int tolerance) const override;
    void SetSize(int cx, int cy, bool toDefaults = false) override;
    void Serialize(fw::Archive& ar) override;

    quint8 style = DEFAULT_STYLE;
    int dashLength = DEFAULT_DASHLENGTH;
    int spaceLength = DEFAULT_SPACELENGTH;

protected:
    void GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const override;
    // Pen colour and width with flat caps, dashed by the dash and space lengths in twips.
    void DrawObject(QPainter& p, const RefDevice& ref) override;
    void FitToRect(const TwRect& r) override;
    void SetFromPoints(const QPoint* pts, int n) override;

private:
    void RememberDirection();
    QPointF m_direction{0, -1}; // runtime: unit direction of the last non-zero length
};
