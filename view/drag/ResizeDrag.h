#pragma once
// The rectangle arithmetic of a drag on one of the eight selection handles, free of any window. Points are
// client pixels (y down). The handle numbers are those of TSelectList: 1 top, 2 bottom, 3 left, 4 right,
// 5 top-left, 6 bottom-right, 7 bottom-left, 8 top-right.

#include "framework/core/gdi.h"
#include "qvd32/QvdTypes.h"

#include <QPoint>

class CImage;
class CLabelObj;
class CLine;

namespace ResizeDrag {

struct Corners {
    fw::Point anchor; // the point that stays
    fw::Point other;  // an edge handle's far corner (the corner handles do not use it)
};

// The fixed corner and the other corner of a handle, from the object's rectangle converted edge by edge
// (left, top, right, bottom as the page-twips rectangle names them).
Corners HandleCorners(const fw::Rect& rect, int handle);

// The rectangle that a drag of the handle to the mouse point gives, ordered. square: Shift, or a bar code
// that is always square. The width (not the height) stops at maxExtentTwips at this zoom, the edge toward
// the mouse moving.
fw::Rect ResizeRectByHandle(fw::Point anchor, fw::Point mouse, int handle, fw::Point other, bool square, float zoom,
                            int maxExtentTwips);

// Only objects turned by whole quarter turns are resized by their handles.
bool IsQuarterTurn(float rotation);

// Crops a picture to the box r (label coordinates) as it shows, also when the picture is turned by a
// quarter turn: r is turned back into the picture's own frame, and the cropped picture is placed where the
// turn about its old pivot puts it. False when the picture refuses the rectangle (nothing changed then).
bool CropShownPicture(CImage& image, const TwRect& r);

// A line's ends as it is drawn (turned about its middle by its rotation), label coordinates.
void GetShownLineEnds(const CLine& line, QPoint& first, QPoint& second);
// Gives the line ends that show at the two points with its rotation kept: the stored ends are the points
// turned back about their middle.
void SetShownLineEnds(CLine& line, QPoint first, QPoint second);

// A circular or rectangular bar code keeps a square shape whatever the keys.
bool IsAlwaysSquare(const CLabelObj& object);

// Gives the object the bounding box r (label coordinates, y up) also when it is turned by a quarter turn:
// the unturned frame takes r's size (sides exchanged for 90 and 270 degrees) and the object is then shifted
// so that its turned box lies on r. An unturned object simply gets r as its frame.
void FitBoundingBox(CLabelObj& object, const TwRect& r);

} // namespace ResizeDrag
