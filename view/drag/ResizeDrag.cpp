/*
 * Turns a handle drag into a rectangle and fits label objects, turned or not, to a wanted shape.
 * HandleCorners gives the two corners that ResizeRectByHandle combines with the mouse point, both
 * in client pixels with y down. The functions that take objects work in label coordinates with y
 * up and find the unturned frame or ends that show as wanted once the rotation applies. Nothing is
 * kept between calls.
 */
#include "view/drag/ResizeDrag.h"

#include "app/helpers/Units.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ResizeDrag {

namespace {

// A zero, negative, infinite or NaN zoom counts as 1, so the division in TooWide stays defined.
double Zoom(float zoom) {
    return (std::isfinite(zoom) && zoom > 0.0f) ? double(zoom) : 1.0;
}

bool TooWide(int widthPixels, double zoom, int maxExtentTwips) {
    return PixelsToTwipsX(widthPixels) / zoom > maxExtentTwips;
}

// Keeps the edge on the anchor's side and moves the one toward the mouse.
void LimitWidth(fw::Rect& r, fw::Point anchor, fw::Point mouse, double zoom, int maxExtentTwips) {
    if (!TooWide(r.Width(), zoom, maxExtentTwips)) return;
    const int width = RoundToInt(TwipsToPixelsX(maxExtentTwips) * zoom);
    // The fixed side follows from where the mouse is, not from the handle, so a drag pulled across
    // the anchor still keeps the anchored edge.
    if (mouse.x < anchor.x)
        r.left = r.right - width;
    else
        r.right = r.left + width;
}

} // namespace

// The anchor lies on the side opposite the handle. For the top handle of a rectangle with left 10,
// top 20, right 110 and bottom 80 it is (10, 80), and the other corner is (110, 20).
Corners HandleCorners(const fw::Rect& r, int handle) {
    switch (handle) {
    case 1:
        return {{r.left, r.bottom}, {r.right, r.top}};
    case 2:
        return {{r.left, r.top}, {r.right, r.bottom}};
    case 3:
        return {{r.right, r.top}, {r.left, r.bottom}};
    case 4:
        return {{r.left, r.top}, {r.right, r.bottom}};
    case 5:
        return {{r.right, r.bottom}, {r.left, r.top}};
    case 6:
        return {{r.left, r.top}, {r.right, r.bottom}};
    case 7:
        return {{r.right, r.top}, {r.left, r.bottom}};
    case 8:
        return {{r.left, r.bottom}, {r.right, r.top}};
    default:
        return {{r.left, r.top}, {r.right, r.bottom}};
    }
}

fw::Rect ResizeRectByHandle(fw::Point a, fw::Point m, int handle, fw::Point b, bool square, float zoomIn,
                            int maxExtentTwips) {
    const double zoom = Zoom(zoomIn);
    fw::Rect r;
    if (handle >= 1 && handle <= 4 && square) {
        // A square about the object's centre, half a side from the centre to the mouse.
        const fw::Point mid{std::min(a.x, b.x) + std::abs(b.x - a.x) / 2, std::min(a.y, b.y) + std::abs(b.y - a.y) / 2};
        // Top and bottom handles measure the vertical distance, left and right ones the
        // horizontal. With the centre at (100, 100) and the mouse at y 40, h is 60 and the box
        // runs from 40 to 160 both ways.
        int h = (handle <= 2) ? std::abs(m.y - mid.y) : std::abs(m.x - mid.x);
        if (TooWide(2 * h, zoom, maxExtentTwips)) h = TwipsToPixelsX(RoundToInt(maxExtentTwips / 2 * zoom));
        r = {mid.x - h, mid.y - h, mid.x + h, mid.y + h};
    } else if (handle == 1 || handle == 2) {
        r = {a.x, std::min(a.y, m.y), b.x, std::max(a.y, m.y)};
    } else if (handle == 3 || handle == 4) {
        r = {std::min(a.x, m.x), a.y, std::max(a.x, m.x), b.y};
        LimitWidth(r, a, m, zoom, maxExtentTwips);
    } else {
        // Min and max keep the rectangle ordered when the mouse crosses the anchor; LimitWidth
        // relies on that order.
        r = {std::min(a.x, m.x), std::min(a.y, m.y), std::max(a.x, m.x), std::max(a.y, m.y)};
        LimitWidth(r, a, m, zoom, maxExtentTwips);
        if (square) {
            const int width = r.right - r.left;
            const int height = r.bottom - r.top;
            // The longer side sets the square. Anchor (10, 10) and mouse (50, 90) give 40 by 80,
            // so the right edge moves to 90.
            if (height > width) {
                if (m.x < a.x)
                    r.left = r.right - height;
                else
                    r.right = r.left + height;
            } else {
                if (m.y < a.y)
                    r.top = r.bottom - width;
                else
                    r.bottom = r.top + width;
            }
        }
    }
    r.Normalize();
    return r;
}

