/*
 * Measures, hit-tests, moves and compares a single markup. A comment counts as a fixed square at
 * its position, a stroke as a chain of segments with thickness. HitTest therefore relies on Bounds
 * for comments only; a point inside a stroke's box but away from its line is a miss.
 */
#include "inkmark/MarkupItem.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace Inkmark {

namespace {

// Projects p onto the line and clamps to the segment: for (13,4) against (0,0)-(10,0), t is 1.3,
// clamped to 1, and the distance to the end is 5.
qreal DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const qreal lengthSquared = QPointF::dotProduct(ab, ab);
    // Coinciding ends would divide by zero below.
    if (lengthSquared <= 0.0) return QLineF(p, a).length();
    const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

} // namespace

QRectF MarkupItem::Bounds() const {
    if (kind == kComment) return QRectF(position, QSizeF(kCommentMarkerSize, kCommentMarkerSize));
    if (points.empty()) return QRectF();
    qreal left = points.front().x(), right = left, top = points.front().y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // A stroke from (10,10) to (20,10) of width 4 covers (8,8) to (22,12).
    const qreal half = width / 2.0;
    return QRectF(QPointF(left - half, top - half), QPointF(right + half, bottom + half));
}

bool MarkupItem::HitTest(QPointF point, qreal tolerance) const {
    if (kind == kComment) return Bounds().adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point);
    if (points.empty()) return false;
    const qreal reach = width / 2.0 + tolerance;
    // One point forms no segment, so the loop below would never hit it.
    if (points.size() == 1) return QLineF(point, points.front()).length() <= reach;
    for (size_t i = 1; i < points.size(); ++i)
        if (DistanceToSegment(point, points[i - 1], points[i]) <= reach) return true;
    return false;
}

void MarkupItem::Translate(QPointF delta) {
    position += delta;
    for (QPointF& p : points)
        p += delta;
}

bool MarkupItem::SameContent(const MarkupItem& other) const {
    return kind == other.kind && id == other.id && colour == other.colour && width == other.width &&
           points == other.points && position == other.position && author == other.author &&
           initials == other.initials && text == other.text;
}

} // namespace Inkmark
