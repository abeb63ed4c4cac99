#pragma once
// The feedback of a drag (rubber frames, rubber lines, outlines) kept as state instead of being drawn in XOR
// on the window: the widget composes it over its picture at paint time with the same raster operations, so
// erasing is removing a primitive and repainting the area it covered.

#include "framework/core/gdi.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <functional>
#include <vector>

class QImage;
class QPainter;

namespace fw {

class Overlay {
public:
    enum Rop {
        Not,       // inverts the pixels under the pen
        XorPen,    // pen colour XOR destination
        NotXorPen, // NOT (pen colour XOR destination)
        Copy,
    };
    enum class Kind { DragRect, Line, Path };

    struct Primitive {
        int handle = 0;
        Kind kind = Kind::DragRect;
        Rop rop = Not;
        Rect rect;         // DragRect: the frame's outer edge
        int thickness = 1; // DragRect: frame width in pixels
        QBrush brush;      // DragRect
        Point from;        // Line
        Point to;          // Line
        QPainterPath path; // Path
        QPen pen;          // Line, Path
    };

    // Pixels added on every side of a changed primitive's area before it is repainted.
    static constexpr int kRepaintMargin = 10;

    // The brush of a selection frame: every other pixel.
    static QBrush HalftoneBrush();

    int AddDragRect(const Rect& rect, int thickness, const QBrush& brush = HalftoneBrush());
    int AddLine(Point from, Point to, Rop rop = Not, const QPen& pen = QPen());
    int AddPath(const QPainterPath& path, Rop rop = Not, const QPen& pen = QPen());
    // Moves a primitive; false when the handle is unknown.
    bool ReplaceDragRect(int handle, const Rect& rect);
    bool ReplaceLine(int handle, Point from, Point to);
    bool ReplacePath(int handle, const QPainterPath& path);
    void Remove(int handle);
    void Clear();

    const std::vector<Primitive>& Items() const { return items_; }
    bool IsEmpty() const { return items_.empty(); }
    // The pixels the primitives cover, with the repaint margin.
    QRegion Area() const;

    // Draws the primitives with their raster operations. When the painter's engine cannot do raster
    // operations, the caller composes into an image with ComposeInto instead.
    void Paint(QPainter& painter) const;
    // Composes over an image whose top-left pixel is at origin in the overlay's coordinates.
    void ComposeInto(QImage& image, QPoint origin = {}) const;

    // Called with the area to repaint whenever a primitive comes, moves or goes.
    std::function<void(const QRegion&)> onChanged;

private:
    Primitive* Find(int handle);
    static QRect Bounds(const Primitive& primitive);
    void Changed(const QRect& before, const QRect& after);

    std::vector<Primitive> items_;
    int nextHandle_ = 1;
};

} // namespace fw
