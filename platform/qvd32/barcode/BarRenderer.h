#pragma once
// Turns an encoded symbol into device pixels. The painter's frame is device pixels with y down; bars
// and modules are snapped to whole pixels (at a printer: whole dots, with the bar and space
// adjustments added to every bar and space).

#include "qvd32/barcode/BarPattern.h"

#include <QColor>
#include <QFont>

#include <vector>

class QPainter;
struct LogFont;

namespace barcode {

// Width of one narrow module in device pixels: at a printer whole dots (at least one).
double NarrowPixels(double exactPx, bool printer);

// Widths of the elements in device pixels. At a printer every element is a whole number of dots
// (its module width times the narrow dots, rounded) plus the bar or space adjustment, at least 1.
std::vector<double> ElementPixels(const std::vector<BarElement>& elements, double exactPx, bool printer, int barAdjust,
                                  int spaceAdjust);

struct PrintCheck {
    double narrowDots = 0; // narrow element after rounding to whole dots
    bool withinMargin = true;
};
// Whether every element printed at `exactDots` per narrow module stays within `margin` (a fraction
// of the narrow width) of its ideal width.
PrintCheck CheckPrinted(const std::vector<BarElement>& elements, double exactDots, int barAdjust, int spaceAdjust,
                        double margin);

// Bars of a linear symbol with their left edge at `left` and top at `top`; edges fall on whole pixels.
void DrawBars(QPainter& p, const std::vector<BarElement>& elements, const std::vector<double>& widths, double left,
              double top, double barHeight, double modulePx, const QColor& colour);

// The bars bent onto an arc: the symbol's x runs from `startDeg` to `endDeg` (degrees, counter-clockwise
// from +x with y up), bars radial from `innerRadius` outward by `barHeight`; centre at (cx, cy).
void DrawBarsOnArc(QPainter& p, const std::vector<BarElement>& elements, double cx, double cy, double innerRadius,
                   double barHeight, double startDeg, double endDeg, const QColor& colour);

// Modules of a matrix symbol, `modW` x `modH` pixels each (snapped), top-left at (left, top).
void DrawMatrix(QPainter& p, const BarPattern& pat, double left, double top, double modW, double modH,
                const QColor& colour);

// MaxiCode's hexagons and rings scaled by `scale` pixels per vector unit.
void DrawVector(QPainter& p, const BarPattern& pat, double left, double top, double scale, const QColor& colour,
                const QColor& background);

// A font for text drawn with `emPx` pixels per em.
QFont FontFromLogFont(const LogFont& lf, double emPx);

} // namespace barcode
