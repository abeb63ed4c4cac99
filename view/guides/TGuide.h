#pragma once
// A guide line of the document: horizontal (at a label y, which grows upward) or vertical, in twips.
// Archive class "TGuide", schema 103. A position of -1 marks a guide being dragged; it is not drawn.

#include "framework/core/gdi.h"
#include "framework/core/object.h"

#include <QPoint>
#include <QRect>

class QPainter;

class TGuide : public fw::Object {
    FW_DECLARE_SERIAL(TGuide)
public:
    static constexpr int kSchema = 103;
    // Pixels either side of the drawn line that still hit the guide.
    static constexpr int kHitDistance = 4;
    // Blue, in COLORREF order (0x00BBGGRR).
    static constexpr fw::ColorRef kGuideColour = 0xFF0000;

    TGuide() = default;
    TGuide(bool vertical, int position) : vertical(vertical), position(position) {}

    bool vertical = false;
    int position = -1;

    // The device coordinate of the line (x of a vertical guide, y of a horizontal one) at the zoom, before
    // any scrolling; labelOrigin is the label's screen position in twips.
    int DeviceCoordinate(float zoom, QPoint labelOrigin) const;

    // Draws the line across the clip rectangle (device pixels); a guide at -1 is not drawn.
    void Draw(QPainter& painter, float zoom, const QRect& clip, QPoint labelOrigin) const;
    // Draws the guide inverted at the given position (drawing twice erases it), then leaves it at -1.
    void DrawAt(QPainter& painter, float zoom, const QRect& clip, int at, QPoint labelOrigin);
    void DrawXor(QPainter& painter, float zoom, const QRect& clip, int at, QPoint labelOrigin) {
        DrawAt(painter, zoom, clip, at, labelOrigin);
    }
    // Narrows rect (client pixels) to the band of kHitDistance pixels either side of the line.
    void GetLineRect(QRect& rect, QPoint scroll, float zoom, QPoint labelOrigin) const;
    void GetHitRect(QRect& rect, QPoint scroll, float zoom, QPoint labelOrigin) const {
        GetLineRect(rect, scroll, zoom, labelOrigin);
    }
    // True when the client point lies within kHitDistance pixels of the line.
    bool HitTest(QPoint point, QPoint scroll, float zoom, QPoint labelOrigin) const;

    // DWORD vertical flag, DWORD position. Guides stored below schema 103 were measured from a point one
    // inch further in and are moved by 1440 twips on reading.
    void Serialize(fw::Archive& ar) override;

private:
    // The client coordinate of the line with the screen mapping in force.
    int ClientCoordinate(QPoint scroll, float zoom, QPoint labelOrigin) const;
};
