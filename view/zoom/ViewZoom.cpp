/*
 * Pure arithmetic with no state of its own: each result follows from the arguments and the unit
 * mapping. Two kinds of coordinates meet here. Client pixels plus the scroll position are zoomed
 * pixels, and dividing them by the zoom gives unzoomed ones; twips are multiplied by the zoom,
 * rounded, and then converted to pixels. Twips run upward in y, which is why heights are
 * subtracted or negated. Some functions hold the zoom in bounds through SafeZoom while others take
 * it as passed, so those need a sensible zoom from the caller.
 */
#include "view/zoom/ViewZoom.h"

#include "app/helpers/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ViewZoom {

// 25 gives 0.25. A negative percent wraps to a huge one: -1 gives 42949672.95, with which ZoomIn
// changes nothing and ZoomOut drops to kMinZoom.
double StepFromPercent(int32_t percent) {
    return static_cast<uint32_t>(percent) / 100.0;
}

float ZoomIn(float zoom, double step) {
    // The result is refused, not clamped: 14.9 plus 0.25 is 15.15, so 14.9 comes back and not 15.
    // The negated test refuses NaN as well.
    const float result = static_cast<float>(zoom + step);
    // At or beyond the limit the zoom stays where it was.
    if (!(result < kMaxZoom)) return zoom;
    return result;
}

float ZoomOut(float zoom, double step) {
    const float result = static_cast<float>(zoom - step);
    // Unlike ZoomIn this clamps: 0.3 less 0.25 gives 0.16. A zoom already below the minimum, which
    // ZoomForRect can return, is raised to it.
    if (!(result >= kMinZoom)) return kMinZoom;
    return result;
}

float SafeZoom(float zoom) {
    // NaN has to be caught first: its comparisons are all false, so clamp would hand it back
    // unchanged.
    if (std::isnan(zoom)) return 1.0f;
    return std::clamp(zoom, kFloorZoom, kCeilingZoom);
}

// The sum is formed in double so that large scroll positions cannot overflow an int. Client 100
// with scroll 50 at zoom 2 gives 75.
QPoint ClientToLabel(QPoint client, QPoint scroll, float zoom) {
    const double z = SafeZoom(zoom);
    return {RoundToInt((double(client.x()) + scroll.x()) / z), RoundToInt((double(client.y()) + scroll.y()) / z)};
}

