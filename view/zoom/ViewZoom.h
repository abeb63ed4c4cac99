#pragma once
// The label view's scale and coordinate arithmetic, free of any window: zoom steps and limits, the mapping
// between client pixels and the unzoomed drawing space, the scroll range and the label origin that follow
// from the zoom, the page and its shadow. The view calls these with its own state.

#include "framework/core/gdi.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace ViewZoom {

// Zoom Out stops here; the zoom dialog raises a lower free zoom to it.
inline constexpr float kMinZoom = 0.16f;
// Zoom In never reaches this; ZoomToRect never exceeds it.
inline constexpr float kMaxZoom = 15.0f;
// Bounds for the zooms that are otherwise unlimited (fit modes, printer resolution), so that nothing later
// divides by zero or overflows pixel sizes on a zero-sized window or a degenerate page.
inline constexpr float kFloorZoom = 0.01f;
inline constexpr float kCeilingZoom = 100.0f;
// 30 inches of desk around the used area.
inline constexpr int kDeskTwips = 43200;
// The page shadow lies this many twips right (unscaled) and down (scaled) of the page.
inline constexpr int kShadowTwips = 180;

// The zoom step preference, read as unsigned percent.
double StepFromPercent(int32_t percent);
// Zoom In: the step added; a result at or beyond the maximum leaves the zoom where it was.
float ZoomIn(float zoom, double step);
// Zoom Out: the step taken away, never below the minimum.
float ZoomOut(float zoom, double step);
// Any zoom held in safe bounds (NaN gives 1).
float SafeZoom(float zoom);

// Client pixels to unzoomed pixels of the drawing space (in place), and back.
QPoint ClientToLabel(QPoint client, QPoint scroll, float zoom);
QRect ClientRectToLabel(const QRect& client, QPoint scroll, float zoom);
QPoint LabelToClient(QPoint label, QPoint scroll, float zoom);

// The scroll range in pixels for a used extent in twips (needs the unit mapping set).
QSize TotalScrollSize(QSize usedExtentTwips, float zoom);
// Line steps: a twentieth of the client side when the range exceeds it, else the default.
QSize LineSize(QSize total, QSize client, QSize defaultLine);
// The label origin (twips) that centres the used extent in the shown extent when centring is on, else (0, 0).
QPoint LabelOriginFor(QSize total, QSize client, QSize usedExtentTwips, float zoom, bool centre);

// The page rectangle in zoomed twips (y up: top > bottom) from the label's screen position and page size.
fw::Rect PageRectTwips(QPoint screenPos, QSize pageSize, float zoom);
// The page shadow in zoomed twips: 180 twips right after scaling (it does not grow with the zoom) and 180
// twips down before scaling (it does).
fw::Rect ShadowRectTwips(QPoint screenPos, QSize pageSize, float zoom);
// A y-up twips rectangle converted to pixels of the drawing space (needs the unit mapping set).
QRect TwipsRectToPixels(const fw::Rect& twips);

// The scroll position that puts the page in the middle of the client area.
QPoint CentredScroll(QPoint labelOriginTwips, QSize pageSize, QSize client, float zoom);
// The scroll position a document opens with: the page centred, except in a direction where it does not fit;
// there its top or left edge lies kCornerMarginPixels inside the window, so that the first column and the
// top rows of the page are in view.
inline constexpr int kCornerMarginPixels = 12;
QPoint OpeningScroll(QPoint labelOriginTwips, QSize pageSize, QSize client, float zoom);
// The scroll position that puts the unzoomed point p (relative to the origin) at the client centre.
QPoint ScrollForCentre(QPoint p, QPoint labelOriginTwips, QSize client, float zoom);
// The centre of the client area in unzoomed pixels relative to the label origin.
QPoint ViewCentre(QPoint scroll, QSize client, QPoint labelOriginTwips, float zoom);
// The zoom that makes a rectangle of unzoomed pixels fill the client area, at most kMaxZoom.
float ZoomForRect(const QRect& rect, QSize client);

} // namespace ViewZoom

#include <QTransform>

namespace ViewZoom {

// The transform that keeps the markup pen layer on the drawing: the zoom with the label origin as
// translation, then the label's rotation about the page corner that the quarter turn moves to the origin.
QTransform MarkupTransform(QPoint labelOriginTwips, QSize pageSizeTwips, float zoom, float rotationDegrees);

} // namespace ViewZoom
