/*
 * Builds page and cell shapes as rectangles or paths in y-up twips and paints them with the
 * painter's state saved and restored around each call. A top-left corner is turned into a
 * rectangle by subtracting the height, because QRectF counts y from its smallest value. Sizes are
 * taken as absolute values, so their sign does not matter.
 */
#include "qvd32/draw/PageDecor.h"

#include "qvd32/draw/DrawMapping.h"

#include <QPainter>
#include <algorithm>

QPainterPath PageDecor::CellOutline(QPoint topLeft, QSize size, int shape) {
    const double w = std::abs(size.width()), h = std::abs(size.height());
    const QRectF cell(topLeft.x(), topLeft.y() - h, w, h); // y up: the rectangle's y is its bottom
    QPainterPath path;
    switch (shape) {
    case 1: {
        const double r = std::min(w, h) / 8.0;
        path.addRoundedRect(cell, r, r);
        break;
    }
    case 2:
        path.addEllipse(cell);
        break;
    case 3:
    case 4: {
        // The limit of half the width keeps the two ends from overlapping. A 4000 by 1000 cell
        // gets ends of 1000 and a bar 3000 long and 500 high, running from centre to centre of the
        // ends.
        const double d = std::min(h, w / 2.0); // the end pieces are as tall as the label
        const QRectF left(cell.left(), cell.center().y() - d / 2, d, d);
        const QRectF right(cell.right() - d, cell.center().y() - d / 2, d, d);
        const QRectF bar(cell.left() + d / 2, cell.center().y() - d / 4, w - d, d / 2);
        QPainterPath ends;
        if (shape == 3) {
            ends.addEllipse(left);
            ends.addEllipse(right);
        } else {
            ends.addRect(left);
            ends.addRect(right);
        }
        QPainterPath b;
        b.addRect(bar);
        // United into one shape, so the outline shows no lines where the bar enters the ends.
        path = ends.united(b);
        break;
    }
    default:
        path.addRect(cell);
        break;
    }
    return path;
}

void PageDecor::DrawPageFace(QPainter& p, QPoint topLeft, QSize pageSize) {
    const QRectF page(topLeft.x(), topLeft.y() - std::abs(pageSize.height()), std::abs(pageSize.width()),
                      std::abs(pageSize.height()));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Edges are snapped to whole pixels because antialiasing is off.
    p.fillRect(DrawMapping::Snap(p, page), Qt::white);
    p.restore();
}

void PageDecor::DrawCellOutline(QPainter& p, QPoint topLeft, QSize size, int shape) {
    p.save();
    QPen pen(QColor(0xC0, 0xC0, 0xC0));
    // A cosmetic pen keeps its width in device pixels; otherwise 1 would mean one twip and shrink
    // with the zoom.
    pen.setCosmetic(true);
    pen.setWidth(1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Smoothing helps curves, but would blur the straight edges of a plain rectangle.
    p.setRenderHint(QPainter::Antialiasing, shape != 0);
    p.drawPath(CellOutline(topLeft, size, shape));
    p.restore();
}

void PageDecor::DrawNonPrintableArea(QPainter& p, QPoint topLeft, QSize pageSize, const QMarginsF& m) {
    if (m.isNull()) return;
    const double w = std::abs(pageSize.width()), h = std::abs(pageSize.height());
    const QRectF page(topLeft.x(), topLeft.y() - h, w, h);
    // In y-up space the top margin lies at the rectangle's high-y side.
    const QRectF printable(page.left() + m.left(), page.top() + m.bottom(), w - m.left() - m.right(),
                           h - m.top() - m.bottom());
    QPainterPath band;
    band.addRect(page);
    QPainterPath inner;
    // Margins that use up the page leave the inner path empty, so the whole page is hatched.
    if (printable.width() > 0 && printable.height() > 0) inner.addRect(printable);
    band = band.subtracted(inner);
    p.save();
    QBrush brush(QColor(0xE0, 0xE0, 0xE0), Qt::BDiagPattern);
    // Hatch lines in device space so their spacing does not follow the zoom.
    brush.setTransform(p.combinedTransform().inverted());
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(band);
    p.restore();
}
