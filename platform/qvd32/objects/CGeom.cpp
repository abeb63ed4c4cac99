/*
 * Provides integer geometry for label shapes: scaling, moving, rotating, building painter paths
 * and growing polygons. Points are changed in place in the caller's arrays, which must hold at
 * least n entries. Intermediate results are doubles and return to integers through RoundToInt, so
 * rounding is the same throughout. The y axis points down, so positive angles turn clockwise on
 * screen.
 */
#include "qvd32/objects/CGeom.h"

#include <QPainter>
#include <cmath>
#include <vector>

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN becomes 0 and values out of
// range stop at the int limits, since converting them directly would be undefined.
int CGeom::RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    const double r = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return int(r);
}

void CGeom::Scale(QPoint* pts, int n, double factor) {
    for (int i = 0; i < n; ++i)
        pts[i] = QPoint(RoundToInt(pts[i].x() * factor), RoundToInt(pts[i].y() * factor));
}

void CGeom::Offset(QPoint* pts, int n, int dx, int dy) {
    for (int i = 0; i < n; ++i)
        pts[i] += QPoint(dx, dy);
}

// Reports whether the angle is a whole number of quarter turns and reduces it to 0-3: -90 gives
// -1, then 3. The size limit also rejects infinity, which would pass the floor test.
static bool QuarterTurns(double deg, int& turns) {
    const double q = deg / 90.0;
    if (q != std::floor(q) || std::fabs(q) > 1e9) return false;
    turns = int(std::fmod(q, 4.0));
    if (turns < 0) turns += 4;
    return true;
}

QPointF CGeom::Rotate(double deg, QPointF c, QPointF pt) {
    const double dx = pt.x() - c.x(), dy = pt.y() - c.y();
    int turns = 0;
    // Quarter turns avoid sine and cosine, whose tiny errors would keep right angles from being
    // exact.
    if (QuarterTurns(deg, turns)) {
        switch (turns) {
        case 1:
            return {c.x() - dy, c.y() + dx};
        case 2:
            return {c.x() - dx, c.y() - dy};
        case 3:
            return {c.x() + dy, c.y() - dx};
        default:
            return pt;
        }
    }
    const double a = deg * PI / 180.0;
    const double cs = std::cos(a), sn = std::sin(a);
    return {c.x() + dx * cs - dy * sn, c.y() + dx * sn + dy * cs};
}

void CGeom::Rotate(double deg, QPoint centre, QPoint& pt) {
    const QPointF r = Rotate(deg, QPointF(centre), QPointF(pt));
    pt = QPoint(RoundToInt(r.x()), RoundToInt(r.y()));
}

void CGeom::Rotate(double deg, QPoint centre, QPoint* pts, int n) {
    for (int i = 0; i < n; ++i)
        Rotate(deg, centre, pts[i]);
}

// Numbers the quadrants counter-clockwise from the upper right. Points on the axes count as right
// and lower, so the centre itself is in 4.
int CGeom::GetQuartile(QPoint centre, QPoint p) {
    const bool right = p.x() >= centre.x();
    const bool upper = p.y() < centre.y();
    if (upper) return right ? 1 : 2;
    return right ? 4 : 3;
}

QPainterPath CGeom::MakePath(const QPoint* pts, const quint8* types, int n) {
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        // The close flag is combined with the point kind, so it is masked off here and tested
        // separately below.
        const quint8 kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            path.moveTo(pts[i]);
        } else if (kind == PT_BEZIERTO && i + 2 < n) {
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
            // Skips the two further points of the curve, which leaves the close test below looking
            // at the curve's end point.
            i += 2;
        } else {
            path.lineTo(pts[i]);
        }
        if (types[i] & PT_CLOSEFIGURE) path.closeSubpath();
    }
    return path;
}

void CGeom::DrawPath(QPainter& painter, const QPoint* pts, const quint8* types, int n) {
    painter.drawPath(MakePath(pts, types, n));
}

// Moves each corner outward along its two edge normals. For the square (0,0), (10,0), (10,10),
// (0,10) and a growth of 2 by 3, the first corner has normals (-1,0) and (0,-1) and goes to
// (-2,-3).
void CGeom::InflateShape(QPoint* pts, int n, QSize by) {
    if (n < 3) return;
    // The polygon's orientation decides which side is outward.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % n];
        // Products are taken as doubles because large coordinates would overflow an int.
        area += double(a.x()) * b.y() - double(b.x()) * a.y();
    }
    const double outward = area >= 0 ? -1.0 : 1.0; // counter-clockwise (y-up sense): normals point right of travel
    // Results are collected apart, since each corner needs its neighbours' original positions.
    std::vector<QPoint> out(n);
    for (int i = 0; i < n; ++i) {
        const QPointF prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        auto normal = [&](QPointF a, QPointF b) {
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const double len = std::hypot(dx, dy);
            // Coincident points have no direction; a zero normal lets the other edge alone decide
            // the move.
            if (len == 0) return QPointF();
            return QPointF(-dy / len * outward, dx / len * outward);
        };
        const QPointF n1 = normal(prev, cur), n2 = normal(cur, next);
        QPointF m = n1 + n2;
        const double dot = QPointF::dotProduct(m, n1);
        // When an edge doubles back on itself the normals cancel, and the test avoids dividing by
        // zero.
        if (dot > 1e-9) m /= dot; // scale so that the move along each edge normal is one unit
        out[i] = QPoint(RoundToInt(cur.x() + m.x() * by.width()), RoundToInt(cur.y() + m.y() * by.height()));
    }
    for (int i = 0; i < n; ++i)
        pts[i] = out[i];
}
