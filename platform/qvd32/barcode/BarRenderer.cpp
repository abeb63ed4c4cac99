/*
 * Paints encoded symbols with QPainter and works out the pixel widths of linear ones. For a
 * straight linear symbol, ElementPixels gives one width per element and DrawBars takes that list
 * along with the elements; CheckPrinted uses the same calculation, so its verdict matches what is
 * printed. DrawBars and DrawMatrix round edges to whole pixels and fill all rectangles at once,
 * while DrawBarsOnArc and DrawVector draw antialiased paths, since their slanted and curved edges
 * cannot follow the pixel grid.
 */
#include "qvd32/barcode/BarRenderer.h"

#include "qvd32/draw/FontResolver.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/LogFont.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace barcode {

double NarrowPixels(double exactPx, bool printer) {
    // 2.6 dots print as 3 and 0.3 as 1, so a module never vanishes at a printer; on screen the
    // fraction is kept.
    return printer ? std::max(1, CGeom::RoundToInt(exactPx)) : exactPx;
}

std::vector<double> ElementPixels(const std::vector<BarElement>& elements, double exactPx, bool printer, int barAdjust,
                                  int spaceAdjust) {
    std::vector<double> w;
    w.reserve(elements.size());
    const double narrow = NarrowPixels(exactPx, printer);
    for (const BarElement& e : elements) {
        if (!printer) {
            w.push_back(e.width * narrow);
            continue;
        }
        // The narrow width is rounded before it is multiplied, so equal module counts give equal
        // dots. At 2.6 dots a two-module bar is 2 * 3 = 6 dots, and 5 with a bar adjustment of -1.
        const int dots = std::max(1, CGeom::RoundToInt(e.width * narrow)) + (e.bar ? barAdjust : spaceAdjust);
        // A strongly negative adjustment could otherwise remove the element or make its width
        // negative.
        w.push_back(std::max(1, dots));
    }
    return w;
}

PrintCheck CheckPrinted(const std::vector<BarElement>& elements, double exactDots, int barAdjust, int spaceAdjust,
                        double margin) {
    PrintCheck r;
    r.narrowDots = NarrowPixels(exactDots, true);
    const std::vector<double> w = ElementPixels(elements, exactDots, true, barAdjust, spaceAdjust);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The ideal uses the unrounded width, so rounding errors grow with the element. At 2.6
        // dots and a margin of 0.25, 0.65 dots are allowed: one module is off by 0.4 and passes,
        // two modules are off by 0.8 and fail.
        const double ideal = elements[i].width * exactDots;
        if (std::abs(w[i] - ideal) > margin * exactDots + 1e-9) r.withinMargin = false;
    }
    return r;
}

namespace {

// One fill for all rectangles: a PDF or printer then gets one colour and one transform for the whole
// symbol instead of one per bar.
void FillRects(QPainter& p, const std::vector<QRectF>& rects, const QColor& colour) {
    if (rects.empty()) return;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRects(rects.data(), int(rects.size()));
    p.restore();
}

} // namespace

// `widths` must hold an entry for every element, spaces included, because spaces move x forward
// too.
void DrawBars(QPainter& p, const std::vector<BarElement>& elements, const std::vector<double>& widths, double left,
              double top, double barHeight, double modulePx, const QColor& colour) {
    std::vector<QRectF> rects;
    rects.reserve(elements.size() / 2 + 1);
    double x = left;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const BarElement& e = elements[i];
        // x itself stays unrounded, so errors do not add up and neighbours share an edge. Three
        // widths of 1.4 from 0 end at 1.4, 2.8 and 4.2, which gives edges 1, 3 and 4.
        const double x0 = std::round(x), x1 = std::round(x + widths[i]);
        x += widths[i];
        if (!e.bar || x1 <= x0) continue;
        // A top of 0.6 on a bar 50 pixels high starts it 30 pixels down; descent counts modules
        // instead, so 5 at 2 pixels each adds 10 below.
        const double y0 = std::round(top + e.top * barHeight);
        const double y1 = std::round(top + barHeight + e.descent * modulePx);
        if (y1 > y0) rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    FillRects(p, rects, colour);
}

