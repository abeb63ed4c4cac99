/*
 * Holds drag feedback as a list of primitives and draws them over a picture in the order they were
 * added. Adding, replacing or removing one works out the area it touches and hands that to
 * onChanged, so the owner can repaint it. Painting then goes through Paint, directly or by way of
 * ComposeInto, which draws on an image. The handle returned by an add call is the key for later
 * changes.
 */
#include "framework/ui/tracking/overlay.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace fw {

namespace {

QPainter::CompositionMode ModeOf(Overlay::Rop rop) {
    switch (rop) {
    case Overlay::Not:
        return QPainter::RasterOp_NotDestination;
    case Overlay::XorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case Overlay::NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case Overlay::Copy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

QRect ToQRect(const Rect& r) {
    Rect n = r;
    n.Normalize();
    // QRect's corner points are inclusive while right and bottom here lie one past the edge: left
    // 10 and right 20 cover pixels 10 to 19.
    return QRect(QPoint(n.left, n.top), QPoint(n.right - 1, n.bottom - 1));
}

// The four bands of a drag frame; a frame thinner than its thickness is one filled rectangle.
std::vector<QRect> FrameBands(const Rect& r, int thickness) {
    Rect n = r;
    n.Normalize();
    const int t = std::max(1, thickness);
    // With no room left between opposite bands they would meet or overlap, and overlapping XOR
    // fills cancel out. At thickness 2, a frame 4 pixels wide is already filled whole.
    if (n.Width() <= 2 * t || n.Height() <= 2 * t)
        return {QRect(n.left, n.top, std::max(1, n.Width()), std::max(1, n.Height()))};
    // The side bands leave out the corners, so each pixel is XORed once. A 10 by 8 frame of
    // thickness 2 has top and bottom bands of 10 by 2 and sides of 2 by 4.
    return {QRect(n.left, n.top, n.Width(), t), QRect(n.left, n.bottom - t, n.Width(), t),
            QRect(n.left, n.top + t, t, n.Height() - 2 * t), QRect(n.right - t, n.top + t, t, n.Height() - 2 * t)};
}

} // namespace

QBrush Overlay::HalftoneBrush() {
    return QBrush(Qt::white, Qt::Dense4Pattern);
}

int Overlay::AddDragRect(const Rect& rect, int thickness, const QBrush& brush) {
    Primitive p;
    // Handles count up from 1 and are not reused after a removal, so an old handle cannot reach a
    // newer primitive.
    p.handle = nextHandle_++;
    p.kind = Kind::DragRect;
    p.rop = XorPen;
    p.rect = rect;
    p.thickness = std::max(1, thickness);
    p.brush = brush;
    items_.push_back(p);
    Changed({}, Bounds(p));
    return p.handle;
}

int Overlay::AddLine(Point from, Point to, Rop rop, const QPen& pen) {
    Primitive p;
    p.handle = nextHandle_++;
    p.kind = Kind::Line;
    p.rop = rop;
    p.from = from;
    p.to = to;
    p.pen = pen;
    items_.push_back(p);
    Changed({}, Bounds(p));
    return p.handle;
}

int Overlay::AddPath(const QPainterPath& path, Rop rop, const QPen& pen) {
    Primitive p;
    p.handle = nextHandle_++;
    p.kind = Kind::Path;
    p.rop = rop;
    p.path = path;
    p.pen = pen;
    items_.push_back(p);
    Changed({}, Bounds(p));
    return p.handle;
}

bool Overlay::ReplaceDragRect(int handle, const Rect& rect) {
    Primitive* p = Find(handle);
    if (!p || p->kind != Kind::DragRect) return false;
    // The old bounds must be read before the new shape is stored, or the place the frame leaves
    // would not be repainted.
    const QRect before = Bounds(*p);
    p->rect = rect;
    Changed(before, Bounds(*p));
    return true;
}

bool Overlay::ReplaceLine(int handle, Point from, Point to) {
    Primitive* p = Find(handle);
    if (!p || p->kind != Kind::Line) return false;
    const QRect before = Bounds(*p);
    p->from = from;
    p->to = to;
    Changed(before, Bounds(*p));
    return true;
}

bool Overlay::ReplacePath(int handle, const QPainterPath& path) {
    Primitive* p = Find(handle);
    if (!p || p->kind != Kind::Path) return false;
    const QRect before = Bounds(*p);
    p->path = path;
    Changed(before, Bounds(*p));
    return true;
}

void Overlay::Remove(int handle) {
    auto it = std::find_if(items_.begin(), items_.end(), [handle](const Primitive& p) { return p.handle == handle; });
    if (it == items_.end()) return;
    // The bounds are copied first because erasing invalidates the iterator. The primitive is gone
    // before the callback runs, so a repaint started there no longer draws it.
    const QRect before = Bounds(*it);
    items_.erase(it);
    Changed(before, {});
}

void Overlay::Clear() {
    if (items_.empty()) return;
    // Taken while the list is still full; afterwards the area would be empty.
    const QRegion area = Area();
    items_.clear();
    if (onChanged) onChanged(area);
}

QRegion Overlay::Area() const {
    QRegion area;
    for (const Primitive& p : items_)
        area += Bounds(p).adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin);
    return area;
}

void Overlay::Paint(QPainter& painter) const {
    // An engine without raster operations would not honour these modes, so everything is then
    // drawn with plain source-over.
    const bool rasterOps = painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    painter.save();
    for (const Primitive& p : items_) {
        painter.setCompositionMode(rasterOps ? ModeOf(p.rop) : QPainter::CompositionMode_SourceOver);
        switch (p.kind) {
        case Kind::DragRect:
            for (const QRect& band : FrameBands(p.rect, p.thickness))
                painter.fillRect(band, p.brush);
            break;
        case Kind::Line: {
            QPen pen = p.pen;
            if (p.rop == Not || p.rop == XorPen) pen.setColor(Qt::white);
            painter.setPen(pen);
            painter.drawLine(p.from.x, p.from.y, p.to.x, p.to.y);
            break;
        }
        case Kind::Path: {
            QPen pen = p.pen;
            if (p.rop == Not) pen.setColor(Qt::white);
            painter.setPen(pen);
            // Only the outline is wanted, whatever brush the caller's painter carries.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(p.path);
            break;
        }
        }
    }
    painter.restore();
}

void Overlay::ComposeInto(QImage& image, QPoint origin) const {
    if (items_.empty() || image.isNull()) return;
    // Raster operations need an opaque 32-bit image; the alpha they leave behind is restored afterwards.
    if (image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are written directly below.
        QPainter painter(&image);
        // Maps overlay coordinates to image pixels: with origin (100, 50), the overlay point (110,
        // 60) lands on pixel (10, 10).
        painter.translate(-origin);
        Paint(painter);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
}

Overlay::Primitive* Overlay::Find(int handle) {
    // The pointer leads into items_, so it holds only until a primitive is added or removed.
    for (Primitive& p : items_)
        if (p.handle == handle) return &p;
    return nullptr;
}

QRect Overlay::Bounds(const Primitive& p) {
    switch (p.kind) {
    case Kind::DragRect:
        return ToQRect(p.rect);
    case Kind::Line: {
        const int w = std::max(1, p.pen.width());
        // A pen of width 0 still draws one pixel, hence the minimum of 1. A line from (10, 10) to
        // (30, 10) with it gets bounds from (9, 9) to (31, 11).
        return QRect(QPoint(p.from.x, p.from.y), QPoint(p.to.x, p.to.y)).normalized().adjusted(-w, -w, w, w);
    }
    case Kind::Path: {
        const int w = std::max(1, p.pen.width());
        return p.path.boundingRect().toAlignedRect().adjusted(-w, -w, w, w);
    }
    }
    return {};
}

// A default QRect stands for no area: additions pass it as before, removals as after. A move
// passes both, and the region joins the two rectangles without the space between them.
void Overlay::Changed(const QRect& before, const QRect& after) {
    if (!onChanged) return;
    const QMargins margin(kRepaintMargin, kRepaintMargin, kRepaintMargin, kRepaintMargin);
    QRegion area;
    if (!before.isNull()) area += before + margin;
    if (!after.isNull()) area += after + margin;
    onChanged(area);
}

} // namespace fw
