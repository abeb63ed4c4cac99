#pragma once
// The arithmetic of the alignment and spacing commands: how far each selected object moves, from the objects'
// rectangles on the page (twips, y growing upward; a rectangle's top and bottom may come in either order).
// Every halving truncates toward zero, as the commands always have, so the results are exact to the twip.

#include "qvd32/QvdTypes.h"

#include <QPoint>
#include <QSize>

#include <vector>

namespace arrange {

// Align Objects: to the left-most, right-most, top-most, bottom-most object, or the centres on one line.
enum class ObjectAlignment { Left, HorizontalCenter, Right, Top, VerticalCenter, Bottom };
// Label Alignment: to the edges and centre lines of each object's own label.
enum class LabelAlignment { Left, HorizontalCenter, Top, Right, VerticalCenter, Bottom };

// The move of each object (same order as the rectangles) that aligns them. "Horizontal Center" puts the
// vertical centres on one horizontal line (objects move up or down); "Vertical Center" the horizontal centres
// on one vertical line. Among equals the earliest object is the reference.
std::vector<QPoint> AlignObjectsMoves(ObjectAlignment how, const std::vector<TwRect>& pageRects);

// The new position of an object with this bounding box and position in its label of this size.
QPoint LabelAlignedPosition(LabelAlignment how, const TwRect& box, QPoint position, QSize labelSize);

// Spacing, on rectangles already in the order along the axis (left to right, or top of the page first):
// the first object stays; the moves of the others along the axis.
// Equally: centres evenly between the first's and the last's.
std::vector<int> SpaceEquallyMoves(bool horizontal, const std::vector<TwRect>& ordered);
// By a gap in twips: each object's left (top) edge one gap after the previous object's right (bottom) edge.
std::vector<int> SpaceByGapMoves(bool horizontal, const std::vector<TwRect>& ordered, int gapTwips);

// The orderings of the spacing commands, as the selection's stable sort expects them (2: the second comes
// first). By x: ascending left edges. By y: descending first y of the rectangle (the top of the page first).
int CompareByX(const TwRect& first, const TwRect& second);
int CompareByY(const TwRect& first, const TwRect& second);

} // namespace arrange