QRect ClientRectToLabel(const QRect& client, QPoint scroll, float zoom) {
    const QPoint topLeft = ClientToLabel(client.topLeft(), scroll, zoom);
    // QRect's right and bottom are inclusive: convert the exclusive edges.
    const QPoint end = ClientToLabel(QPoint(client.x() + client.width(), client.y() + client.height()), scroll, zoom);
    // The size is the difference of two rounded edges, so neighbouring rectangles still meet. At
    // zoom 3 without scroll, x 1 and width 4 give edges 0 and 2, hence width 2, where 4 / 3 alone
    // would round to 1.
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint LabelToClient(QPoint label, QPoint scroll, float zoom) {
    const double z = SafeZoom(zoom);
    // The scroll position is in zoomed pixels, so it is subtracted after scaling: 75 at zoom 2
    // with scroll 50 gives 100.
    return {RoundToInt(label.x() * z) - scroll.x(), RoundToInt(label.y() * z) - scroll.y()};
}

QSize TotalScrollSize(QSize usedExtentTwips, float zoom) {
    const double z = SafeZoom(zoom);
    // The desk is added before scaling, so it grows and shrinks with the zoom.
    const int x = TwipsToPixelsX(RoundToInt((double(usedExtentTwips.width()) + kDeskTwips) * z));
    const int y = TwipsToPixelsY(-RoundToInt((double(usedExtentTwips.height()) + kDeskTwips) * z));
    return {std::max(x, 0), std::max(y, 0)};
}

QSize LineSize(QSize total, QSize client, QSize defaultLine) {
    // Each direction decides for itself: a range of 2000 over a client of 800 steps by 40, while a
    // range equal to the client keeps the default.
    const int x = total.width() > client.width() ? client.width() / 20 : defaultLine.width();
    const int y = total.height() > client.height() ? client.height() / 20 : defaultLine.height();
    // A tiny client gives a line of zero: keep the bars moving.
    return {std::max(x, 1), std::max(y, 1)};
}

QPoint LabelOriginFor(QSize total, QSize client, QSize usedExtentTwips, float zoom, bool centre) {
    if (!centre) return {0, 0};
    const double z = SafeZoom(zoom);
    const int extentX = PixelsToTwipsX(std::max(total.width(), client.width()));
    const int extentY = PixelsToTwipsY(std::max(total.height(), client.height()));
    // Half the shown extent less half the zoomed used width is the left edge in zoomed twips;
    // dividing by the zoom makes it an unzoomed origin. Extent 20000, used 5000 and zoom 2 give
    // (10000 - 5000) / 2 = 2500. In y the signs are mirrored.
    const int x = RoundToInt((extentX / 2 - usedExtentTwips.width() * z * 0.5) / z);
    const int y = RoundToInt((extentY / 2 + usedExtentTwips.height() * z * 0.5) / z);
    // 1440 twips are one inch: content too large to centre still starts at least that far from the
    // left and top.
    return {std::max(x, 1440), std::min(y, -1440)};
}

fw::Rect PageRectTwips(QPoint s, QSize p, float zoom) {
    const double z = zoom;
    // The far edges are scaled from the unzoomed sum, so the size's own rounding error is not
    // added to that of the near edge.
    return {RoundToInt(s.x() * z), RoundToInt(s.y() * z), RoundToInt((double(s.x()) + p.width()) * z),
            RoundToInt((double(s.y()) - p.height()) * z)};
}

fw::Rect ShadowRectTwips(QPoint s, QSize p, float zoom) {
    const fw::Rect page = PageRectTwips(s, p, zoom);
    const int w = page.right - page.left;
    const int h = std::abs(page.bottom - page.top);
    const double z = zoom;
    const int left = RoundToInt(s.x() * z + kShadowTwips);
    const int top = RoundToInt((double(s.y()) - kShadowTwips) * z);
    // The size comes from the rounded page rectangle, so shadow and page match exactly.
    return {left, top, left + w, top - h};
}

QRect TwipsRectToPixels(const fw::Rect& twips) {
    fw::Rect r = twips;
    TwipsToPixels(r);
    // Converting from y up to y down can swap top and bottom; without this the height could be
    // negative.
    r.Normalize();
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QPoint CentredScroll(QPoint o, QSize p, QSize client, float zoom) {
    const double z = zoom;
    const int w = TwipsToPixelsX(RoundToInt(p.width() * z));
    const int h = TwipsToPixelsY(RoundToInt(-p.height() * z));
    const int ox = TwipsToPixelsX(RoundToInt(o.x() * z));
    const int oy = TwipsToPixelsY(RoundToInt(o.y() * z));
    // Client 800, page 600 and origin 100 give scroll 0. A page of 1000 gives 100 + 100 = 200,
    // which cuts off both sides equally.
    return {ox - (client.width() - w) / 2, oy - (client.height() - h) / 2};
}

QPoint OpeningScroll(QPoint o, QSize p, QSize client, float zoom) {
    const QPoint centred = CentredScroll(o, p, client, zoom);
    const double z = zoom;
    const int w = TwipsToPixelsX(RoundToInt(p.width() * z));
    const int h = TwipsToPixelsY(RoundToInt(-p.height() * z));
    const int ox = TwipsToPixelsX(RoundToInt(o.x() * z));
    const int oy = TwipsToPixelsY(RoundToInt(o.y() * z));
    // With origin 100, a page of 1000 in a client of 800 opens at 88 instead of the centred 200.
    return {w > client.width() ? ox - kCornerMarginPixels : centred.x(),
            h > client.height() ? oy - kCornerMarginPixels : centred.y()};
}

QPoint ScrollForCentre(QPoint p, QPoint o, QSize client, float zoom) {
    const int ox = TwipsToPixelsX(o.x());
    const int oy = TwipsToPixelsY(o.y());
    return {RoundToInt((double(p.x()) + ox) * zoom - client.width() / 2),
            RoundToInt((double(p.y()) + oy) * zoom - client.height() / 2)};
}

QPoint ViewCentre(QPoint scroll, QSize client, QPoint o, float zoom) {
    const double z = SafeZoom(zoom);
    const double px = scroll.x() + client.width() / 2;
    const double py = scroll.y() + client.height() / 2;
    // Undoes ScrollForCentre: with a zoom inside SafeZoom's bounds, feeding the result back
    // restores the scroll position up to rounding. Both halve the client size as integers, so odd
    // sizes agree.
    return {RoundToInt(px / z) - TwipsToPixelsX(o.x()), RoundToInt(py / z) - TwipsToPixelsY(o.y())};
}

float ZoomForRect(const QRect& rect, QSize client) {
    // A degenerate rectangle counts as one pixel; an empty window gives the smallest zoom, not zero.
    const float sx = float(client.width()) / float(std::max(std::abs(rect.width()), 1));
    const float sy = float(client.height()) / float(std::max(std::abs(rect.height()), 1));
    // The smaller ratio keeps the whole rectangle in view: 400 by 100 in a client of 800 by 600
    // gives min(2, 6) = 2.
    float zoom = std::min(sx, sy);
    if (zoom > kMaxZoom) zoom = kMaxZoom;
    if (!(zoom >= kFloorZoom)) zoom = kFloorZoom;
    return zoom;
}

} // namespace ViewZoom

namespace ViewZoom {

QTransform MarkupTransform(QPoint o, QSize p, float zoom, float rotationDegrees) {
    const double z = zoom;
    double dx = TwipsToPixelsX(RoundToInt(o.x() * z));
    double dy = TwipsToPixelsY(RoundToInt(o.y() * z));
    // Built before dx and dy are moved below, because from there on they are the pivot of the
    // rotation and no longer the label origin.
    const QTransform scale(z, 0, 0, z, dx, dy);
    double a = rotationDegrees;
    // Makes -90 the same case as 270. The comparisons below are exact, so an angle other than 90,
    // 180 or 270 turns about the label origin itself.
    if (a < 0) a += 360;
    const int w = TwipsToPixelsX(RoundToInt(p.width() * z));
    const int h = TwipsToPixelsY(RoundToInt(p.height() * z));
    if (a == 270) {
        dy += std::abs(h);
    } else if (a == 180) {
        dx += w;
        dy += std::abs(h);
    } else if (a == 90) {
        dx += w;
    }
    const double radians = rotationDegrees * 3.1415926535 / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // The translation part keeps the point (dx, dy) fixed under the rotation.
    const QTransform rotation(c, s, -s, c, dx - c * dx + s * dy, dy - c * dy - s * dx);
    // Qt applies the left factor first: scale and shift, then turn.
    return scale * rotation;
}

} // namespace ViewZoom
