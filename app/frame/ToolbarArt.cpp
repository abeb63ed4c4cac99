/*
 * Paints the button images of a toolbar side by side into one strip. PaintToolbarStrip gives each
 * non-zero command id a cell, finds its drawing function in the Pictograms table and calls it with
 * the painter moved to that cell, so the functions work in local grid coordinates. They leave
 * their pen, brush and font set, and the save and restore around each cell keep these from
 * reaching the next one. A last pass over the finished pixels removes accidental matches with the
 * grey that stands for transparency.
 */
#include "app/frame/ToolbarArt.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>

// Every pictogram is drawn on a 16 x 15 pixel grid; larger buttons centre it. Coordinates name pixels: a
// rectangle at (x, y) of w x h covers the pixels x..x+w-1, so its 1-pixel outline falls on whole pixels.

namespace {

// The pictograms mostly use fixed coordinates made for this grid, so changing these two numbers
// moves the centring and the alignment images but does not rescale the rest.
constexpr int kGridWidth = 16;
constexpr int kGridHeight = 15;

// The light grey that SetIconsFromStrip cuts away; no drawn pixel may have it.
constexpr QRgb kStripTransparent = 0xFFC0C0C0;

namespace colour {
// The palette shared by the pictograms. None of these colours equals the cut-away grey, but
// antialiasing blends them, so a mixed pixel can still hit it.
const QColor ink(40, 40, 48);
const QColor paper(255, 255, 255);
const QColor shade(222, 222, 226);
const QColor metal(168, 170, 178);
const QColor blue(44, 96, 200);
const QColor lightBlue(168, 204, 246);
const QColor red(206, 40, 36);
const QColor green(56, 150, 60);
const QColor yellow(250, 212, 72);
const QColor paleYellow(255, 238, 150);
const QColor brown(172, 116, 56);
const QColor textLine(110, 140, 200);
} // namespace colour

enum class FontFace { Sans, Serif };

// --- Drawing primitives -------------------------------------------------------------------------------

QRectF Px(double x, double y, double w, double h) {
    // A 1-pixel pen is centred on its path, hence the half-pixel inset and the size reduced by
    // one. Px(4, 1, 8, 5) gives a path from (4.5, 1.5) to (11.5, 5.5), whose stroke fills exactly
    // the pixel columns 4 to 11 and rows 1 to 5.
    return {x + 0.5, y + 0.5, w - 1, h - 1};
}

// Draws nothing itself: it sets the pen and brush for the caller's next shapes, and both stay in
// force until something replaces them.
void Outlined(QPainter& p, const QColor& fill) {
    p.setPen(QPen(colour::ink, 1));
    p.setBrush(fill);
}

// Uses the rectangle as given. Callers wrap whole-pixel positions in Px first, while the rotated
// pictograms pass plain rectangles around their own origin.
void Box(QPainter& p, const QRectF& pixels, const QColor& fill) {
    Outlined(p, fill);
    p.drawRect(pixels);
}

// Corners name pixels, as in Px, but the last pixel is given directly instead of a size: corners
// from (3, 0) to (13, 14) cover 11 by 15 pixels.
void Shape(QPainter& p, std::initializer_list<QPointF> corners, const QColor& fill) {
    QPolygonF polygon;
    for (const QPointF& corner : corners)
        polygon << corner + QPointF(0.5, 0.5);
    Outlined(p, fill);
    p.drawPolygon(polygon);
}

void Stroke(QPainter& p, QPointF from, QPointF to, const QColor& color, double width,
            Qt::PenCapStyle cap = Qt::RoundCap) {
    // Takes the coordinates without a half-pixel shift, so callers include it where they want it.
    // The default round cap lengthens the line by half its width at both ends; a flat cap ends it
    // exactly at the points.
    p.setPen(QPen(color, width, Qt::SolidLine, cap, Qt::RoundJoin));
    p.drawLine(from, to);
}

void Fill(QPainter& p, int x, int y, int w, int h, const QColor& color) {
    // An integer rectangle covers whole pixels without soft edges, and the current pen and brush
    // play no part.
    p.fillRect(QRect(x, y, w, h), color);
}

// A filled triangle whose tip is at `tip`, pointing along `angle` (degrees, 0 = right, counter-clockwise).
void ArrowHead(QPainter& p, QPointF tip, double angle, double length, const QColor& color) {
    // Screen y grows downwards, so the sine is negated to make 90 degrees point up. The base is
    // 1.6 times as wide as the head is long: with the tip at (4, 7.5), angle 0 and length 3.5, its
    // corners are at x 0.5 and y 4.7 and 10.3.
    const double radians = angle * std::numbers::pi / 180;
    const QPointF along(std::cos(radians), -std::sin(radians));
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * length;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{tip, base + across * length * 0.8, base - across * length * 0.8});
}

