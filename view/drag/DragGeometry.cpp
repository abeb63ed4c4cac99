/*
 * Converts between page twips and zoomed pixels, and moves objects by a shift in page twips such
 * as CentreShift returns. Every conversion passes its zoom through Zoom first, so the divisions on
 * the way back cannot meet zero.
 */
#include "view/drag/DragGeometry.h"

#include "app/helpers/Units.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/objects/CLabelObj.h"

#include <cmath>

namespace DragGeometry {

namespace {

// A zoom that cannot be divided by gives the unzoomed values.
double Zoom(float zoom) {
    return (std::isfinite(zoom) && zoom > 0.0f) ? double(zoom) : 1.0;
}

} // namespace

fw::Rect PageTwipsToPixels(const TwRect& twips, float zoom) {
    const double z = Zoom(zoom);
    fw::Rect r{RoundToInt(TwipsToPixelsX(twips.left) * z), RoundToInt(TwipsToPixelsY(twips.top) * z),
               RoundToInt(TwipsToPixelsX(twips.right) * z), RoundToInt(TwipsToPixelsY(twips.bottom) * z)};
    // The y axis flips between the two spaces, so an ordered twips rectangle arrives here with top
    // and bottom exchanged.
    r.Normalize();
    return r;
}

fw::Point PageTwipsToPixels(QPoint twips, float zoom) {
    const double z = Zoom(zoom);
    return {RoundToInt(TwipsToPixelsX(twips.x()) * z), RoundToInt(TwipsToPixelsY(twips.y()) * z)};
}

TwRect PixelsToPageTwips(const fw::Rect& pixels, float zoom) {
    const double z = Zoom(zoom);
    return {RoundToInt(PixelsToTwipsX(pixels.left) / z), RoundToInt(PixelsToTwipsY(pixels.top) / z),
            RoundToInt(PixelsToTwipsX(pixels.right) / z), RoundToInt(PixelsToTwipsY(pixels.bottom) / z)};
}

QPoint PixelsToPageTwips(fw::Point pixels, float zoom) {
    const double z = Zoom(zoom);
    return {RoundToInt(PixelsToTwipsX(pixels.x) / z), RoundToInt(PixelsToTwipsY(pixels.y) / z)};
}

QPoint CentreShift(const TwRect& from, const TwRect& to) {
    // Each centre is truncated before the subtraction: from 0-5 to 10-16 the shift is 13 - 2 = 11.
    return {(to.left + to.right) / 2 - (from.left + from.right) / 2,
            (to.top + to.bottom) / 2 - (from.top + from.bottom) / 2};
}

void MoveObject(CLabelObj& object, const CLabelLayout& layout, QPoint shift) {
    QPoint page = object.GetPosition();
    // The object's position is relative to its label cell; this turns it into a page position in
    // place.
    layout.GetObjScrCoord(object.GetLabel(), page);
    QPoint cell;
    QPoint position;
    layout.GetObjLabelCoord(page + shift, cell, position, false);
    // Cell and position are stored together, since the new position counts from the new cell.
    object.SetLabel(cell);
    object.SetPosition(position.x(), position.y());
}

} // namespace DragGeometry
