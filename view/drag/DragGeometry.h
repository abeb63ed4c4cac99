#pragma once
// The coordinate arithmetic that the object drags of the label view share, free of any window: page twips
// (y up, the label's drawing space) to scrolled pixels at a zoom and back, and the move of objects by the
// shift of a rectangle's centre. Scrolled pixels are client pixels plus the scroll position.

#include "framework/core/gdi.h"
#include "qvd32/QvdTypes.h"

#include <QPoint>

#include <vector>

class CLabelLayout;
class CLabelObj;

namespace DragGeometry {

// The view passes page-twips rectangles as fw::Rect (same fields, y up); the engine takes TwRect.
inline TwRect ToTwRect(const fw::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline fw::Rect ToRect(const TwRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Each edge to pixels, then times the zoom, rounded half away from zero; the result is ordered.
fw::Rect PageTwipsToPixels(const TwRect& twips, float zoom);
fw::Point PageTwipsToPixels(QPoint twips, float zoom);
// The way back: each edge to twips, divided by the zoom and rounded half away from zero (y up again).
TwRect PixelsToPageTwips(const fw::Rect& pixels, float zoom);
QPoint PixelsToPageTwips(fw::Point pixels, float zoom);

// The shift that brings the centre of `from` onto the centre of `to`; each half an integer division.
QPoint CentreShift(const TwRect& from, const TwRect& to);

// Moves the object by a page-twips shift: its page position moves, and the cell under the new position
// becomes its label cell.
void MoveObject(CLabelObj& object, const CLabelLayout& layout, QPoint shift);

} // namespace DragGeometry