// An arc of the circle around centre, from startAngle turning by sweep degrees (positive: counter-clockwise),
// with an arrow head at its end.
void CurvedArrow(QPainter& p, QPointF centre, double radius, double startAngle, double sweep, const QColor& color) {
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    // Starts the path on the circle. Without this, arcTo would first draw a line from the path's
    // origin to the start of the arc.
    arc.arcMoveTo(circle, startAngle);
    arc.arcTo(circle, startAngle, sweep);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const double end = startAngle + sweep;
    const double radians = end * std::numbers::pi / 180;
    const QPointF tip = centre + QPointF(std::cos(radians), -std::sin(radians)) * radius;
    // The direction of travel at the end of the arc is at right angles to the radius, on the side
    // the sweep turns to. A start of -30 with a sweep of 190 ends at 160, so the head points along
    // 250 degrees, down and slightly left.
    const double heading = end + (sweep > 0 ? 90 : -90);
    const double headingRadians = heading * std::numbers::pi / 180;
    // Pushes the tip 2.2 beyond the arc's end. With a head 3.6 long, its base lies 1.4 before that
    // end and hides the flat end of the stroke.
    ArrowHead(p, tip + QPointF(std::cos(headingRadians), -std::sin(headingRadians)) * 2.2, heading, 3.6, color);
}