bool IsQuarterTurn(float rotation) {
    if (!std::isfinite(rotation) || rotation != std::trunc(rotation)) return false;
    return std::fmod(double(rotation), 90.0) == 0.0;
}

void FitBoundingBox(CLabelObj& object, const TwRect& rIn) {
    const TwRect r = rIn.NormalizedYUp();
    const float rotation = object.GetRotation();
    if (rotation == 0.0f) {
        object.SetBoundingBox(r);
        return;
    }
    // True for an odd number of quarter turns: 90, 270 and -90 leave 90 after the modulo, 180
    // leaves 0.
    const bool sidesExchanged = IsQuarterTurn(rotation) && std::fmod(std::fabs(double(rotation)), 180.0) == 90.0;
    if (sidesExchanged)
        object.SetBoundingBox(TwRect{r.left, r.top, r.left + r.Height(), r.top - r.Width()});
    else
        object.SetBoundingBox(r);
    // The turned box need not start at r's corner, so it is measured and the position moved by the
    // difference of the top-left corners.
    const TwRect turned = object.GetBoundingBox().NormalizedYUp();
    const QPoint position = object.GetPosition();
    object.SetPosition(position.x() + r.left - turned.left, position.y() + r.top - turned.top);
}

namespace {

// The box of a rectangle's corners turned about a centre.
TwRect TurnedBox(const TwRect& r, QPointF centre, double degrees) {
    const QPointF corners[4] = {QPointF(r.left, r.top), QPointF(r.right, r.top), QPointF(r.right, r.bottom),
                                QPointF(r.left, r.bottom)};
    double left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF p = CGeom::Rotate(degrees, centre, corners[i]);
        // The first corner seeds all four extremes, so the initial zeros never count. Top takes
        // the largest y because y grows upward.
        if (i == 0 || p.x() < left) left = p.x();
        if (i == 0 || p.x() > right) right = p.x();
        if (i == 0 || p.y() > top) top = p.y();
        if (i == 0 || p.y() < bottom) bottom = p.y();
    }
    return {RoundToInt(left), RoundToInt(top), RoundToInt(right), RoundToInt(bottom)};
}

} // namespace

bool CropShownPicture(CImage& image, const TwRect& rIn) {
    const TwRect r = rIn.NormalizedYUp();
    const float rotation = image.GetRotation();
    if (rotation == 0.0f) return image.SetCropRect(r);
    const QPointF pivot(image.GetCenter());
    // The opposite turn brings the shown box into the picture's own frame. A refusal returns
    // before rotation or position is touched.
    if (!image.SetCropRect(TurnedBox(r, pivot, -double(rotation)))) return false;
    // The crop moved the picture's pivot with its new frame: put the turned picture where the turn about the
    // old pivot shows it.
    image.SetRotation(0.0f);
    // The frame has to be read while the rotation is zero, and the rotation put back before the
    // shown box is measured.
    const TwRect frame = image.GetBoundingBox();
    image.SetRotation(rotation);
    const TwRect wanted = TurnedBox(frame, pivot, rotation);
    const TwRect shown = image.GetBoundingBox().NormalizedYUp();
    const QPoint position = image.GetPosition();
    image.SetPosition(position.x() + wanted.left - shown.left, position.y() + wanted.top - shown.top);
    return true;
}

void GetShownLineEnds(const CLine& line, QPoint& first, QPoint& second) {
    QPoint ends[2];
    quint8 types[2];
    // Any count other than two falls back to the stored ends.
    if (line.GetOutline(ends, types, 2) == 2) {
        first = ends[0];
        second = ends[1];
    } else {
        line.GetLineEnds(first, second);
    }
}

void SetShownLineEnds(CLine& line, QPoint first, QPoint second) {
    const double rotation = line.GetRotation();
    if (rotation == 0.0) {
        line.SetLineEnds(first.x(), first.y(), second.x(), second.y());
        return;
    }
    // A line turns about its middle, which the turn leaves in place.
    const QPointF middle = (QPointF(first) + QPointF(second)) / 2.0;
    // Ends to be shown at (0, 0) and (100, 0) with a rotation of 90 are stored as a vertical line
    // through (50, 0).
    const QPointF a = CGeom::Rotate(-rotation, middle, QPointF(first));
    const QPointF b = CGeom::Rotate(-rotation, middle, QPointF(second));
    line.SetLineEnds(RoundToInt(a.x()), RoundToInt(a.y()), RoundToInt(b.x()), RoundToInt(b.y()));
}

bool IsAlwaysSquare(const CLabelObj& object) {
    const auto* code = dynamic_cast<const CBarCode*>(&object);
    return code && (code->shape == CBarCode::kCircular || code->shape == CBarCode::kRectangular);
}

} // namespace ResizeDrag
