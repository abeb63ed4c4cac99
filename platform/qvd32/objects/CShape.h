#pragma once
// The base of lines, ellipses and (rounded) rectangles: colours, pen and fill pattern. The end point
// is origin + size: the bottom-right corner of a box, the second end of a line. Shapes rotate about
// the centre of their box.

#include "qvd32/objects/CLabelObj.h"

#include <QBrush>
#include <QPen>

class CShape : public CLabelObj {
    FW_DECLARE_DYNAMIC(CShape)

public:
    // 0-5 hatch styles (horizontal, vertical, forward diagonal, backward diagonal, cross, diagonal
    // cross), 6 solid, 7 hollow.
    enum FillPattern : quint8 { kSolid = 6, kHollow = 7 };

    static inline Colour DEFAULT_COLOR = 0x000000;
    static inline Colour DEFAULT_BKCOLOR = COLOR_TRANSPARENT;
    static inline Colour DEFAULT_PENCOLOR = 0x000000;
    static inline int DEFAULT_PENWIDTH = 20;
    static inline quint8 DEFAULT_FILLPATTERN = kHollow;

    virtual quint8 GetShapeKind() const = 0;
    quint16 GetKind() const override { return quint16(kKindShape | GetShapeKind()); }

    using CLabelObj::Create;
    // Every setting back to the class defaults (geometry kept).
    virtual bool Create();
    // Takes over rotation, colours, pen, pattern, origin and end point of any other shape.
    virtual bool Create(const CLabelObj* old);

    QPoint GetEndPoint() const { return m_origin + QPoint(m_size.width(), m_size.height()); }
    void SetEndPoint(QPoint end) { m_size = QSize(end.x() - m_origin.x(), end.y() - m_origin.y()); }

    void SetColor(Colour c, bool toDefaults = false) { (toDefaults ? DEFAULT_COLOR : color) = c; }
    void SetBkColor(Colour c, bool toDefaults = false) { (toDefaults ? DEFAULT_BKCOLOR : bkColor) = c; }
    void SetPenColor(Colour c, bool toDefaults = false) { (toDefaults ? DEFAULT_PENCOLOR : penColor) = c; }
    void SetPenWidth(int tw, bool toDefaults = false) { (toDefaults ? DEFAULT_PENWIDTH : penWidth) = std::max(tw, 0); }
    void SetFillPattern(quint8 p, bool toDefaults = false) {
        (toDefaults ? DEFAULT_FILLPATTERN : fillPattern) = p > 7 ? quint8(kHollow) : p;
    }

    void Serialize(fw::Archive& ar) override;

    Colour color = DEFAULT_COLOR;     // fill foreground (solid fill or hatch lines)
    Colour bkColor = DEFAULT_BKCOLOR; // behind the hatch
    Colour penColor = DEFAULT_PENCOLOR;
    int penWidth = DEFAULT_PENWIDTH; // twips
    quint8 fillPattern = DEFAULT_FILLPATTERN;

protected:
    CShape() = default;
    CShape(const CShape&) = default;
    QPointF GetPivot() const override;
    // Fill by pattern, then the pen, on the unrotated outline.
    void DrawObject(QPainter& p, const RefDevice& ref) override;
    // The pen (no pen for a transparent colour); width 0 is one device pixel.
    QPen MakePen(const QPainter& p) const;
    // The brush of a solid fill (none otherwise: hatches are drawn as device-aligned lines).
    QBrush MakeBrush(const QPainter& p) const;
};