void Letters(QPainter& p, const QRectF& area, const QString& text, const QColor& color, int pixelSize, bool bold,
             bool italic = false, FontFace face = FontFace::Sans) {
    // The style hint guides the font matching if the named family is not installed. The size is
    // set in pixels, so the letters keep to the grid whatever the screen resolution.
    QFont font(face == FontFace::Sans ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif"));
    font.setStyleHint(face == FontFace::Sans ? QFont::SansSerif : QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(color);
    p.drawText(area, Qt::AlignCenter, text);
}

// Short lines standing for text inside a page.
void TextLines(QPainter& p, int x, int y, int width, int count, const QColor& color = colour::textLine) {
    // Lines are two rows apart and every second one is 2 pixels shorter, which gives a ragged
    // right edge: x 5, y 10, width 6 and count 2 fill 6 pixels in row 10 and 4 in row 12.
    for (int i = 0; i < count; ++i)
        Fill(p, x, y + 2 * i, i % 2 ? width - 2 : width, 1, color);
}

QRectF FullGrid() {
    return {0, 0, kGridWidth, kGridHeight};
}

// --- Files and editing --------------------------------------------------------------------------------

void NewPage(QPainter& p) {
    // The page outline leaves out the upper right corner; the second shape fills that step as the
    // folded flap and shares its slanted edge.
    Shape(p, {{3, 0}, {10, 0}, {13, 3}, {13, 14}, {3, 14}}, colour::paper);
    Shape(p, {{10, 0}, {10, 3}, {13, 3}}, colour::shade);
}

void OpenFolder(QPainter& p) {
    // The back of the folder goes first, so that the open front drawn next overlaps it.
    Shape(p, {{0, 2}, {5, 2}, {6, 3}, {12, 3}, {12, 13}, {0, 13}}, colour::brown.lighter(140));
    Shape(p, {{3, 6}, {15, 6}, {12, 13}, {0, 13}}, colour::yellow);
}

void SaveDisk(QPainter& p) {
    Shape(p, {{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}, colour::blue);
    Box(p, Px(4, 1, 8, 5), colour::shade);
    Fill(p, 9, 2, 2, 3, colour::ink);
    Box(p, Px(3, 8, 10, 7), colour::paper);
    TextLines(p, 5, 10, 6, 2);
}

void Printer(QPainter& p) {
    Box(p, Px(4, 0, 8, 6), colour::paper);
    // The order makes the paper seem to run through the machine: the body covers the last row of
    // the upper sheet, and the lower sheet then covers the body's last two rows.
    Box(p, Px(0, 5, 16, 7), colour::metal);
    Fill(p, 12, 7, 2, 1, colour::green);
    Box(p, Px(3, 10, 10, 5), colour::paper);
    TextLines(p, 5, 12, 6, 1);
}

void Scissors(QPainter& p) {
    Stroke(p, {4.5, 9.5}, {11.5, 0.5}, colour::ink, 1.6);
    Stroke(p, {11.5, 9.5}, {4.5, 0.5}, colour::ink, 1.6);
    p.setPen(QPen(colour::red, 1.7));
    // An ellipse is filled with whatever brush is set, so it is cleared to keep the finger rings
    // open.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4, 11.5), 2.4, 2.4);
    p.drawEllipse(QPointF(12, 11.5), 2.4, 2.4);
}

void CopyPages(QPainter& p) {
    Box(p, Px(1, 0, 9, 11), colour::paper);
    TextLines(p, 3, 2, 5, 2);
    // Drawn second, so this page hides the overlapping corner of the first one.
    Box(p, Px(6, 4, 9, 11), colour::paper);
    TextLines(p, 8, 6, 5, 4);
}

void PasteBoard(QPainter& p) {
    Box(p, Px(1, 2, 11, 13), colour::brown);
    Box(p, Px(4, 0, 5, 4), colour::metal);
    Box(p, Px(6, 5, 10, 10), colour::paper);
    TextLines(p, 8, 7, 6, 4);
}

void DeleteCross(QPainter& p) {
    // Both bars are drawn in ink before either is drawn in red. The widths 4.2 and 2.4 leave a
    // dark rim of 0.9 on each side, and no rim cuts through the crossing.
    for (const QColor& color : {colour::ink, colour::red}) {
        const double width = color == colour::ink ? 4.2 : 2.4;
        Stroke(p, {3.5, 2.5}, {12.5, 12}, color, width);
        Stroke(p, {12.5, 2.5}, {3.5, 12}, color, width);
    }
}

void UndoArrow(QPainter& p) {
    // Runs counter-clockwise over the top, from the lower right to the left side, where the head
    // turns down.
    CurvedArrow(p, {8.5, 9}, 5, -30, 190, colour::blue);
}

// --- View and tools -----------------------------------------------------------------------------------

void Pointer(QPainter& p) {
    Shape(p, {{4, 0}, {4, 12}, {7, 9.5}, {9, 14}, {11, 13}, {9, 8.5}, {12.5, 8.5}}, colour::paper);
}

void RotationTool(QPainter& p) {
    // Confines the shifted and tilted coordinates to the box, which is centred on its own origin.
    // The arrow after the restore uses grid coordinates again and runs clockwise, from 200 to 80
    // degrees.
    p.save();
    p.translate(7, 8.5);
    p.rotate(-25);
    Box(p, QRectF(-4, -3, 8, 6), colour::lightBlue);
    p.restore();
    CurvedArrow(p, {7.5, 8}, 6.2, 200, -120, colour::green);
}

void CropMarks(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    // A 2-pixel line centred on a whole coordinate fills the pixel on either side of it, so x 4
    // covers columns 3 and 4. Flat caps end the marks exactly at the grid's border and the miter
    // join keeps their corners square.
    p.setPen(QPen(colour::ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF{QPointF(4, 0), QPointF(4, 11), QPointF(16, 11)});
    p.drawPolyline(QPolygonF{QPointF(0, 4), QPointF(12, 4), QPointF(12, 15)});
    // Fills exactly the opening between the marks, columns 5 to 10 and rows 5 to 9.
    Fill(p, 5, 5, 6, 5, colour::lightBlue);
}

enum class LensMark { None, Plus, Minus };

void Magnifier(QPainter& p, LensMark mark) {
    // The handle goes first, so that the lens covers its inner end.
    Stroke(p, {9.5, 9.5}, {14, 13.5}, colour::ink, 3);
    Outlined(p, colour::lightBlue);
    // Replaces only the pen set by Outlined; the light blue brush stays for the lens.
    p.setPen(QPen(colour::ink, 1.3));
    p.drawEllipse(QPointF(6, 6), 4.8, 4.8);
    if (mark == LensMark::None) return;
    // Plus and minus share this horizontal bar. Plus adds a vertical one that crosses it at pixel
    // (6, 6), the middle of both.
    Fill(p, 4, 6, 5, 1, colour::ink);
    if (mark == LensMark::Plus) Fill(p, 6, 4, 1, 5, colour::ink);
}

void CenterLabel(QPainter& p) {
    Box(p, Px(5, 4, 6, 7), colour::paper);
    // The angle is the direction an arrow points in, not the side it stands on: the one on the
    // left has angle 0 and points right, the one above has -90 and points down. Each tip stops one
    // pixel short of the box.
    ArrowHead(p, {4, 7.5}, 0, 3.5, colour::blue);
    ArrowHead(p, {12, 7.5}, 180, 3.5, colour::blue);
    ArrowHead(p, {8, 3.5}, -90, 3.5, colour::blue);
    ArrowHead(p, {8, 11.5}, 90, 3.5, colour::blue);
}

void RotateLabel(QPainter& p, bool clockwise) {
    Box(p, Px(5, 6, 7, 9), colour::paper);
    TextLines(p, 7, 8, 3, 3);
    // The two arcs mirror each other about x 8: clockwise runs from 170 to 40 degrees around 8.5,
    // counter-clockwise from 10 to 140 around 7.5.
    if (clockwise)
        CurvedArrow(p, {8.5, 8}, 6, 170, -130, colour::blue);
    else
        CurvedArrow(p, {7.5, 8}, 6, 10, 130, colour::blue);
}

// --- Label objects ------------------------------------------------------------------------------------

void BarCode(QPainter& p) {
    Box(p, Px(0, 1, 16, 13), colour::paper);
    // Pairs of left column and width. The gaps are implied by the columns, so widening a bar
    // narrows the gap to its right.
    constexpr int bars[][2] = {{2, 1}, {4, 2}, {7, 1}, {9, 1}, {11, 2}, {13, 1}};
    for (const auto& [x, width] : bars)
        Fill(p, x, 3, width, 9, colour::ink);
}

void TextTool(QPainter& p) {
    Letters(p, FullGrid(), QStringLiteral("A"), colour::ink, 15, true);
}

void RichTextTool(QPainter& p) {
    // The two letter areas overlap by 2 pixels, which sets the letters close together despite the
    // empty margin around each glyph.
    Letters(p, QRectF(0, 0, 9, 15), QStringLiteral("A"), colour::red, 13, true);
    Letters(p, QRectF(7, 1, 9, 14), QStringLiteral("b"), colour::blue, 12, false, true, FontFace::Serif);
    Fill(p, 1, 14, 14, 1, colour::green);
}

enum class Outline { Rectangle, Rounded, Ellipse };

void ShapeTool(QPainter& p, Outline outline) {
    Outlined(p, colour::lightBlue);
    // One area for the three outlines, columns 1 to 14 and rows 2 to 12, so that their buttons
    // look equally large.
    const QRectF area = Px(1, 2, 14, 11);
    switch (outline) {
    case Outline::Rectangle:
        p.drawRect(area);
        break;
    case Outline::Rounded:
        p.drawRoundedRect(area, 3.5, 3.5);
        break;
    case Outline::Ellipse:
        p.drawEllipse(area);
        break;
    }
}

void LineTool(QPainter& p) {
    Stroke(p, {2.5, 12.5}, {13.5, 2.5}, colour::blue, 1.6);
    // The end handles are drawn after the line and hide its round ends.
    Box(p, Px(0, 11, 4, 4), colour::paper);
    Box(p, Px(12, 0, 4, 4), colour::paper);
}

void Picture(QPainter& p) {
    Box(p, Px(0, 1, 16, 13), colour::lightBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::green);
    p.drawPolygon(QPolygonF{QPointF(1, 13), QPointF(6, 6), QPointF(9, 9.5), QPointF(11, 7.5), QPointF(15, 13)});
    p.setBrush(colour::yellow);
    p.drawEllipse(QPointF(11.5, 4.5), 1.8, 1.8);
    // Draws the frame again on top of the scene. The brush must be empty here, since a fill would
    // wipe out the hills and the sun.
    p.setPen(QPen(colour::ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Px(0, 1, 16, 13));
}

void CustomObject(QPainter& p) {
    Outlined(p, colour::lightBlue);
    p.drawEllipse(Px(0, 6, 9, 9));
    Box(p, Px(5, 4, 8, 8), colour::paleYellow);
    // The star alternates four outer points, 3.5 from the centre (12, 3.5), with four inner points
    // 1 away in both x and y.
    Shape(p, {{12, 0}, {13, 2.5}, {15.5, 3.5}, {13, 4.5}, {12, 7}, {11, 4.5}, {8.5, 3.5}, {11, 2.5}}, colour::yellow);
}

void Database(QPainter& p) {
    const QColor side = colour::yellow;
    const QColor top = colour::paleYellow;
    // The cylinder is built from the bottom up. The body has no pen, so it hides the upper half of
    // the bottom ellipse's outline without adding lines across; its straight sides are drawn
    // separately, and the lid comes last to cover the body's upper edge.
    Outlined(p, side);
    p.drawEllipse(QRectF(2.5, 10, 11, 4));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2.5, 3, 11, 9));
    p.setPen(QPen(colour::ink, 1));
    p.drawLine(QPointF(2.5, 3), QPointF(2.5, 12));
    p.drawLine(QPointF(13.5, 3), QPointF(13.5, 12));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. Starting
    // at 180 and turning by 180 gives the lower half, the visible front of a disc.
    p.drawArc(QRectF(2.5, 4, 11, 4), 180 * 16, 180 * 16);
    p.drawArc(QRectF(2.5, 7, 11, 4), 180 * 16, 180 * 16);
    Outlined(p, top);
    p.drawEllipse(QRectF(2.5, 1, 11, 4));
}

void About(QPainter& p) {
    Outlined(p, colour::blue);
    p.drawEllipse(QRectF(1.5, 0.5, 13, 13));
    Letters(p, QRectF(1, 0, 14, 14), QStringLiteral("?"), colour::paper, 11, true);
}

// --- Alignment ----------------------------------------------------------------------------------------

enum class Edge { Start, Middle, End };

// Where an object of `size` sits along one axis of [0, length) when aligned to `edge`, `gap` from the ends.
int Place(Edge edge, int length, int size, int gap) {
    // With length 16, size 6 and gap 2 the results are 2, 5 and 8. The middle ignores the gap and
    // rounds down: length 15 with size 6 gives 4.
    switch (edge) {
    case Edge::Start:
        return gap;
    case Edge::Middle:
        return (length - size) / 2;
    case Edge::End:
        return length - gap - size;
    }
    return gap;
}

// A red guide across the grid: a solid edge or a dashed centre line, at pixel `at` of the aligning axis.
void Guide(QPainter& p, Qt::Orientation axis, Edge edge, int at) {
    // The axis is the one along which objects move, so the guide runs across it: Horizontal gives
    // a vertical line. The added half puts the 1-pixel pen on the middle of the named pixel.
    p.setPen(QPen(colour::red, 1, edge == Edge::Middle ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    if (axis == Qt::Horizontal)
        p.drawLine(QPointF(at + 0.5, 0), QPointF(at + 0.5, kGridHeight));
    else
        p.drawLine(QPointF(0, at + 0.5), QPointF(kGridWidth, at + 0.5));
}

// An object on the label pushed to one side of it (axis Horizontal: left, centre, right).
void AlignToLabel(QPainter& p, Qt::Orientation axis, Edge edge) {
    Box(p, Px(0, 0, kGridWidth, kGridHeight), colour::paper);
    const bool across = axis == Qt::Horizontal;
    const int length = across ? kGridWidth : kGridHeight;
    // Side guides lie just inside the label's frame, at 1 or length - 2. The gap of 2 passed to
    // Place sets the object directly beside them: on the 16-pixel axis, Edge::End puts it in
    // pixels 8 to 13 with the guide at 14.
    const int guideAt = edge == Edge::Start ? 1 : edge == Edge::End ? length - 2 : length / 2;
    Guide(p, axis, edge, guideAt);
    const int along = Place(edge, length, 6, 2);
    if (across)
        Box(p, Px(along, 4, 6, 7), colour::blue);
    else
        Box(p, Px(4, along, 8, 6), colour::blue);
}

// Two objects of different lengths lined up on a common edge or centre line.
void AlignObjects(QPainter& p, Qt::Orientation axis, Edge edge) {
    const bool across = axis == Qt::Horizontal;
    const int length = across ? kGridWidth : kGridHeight;
    // There is no label frame here, so side guides use the outermost pixel and a gap of 1 keeps
    // the objects beside them. Horizontally the sizes are 12 and 8: Edge::End places them at 3 and
    // 7, both ending at pixel 14, next to the guide at 15.
    const int guideAt = edge == Edge::Start ? 0 : edge == Edge::End ? length - 1 : length / 2;
    const int longSize = length - 4;
    const int shortSize = length - 8;
    const int longAt = Place(edge, length, longSize, 1);
    const int shortAt = Place(edge, length, shortSize, 1);
    if (across) {
        Box(p, Px(longAt, 2, longSize, 5), colour::lightBlue);
        Box(p, Px(shortAt, 9, shortSize, 5), colour::blue);
    } else {
        Box(p, Px(2, longAt, 5, longSize), colour::lightBlue);
        Box(p, Px(9, shortAt, 5, shortSize), colour::blue);
    }
    // Drawn after the objects, so that the dashed centre line shows across them.
    Guide(p, axis, edge, guideAt);
}

// A double-headed arrow between two pixels of the spacing axis, at `level` across it.
void Spacer(QPainter& p, Qt::Orientation axis, double from, double to, double level) {
    const bool across = axis == Qt::Horizontal;
    // Lets the code below think in positions along the axis; for a vertical spacer the two
    // coordinates are swapped.
    const auto point = [&](double along) { return across ? QPointF(along, level) : QPointF(level, along); };
    // The shaft stops 1.5 short of each end. The heads are 2.5 long, so they cover its flat ends
    // while their tips alone reach the objects.
    Stroke(p, point(from + 1.5), point(to - 1.5), colour::red, 1, Qt::FlatCap);
    ArrowHead(p, point(from), across ? 180 : 90, 2.5, colour::red);
    ArrowHead(p, point(to), across ? 0 : -90, 2.5, colour::red);
}

// Objects spread along an axis: three with equal gaps, or two with one measured gap between them.
void SpaceObjects(QPainter& p, Qt::Orientation axis, bool evenly) {
    const bool across = axis == Qt::Horizontal;
    const int length = across ? kGridWidth : kGridHeight;
    const int thickness = 3;
    const auto object = [&](int at, int size) {
        // Centres the object across the axis, based on the 15-pixel side. The vertical case adds 1
        // because the grid is 16 wide: size 11 then covers columns 3 to 13 with its centre pixel
        // at 8, matching the level of 8.5. The sizes are odd so that there is a centre pixel.
        const int offset = (kGridHeight - size) / 2;
        if (across)
            Box(p, Px(at, offset, thickness, size), colour::blue);
        else
            Box(p, Px(offset + 1, at, size, thickness), colour::blue);
    };
    // The middle of the objects' centre pixel, so that the 1-pixel arrow stays sharp.
    const double level = across ? kGridHeight / 2.0 : kGridWidth / 2.0 + 0.5;
    object(0, 11);
    object(length - thickness, 9);
    if (evenly) {
        // In the vertical image the objects start at 0, 6 and 12, which leaves two gaps of 3
        // pixels for the arrows.
        const int middle = (length - thickness) / 2;
        object(middle, 7);
        Spacer(p, axis, thickness, middle, level);
        Spacer(p, axis, middle + thickness, length - thickness, level);
    } else {
        // A measure mark under the gap: the distance is a number the user gives.
        Spacer(p, axis, thickness, length - thickness, level);
        const int mid = length / 2;
        // Two pixels past the arrow's own pixel, which leaves one row or column between them: in
        // the horizontal image the arrow lies in row 7 and the mark in rows 9 to 11, columns 6 to
        // 10.
        const int below = static_cast<int>(level) + 2;
        if (across)
            Fill(p, mid - 2, below, 5, 3, colour::ink);
        else
            Fill(p, below, mid - 2, 3, 5, colour::ink);
    }
}

// --- Text formatting ----------------------------------------------------------------------------------

void Bold(QPainter& p) {
    Letters(p, FullGrid(), QStringLiteral("B"), colour::ink, 15, true);
}

void Italic(QPainter& p) {
    Letters(p, FullGrid(), QStringLiteral("I"), colour::ink, 16, true, true, FontFace::Serif);
}

void Underline(QPainter& p) {
    // The letter's area ends at y 13, which leaves that row free for the line.
    Letters(p, QRectF(0, -1, 16, 14), QStringLiteral("U"), colour::ink, 14, true);
    Fill(p, 3, 13, 10, 1, colour::ink);
}

void Strikeout(QPainter& p) {
    Letters(p, FullGrid(), QStringLiteral("S"), colour::ink, 15, true);
    // Row 7 is the middle one of the 15 rows and crosses the centred letter.
    Fill(p, 2, 7, 12, 1, colour::red);
}

void Justify(QPainter& p, Qt::Alignment alignment) {
    constexpr int lengths[] = {14, 9, 14, 11, 7};
    for (int i = 0; i < 5; ++i) {
        int length = lengths[i];
        // Justified text stretches its lines to the full width except the last, so the fifth keeps
        // its length of 7.
        if (alignment == Qt::AlignJustify && i < 4) length = 14;
        int x = 1;
        if (alignment == Qt::AlignHCenter) x = (kGridWidth - length) / 2;
        // Leaves the same 1-pixel margin on the right as x = 1 does on the left: a line of 9
        // starts at 6 and ends at 14.
        if (alignment == Qt::AlignRight) x = kGridWidth - 1 - length;
        Fill(p, x, 1 + 3 * i, length, 1, colour::ink);
    }
}

// A picture over a bar of colour, as on the colour pop-ups.
void OverColourBar(QPainter& p, const QColor& bar, const std::function<void(QPainter&)>& picture) {
    picture(p);
    // Comes after the picture, so that the bar stays whole where the picture reaches into it.
    Box(p, Px(0, 12, 16, 3), bar);
}

void FontFaceImage(QPainter& p) {
    Letters(p, QRectF(0, 0, 9, 15), QStringLiteral("A"), colour::ink, 13, false, false, FontFace::Serif);
    Letters(p, QRectF(7, 2, 9, 13), QStringLiteral("a"), colour::blue, 11, false);
}

void FontSizeImage(QPainter& p) {
    Letters(p, QRectF(0, 4, 7, 11), QStringLiteral("A"), colour::ink, 8, true);
    Letters(p, QRectF(5, 0, 11, 15), QStringLiteral("A"), colour::ink, 14, true);
}

void Layers(QPainter& p) {
    // From the lowest sheet to the highest, as each covers part of the one below it. The top sheet
    // alone is blue.
    for (int level : {8, 4, 0})
        Shape(p, {{0, level + 3.0}, {8, level + 0.0}, {15, level + 3.0}, {8, level + 6.0}},
              level == 0 ? colour::lightBlue : colour::shade);
}

void PaintBucket(QPainter& p) {
    p.save();
    p.translate(6.5, 6);
    p.rotate(-30);
    Outlined(p, Qt::NoBrush);
    // The handle precedes the bucket, whose body then hides the handle's lower ends.
    p.drawArc(QRectF(-3, -7, 6, 8), 0, 180 * 16);
    Shape(p, {{-4.5, -3.5}, {3.5, -3.5}, {2.5, 4}, {-3.5, 4}}, colour::shade);
    p.restore();
    // Back in grid coordinates after the restore, so the drop hangs upright beside the tilted
    // bucket.
    Outlined(p, colour::yellow);
    p.drawEllipse(QPointF(13, 8.5), 1.7, 2.3);
}

void Pencil(QPainter& p, double scale = 1.0) {
    p.save();
    // The pencil is modelled lying along the x axis with its point to the right. Points are scaled
    // first, then turned, then moved, so a smaller scale shrinks it around the grid's centre. At
    // scale 1 the point at 7.6 lands near (13.4, 2.1), in the upper right.
    p.translate(8, 7.5);
    p.rotate(-45);
    p.scale(scale, scale);
    Box(p, QRectF(-5, -2, 9, 4), colour::yellow);
    Outlined(p, colour::brown.lighter(150));
    p.drawPolygon(QPolygonF{QPointF(4, -2), QPointF(7.5, 0), QPointF(4, 2)});
    p.setPen(Qt::NoPen);
    p.setBrush(colour::ink);
    p.drawPolygon(QPolygonF{QPointF(6.2, -0.7), QPointF(7.6, 0), QPointF(6.2, 0.7)});
    Box(p, QRectF(-7.5, -2, 2.5, 4), QColor(236, 140, 160));
    p.restore();
}

void PenWidths(QPainter& p) {
    // The integer division i / 2 moves only the last bar up by one: the bars fill row 2, rows 7 to
    // 8 and rows 11 to 13.
    for (int i = 0; i < 3; ++i)
        Fill(p, 1, 2 + 5 * i - i / 2, 14, i + 1, colour::ink);
}

// --- Markup -------------------------------------------------------------------------------------------

void Comment(QPainter& p) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 10), 2.5, 2.5);
    QPainterPath tail;
    tail.addPolygon(QPolygonF{QPointF(3.5, 9), QPointF(3.5, 14.5), QPointF(8.5, 9)});
    Outlined(p, colour::paleYellow);
    // Uniting the two paths removes the lines where they overlap, so bubble and tail share one
    // outline. The tail starts at y 9, inside the bubble, to make sure that they do overlap.
    p.drawPath(bubble.united(tail));
    TextLines(p, 3, 3, 10, 3, colour::ink);
}

// A command without its own pictogram: a plain grey tile.
void Neutral(QPainter& p) {
    p.setPen(QPen(colour::metal, 1));
    p.setBrush(colour::shade);
    p.drawRoundedRect(Px(2, 2, 12, 11), 2, 2);
}

using Pictogram = std::function<void(QPainter&)>;

// Maps command ids to drawing functions. The table is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::map<int, Pictogram>& Pictograms() {
    using Qt::Horizontal;
    using Qt::Vertical;
    // Keys must be unique: with two entries for one id, the map keeps only one. A function with
    // further parameters needs a lambda, even if they have defaults, because the stored call
    // passes nothing but the painter.
    static const std::map<int, Pictogram> table = {
        // Standard bar
        {57600, NewPage},
        {57601, OpenFolder},
        {57603, SaveDisk},
        {57607, Printer},
        {57635, Scissors},
        {57634, CopyPages},
        {57637, PasteBoard},
        {38951, DeleteCross},
        {57643, UndoArrow},
        {32817, Pointer},
        {32821, RotationTool},
        {38994, CropMarks},
        {32816, [](QPainter& p) { Magnifier(p, LensMark::None); }},
        {32810, [](QPainter& p) { Magnifier(p, LensMark::Plus); }},
        {32811, [](QPainter& p) { Magnifier(p, LensMark::Minus); }},
        {32844, CenterLabel},
        {39032, [](QPainter& p) { RotateLabel(p, true); }},
        {39033, [](QPainter& p) { RotateLabel(p, false); }},
        {32820, BarCode},
        {32822, TextTool},
        {32823, RichTextTool},
        {32824, [](QPainter& p) { ShapeTool(p, Outline::Rectangle); }},
        {32825, [](QPainter& p) { ShapeTool(p, Outline::Rounded); }},
        {32826, [](QPainter& p) { ShapeTool(p, Outline::Ellipse); }},
        {32827, LineTool},
        {38839, Picture},
        {333, CustomObject},
        {39053, Database},
        {57664, About},
        // Alignment bar: to the label, to each other, spacing
        {38854, [](QPainter& p) { AlignToLabel(p, Horizontal, Edge::Start); }},
        {38855, [](QPainter& p) { AlignToLabel(p, Horizontal, Edge::Middle); }},
        {38857, [](QPainter& p) { AlignToLabel(p, Horizontal, Edge::End); }},
        {38856, [](QPainter& p) { AlignToLabel(p, Vertical, Edge::Start); }},
        {38858, [](QPainter& p) { AlignToLabel(p, Vertical, Edge::Middle); }},
        {38859, [](QPainter& p) { AlignToLabel(p, Vertical, Edge::End); }},
        {38848, [](QPainter& p) { AlignObjects(p, Horizontal, Edge::Start); }},
        {38852, [](QPainter& p) { AlignObjects(p, Horizontal, Edge::Middle); }},
        {38850, [](QPainter& p) { AlignObjects(p, Horizontal, Edge::End); }},
        {38851, [](QPainter& p) { AlignObjects(p, Vertical, Edge::Start); }},
        {38849, [](QPainter& p) { AlignObjects(p, Vertical, Edge::Middle); }},
        {38853, [](QPainter& p) { AlignObjects(p, Vertical, Edge::End); }},
        {38860, [](QPainter& p) { SpaceObjects(p, Horizontal, true); }},
        {38861, [](QPainter& p) { SpaceObjects(p, Horizontal, false); }},
        {38862, [](QPainter& p) { SpaceObjects(p, Vertical, true); }},
        {38863, [](QPainter& p) { SpaceObjects(p, Vertical, false); }},
        // Formatting bar, with images for its controls should they show one
        {131, Bold},
        {132, Italic},
        {133, Underline},
        {134, Strikeout},
        {135, [](QPainter& p) { Justify(p, Qt::AlignLeft); }},
        {136, [](QPainter& p) { Justify(p, Qt::AlignHCenter); }},
        {137, [](QPainter& p) { Justify(p, Qt::AlignRight); }},
        {138, [](QPainter& p) { Justify(p, Qt::AlignJustify); }},
        {130, FontFaceImage},
        {141, FontSizeImage},
        {143, Layers},
        {144,
         [](QPainter& p) {
             OverColourBar(p, colour::red, [](QPainter& q) {
                 // The area ends at y 12, where the colour bar begins, so the letter is centred in
                 // the space above it.
                 Letters(q, QRectF(0, -1, 16, 13), QStringLiteral("A"), colour::ink, 12, true);
             });
         }},
        {145, [](QPainter& p) { OverColourBar(p, colour::yellow, PaintBucket); }},
        // Markup bar
        {39016, Comment},
        {39017, [](QPainter& p) { Pencil(p); }},
        {39018,
         [](QPainter& p) {
             OverColourBar(p, colour::blue, [](QPainter& q) {
                 q.translate(0, -2);
                 Pencil(q, 0.8);
             });
         }},
        {39019, PenWidths},
    };
    return table;
}

} // namespace

