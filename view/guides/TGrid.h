#pragma once
// The document's grid: display, snapping, style, spacing, frequency and colour, drawn and snapped from the
// label origin. Archive class "TGrid", schema 103.

#include "framework/core/gdi.h"
#include "framework/core/object.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

class QPainter;

class TGrid : public fw::Object {
    FW_DECLARE_SERIAL(TGrid)
public:
    static constexpr int kSchema = 103;
    static constexpr int kMaxSpacingX = 144000;
    static constexpr int kMaxSpacingY = 140000;
    static constexpr int kMaxFrequency = 100;
    static constexpr int kDefaultSpacing = 360;
    // Drawn steps closer than this many pixels are widened to a multiple of the step.
    static constexpr int kMinDrawnStep = 5;

    enum Style { kLines = 0, kPoints = 1, kCrossHairs = 2 };

    TGrid() = default;

    bool display = false;
    bool snap = false;
    int style = kPoints; // 0 lined, 1 points, 2 cross hairs
    QSize GetSpacing() const { return spacing_; }
    void SetSpacing(QSize spacing) { spacing_ = spacing; }
    QSize GetFrequency() const { return frequency_; }
    void SetFrequency(QSize frequency) { frequency_ = frequency; }
    quint32 colour = 0x808000; // COLORREF order (0x00BBGGRR)
    // The label origin in device pixels at zoom 1; set by the view, not stored.
    void SetOrigin(QPoint origin) { origin_ = origin; }
    QPoint GetOrigin() const { return origin_; }

    // Draws the grid in its style and colour; clip in device pixels, extent = the page size in pixels at
    // the zoom.
    void Draw(QPainter& painter, float zoom, const QRect& clip, QSize extent) const;
    // A device point at zoom 1 moves to the nearest grid point at or right of / below the origin.
    void SnapPoint(QPoint& point) const;
    // The same for a label point in twips, measured from the active document's label screen position.
    void SnapLabelPoint(QPoint& point) const;
    // The same with the label screen position given.
    void SnapLabelPoint(QPoint& point, QPoint labelOrigin) const;

    // Step between drawn grid points in pixels at zoom 1 (at least kMinDrawnStep unless the step is 0).
    int DrawnStepX() const;
    int DrawnStepY() const;

    // 28 bytes: display, snap, style, spacing pair, frequency pair, colour. Out-of-range spacing and
    // frequency read from a file are replaced by their defaults.
    void Serialize(fw::Archive& ar) override;

private:
    QSize spacing_{kDefaultSpacing, kDefaultSpacing};
    QSize frequency_{1, 1};
    QPoint origin_;
};
