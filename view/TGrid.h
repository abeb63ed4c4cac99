#pragma once
// The document's grid: display, snapping, style, spacing, frequency and colour, drawn and snapped from the
// label origin. Archive class "TGrid", schema 103.

#include "framework/core/object.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

class QPainter;

class TGrid : public fw::Object {
public:
    TGrid() = default;

    bool display = false;
    bool snap = false;
    int style = 1; // 0 lined, 1 points, 2 cross hairs
    QSize GetSpacing() const { return spacing_; }
    void SetSpacing(QSize spacing) { spacing_ = spacing; }
    QSize GetFrequency() const { return frequency_; }
    void SetFrequency(QSize frequency) { frequency_ = frequency; }
    quint32 colour = 0x808000; // COLORREF order (0x00BBGGRR)
    void SetOrigin(QPoint origin) { origin_ = origin; }
    QPoint GetOrigin() const { return origin_; }

private:
    QSize spacing_{360, 360};
    QSize frequency_{1, 1};
    QPoint origin_;
};