void DrawBarsOnArc(QPainter& p, const std::vector<BarElement>& elements, double cx, double cy, double innerRadius,
                   double barHeight, double startDeg, double endDeg, const QColor& colour) {
    double total = 0;
    for (const BarElement& e : elements)
        total += e.width;
    // Without any width, the angle formulas below would divide by zero.
    if (total <= 0) return;
    const double outer = innerRadius + barHeight;
    QPainterPath path;
    double x = 0;
    for (const BarElement& e : elements) {
        // Angles are shares of the total width. For 100 modules from 180 to 0 degrees, a bar at 10
        // with width 2 runs from 162 to 158.4; a negative sweep like this one needs no special
        // case.
        const double a0 = startDeg + (endDeg - startDeg) * x / total;
        const double a1 = startDeg + (endDeg - startDeg) * (x + e.width) / total;
        x += e.width;
        if (!e.bar) continue;
        // Qt's arc angles run counter-clockwise as seen, like the label's.
        QPainterPath sector;
        // Moving to the arc's start first keeps arcTo from drawing a line from the path's origin.
        sector.arcMoveTo(QRectF(cx - outer, cy - outer, 2 * outer, 2 * outer), a0);
        sector.arcTo(QRectF(cx - outer, cy - outer, 2 * outer, 2 * outer), a0, a1 - a0);
        // The inner arc runs back from a1 to a0, so the outline goes once round the sector and
        // closes along the radial edge at a0.
        sector.arcTo(QRectF(cx - innerRadius, cy - innerRadius, 2 * innerRadius, 2 * innerRadius), a1, a0 - a1);
        sector.closeSubpath();
        path.addPath(sector);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

// Rows and columns are rounded from their absolute positions, so a module's far edge equals the
// next one's near edge and no gaps open between them, though module sizes may differ by a pixel.
void DrawMatrix(QPainter& p, const BarPattern& pat, double left, double top, double modW, double modH,
                const QColor& colour) {
    std::vector<QRectF> rects;
    for (int r = 0; r < pat.rows; ++r) {
        const double y0 = std::round(top + r * modH), y1 = std::round(top + (r + 1) * modH);
        for (int c = 0; c < pat.cols;) {
            if (!pat.Dark(r, c)) {
                ++c;
                continue;
            }
            // A run of dark modules becomes one rectangle. With left 0 and modW 2.5, dark columns
            // 1 to 3 leave c at 4, giving x from 3 to 10.
            const int start = c;
            while (c < pat.cols && pat.Dark(r, c))
                ++c;
            const double x0 = std::round(left + start * modW), x1 = std::round(left + c * modW);
            if (x1 > x0 && y1 > y0) rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
        }
    }
    FillRects(p, rects, colour);
}

void DrawVector(QPainter& p, const BarPattern& pat, double left, double top, double scale, const QColor& colour,
                const QColor& background) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QPainterPath hexes;
    for (const HexModule& h : pat.hexes) {
        // The diameter is measured from corner to corner, as rad is the distance from the centre
        // to each corner.
        const double cx = left + h.x * scale, cy = top + h.y * scale, rad = h.diameter * scale / 2;
        // Pointed top for rotations 0 and 180, flat top otherwise.
        const double base = (h.rotation == 0 || h.rotation == 180) ? 90.0 : 0.0;
        QPolygonF poly;
        for (int k = 0; k < 6; ++k) {
            const double a = (base + 60.0 * k) * std::numbers::pi / 180.0;
            poly << QPointF(cx + rad * std::cos(a), cy - rad * std::sin(a));
        }
        hexes.addPolygon(poly);
        hexes.closeSubpath();
    }
    p.setBrush(colour);
    p.drawPath(hexes);
    // Rings are painted after the hexagons and in list order, so a background ring or disc covers
    // what lies beneath it.
    for (const Ring& c : pat.rings) {
        const QPointF centre(left + c.x * scale, top + c.y * scale);
        const double rad = c.diameter * scale / 2;
        const QColor col = c.background ? background : colour;
        if (c.width > 0) {
            p.setBrush(Qt::NoBrush);
            // The pen is centred on the radius, so half of the ring's width falls inside it and
            // half outside.
            p.setPen(QPen(col, c.width * scale));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(col);
        }
        p.drawEllipse(centre, rad, rad);
    }
    p.restore();
}

QFont FontFromLogFont(const LogFont& lf, double emPx) {
    QFont f(FontResolver::Family(lf.faceName.isEmpty() ? QStringLiteral("Arial") : lf.faceName));
    // A size in pixels makes the text independent of the device's resolution; Qt rejects sizes
    // below 1.
    f.setPixelSize(std::max(1, CGeom::RoundToInt(emPx)));
    // A weight of 0 or less means none was set and becomes 400, the normal weight; the clamp keeps
    // others in the range Qt accepts.
    f.setWeight(QFont::Weight(std::clamp(lf.weight <= 0 ? 400 : lf.weight, 1, 1000)));
    f.setItalic(lf.italic != 0);
    f.setUnderline(lf.underline != 0);
    f.setStrikeOut(lf.strikeOut != 0);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace barcode