QPixmap PaintToolbarStrip(const fw::ToolbarSpec& bar) {
    const QSize cell = bar.button.isValid() ? bar.button : QSize(kGridWidth, kGridHeight);
    // Counts by the same rule as the drawing loop below, which skips 0. If the two differed, cells
    // would be missing or left empty, and the images would no longer line up with the commands.
    int count = 0;
    for (int id : bar.ids)
        if (id != 0) ++count;
    QImage strip(cell.width() * count, cell.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Centres the grid in the cell, rounding towards the upper left: a 24 x 24 button gives a
    // margin of (4, 4).
    const QPoint margin((cell.width() - kGridWidth) / 2, (cell.height() - kGridHeight) / 2);
    const auto& pictograms = Pictograms();
    int index = 0;
    for (int id : bar.ids) {
        if (id == 0) continue;
        painter.save();
        const QPoint origin(index * cell.width(), 0);
        // Set before the translation, so the rectangle is in strip coordinates. It stops round
        // caps, arrow heads and large glyphs from spilling into the neighbouring button.
        painter.setClipRect(QRect(origin, cell));
        painter.translate(origin + margin);
        // An id without an entry still gets a visible tile, so its place in the strip is kept.
        const auto it = pictograms.find(id);
        (it != pictograms.end() ? it->second : Pictogram(Neutral))(painter);
        painter.restore();
        ++index;
    }
    // Painting has to be finished before the pixels are changed directly in the image's memory.
    painter.end();
    // Opaque pixels of exactly the cut-away grey would vanish; nudge them off it.
    for (int y = 0; y < strip.height(); ++y) {
        // The 32-bit format lets a row be read as QRgb values. The comparison includes alpha, so a
        // partly transparent grey is left alone, and premultiplied colours equal plain ones where
        // a pixel is opaque.
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if (line[x] == kStripTransparent) line[x] = qRgb(193, 193, 193);
    }
    return QPixmap::fromImage(strip);
}
