/*
 * Draws the document's grid, snaps points to it and stores it. The step on each axis is spacing
 * times frequency, in twips for label points and converted to pixels for drawing and device
 * points. Drawing and device snapping start from origin_, which the caller must set beforehand
 * because it is not stored; label snapping uses the label's screen position instead. Drawing may
 * widen a small step, but snapping keeps the real one.
 */
#include "view/guides/TGrid.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/archive.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QtEndian>

#include <algorithm>
#include <vector>

// Serialize reads the same layout whatever schema number was stored.
FW_IMPLEMENT_SERIAL(TGrid, fw::Object, TGrid::kSchema | fw::VERSIONABLE_SCHEMA)

namespace {

// Multiplies by a whole factor, so the drawn positions remain a subset of the snap positions: a
// step of 3 pixels becomes 6 and a step of 1 becomes 5. Zero stays zero, which Draw takes as
// nothing to draw on that axis.
int WidenStep(int step) {
    if (step > 0 && step < TGrid::kMinDrawnStep) step *= RoundToInt(double(TGrid::kMinDrawnStep) / step);
    return step;
}

// One axis of snapping: the offset from the origin in whole steps, nothing before the origin. forward is
// the sign of the offsets that snap (device y grows downward, label y upward).
int SnapAxis(int value, int origin, int step, int forward) {
    // A step that rounds to no pixels leaves the point alone and keeps the division below from
    // dividing by zero.
    if (step == 0) return value;
    const qint64 d = qint64(value) - origin;
    if (d * forward < 0) return origin;
    // With origin 100 and step 24, 130 is 1.25 steps away and snaps to 124. With forward -1,
    // origin 1000 and step 360, 700 is -0.83 steps away and snaps to 640, while 1100 lies before
    // the origin and becomes 1000.
    const qint64 snapped = origin + qint64(RoundToInt(double(d) / step)) * step;
    return int(std::clamp<qint64>(snapped, INT32_MIN, INT32_MAX));
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

int TGrid::DrawnStepX() const {
    return WidenStep(TwipsToPixelsX(frequency_.width() * spacing_.width()));
}

int TGrid::DrawnStepY() const {
    // Negated because label y grows upward and device y downward; Draw needs a positive step to
    // show any rows.
    return WidenStep(TwipsToPixelsY(-(frequency_.height() * spacing_.height())));
}

void TGrid::Draw(QPainter& painter, float zoom, const QRect& clip, QSize extent) const {
    // Also turns away a NaN; the zoom is a divisor below.
    if (!(zoom > 0.0f)) return;
    const QTransform& t = painter.worldTransform();
    // The clip is moved into the painter's own coordinates by taking off its translation, so it
    // can be compared with the grid positions.
    const QRect area = clip.translated(-RoundToInt(t.dx()), -RoundToInt(t.dy()));
    const int sx = DrawnStepX();
    const int sy = DrawnStepY();
    // The page is brought back to zoom 1 to match the step. An extent of 800 at zoom 2 with a step
    // of 24 gives 400 / 24 + 1 = 17 columns, the first on the origin.
    const int nx = sx > 0 ? RoundToInt(extent.width() / zoom) / sx + 1 : 0;
    const int ny = sy > 0 ? RoundToInt(extent.height() / zoom) / sy + 1 : 0;
    // Each position is computed from its index and rounded once, so rounding errors do not add up
    // across the page.
    auto xAt = [&](int i) { return RoundToInt((double(origin_.x()) + double(i) * sx) * zoom); };
    auto yAt = [&](int j) { return RoundToInt((double(origin_.y()) + double(j) * sy) * zoom); };

    const QColor colour = fw::ToQColor(this->colour);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.setBrush(QBrush(colour));

    if (style == kLines) {
        const int top = RoundToInt(origin_.y() * double(zoom));
        const int left = RoundToInt(origin_.x() * double(zoom));
        // Lines begin at the origin or the clip's edge, whichever is further in, and end one page
        // extent from the origin. If the clip lies wholly beyond that, none are drawn.
        const int fromY = std::max(top, area.top());
        const int toY = top + extent.height();
        const int fromX = std::max(left, area.left());
        const int toX = left + extent.width();
        if (fromY < toY) {
            for (int i = 0; i < nx; ++i) {
                const int x = xAt(i);
                if (x >= area.left() && x <= area.right()) painter.drawLine(x, fromY, x, toY);
            }
        }
        if (fromX < toX) {
            for (int j = 0; j < ny; ++j) {
                const int y = yAt(j);
                if (y >= area.top() && y <= area.bottom()) painter.drawLine(fromX, y, toX, y);
            }
        }
        painter.restore();
        return;
    }

    // Only the columns and rows inside the clip are visited, so a large page costs what is shown.
    std::vector<int> xs;
    std::vector<int> ys;
    for (int i = 0; i < nx; ++i) {
        const int x = xAt(i);
        // Positions rise with the index, so nothing after the first one past the edge can be
        // visible.
        if (x > area.right()) break;
        if (x >= area.left()) xs.push_back(x);
    }
    for (int j = 0; j < ny; ++j) {
        const int y = yAt(j);
        if (y > area.bottom()) break;
        if (y >= area.top()) ys.push_back(y);
    }
    const int radius = RoundToInt(zoom);
    // Below a zoom of about 0.25 the arm length rounds to 0 and a cross hair shrinks to one point.
    const int hair = RoundToInt(2.0 * zoom);
    for (int y : ys) {
        for (int x : xs) {
            if (style == kCrossHairs) {
                if (hair == 0) {
                    painter.drawPoint(x, y);
                } else {
                    painter.drawLine(x - hair, y, x + hair, y);
                    painter.drawLine(x, y - hair, x, y + hair);
                }
            } else if (zoom < 0.6f) {
                // Any style other than lines and cross hairs ends up here. The mark grows with the
                // zoom: one point below 0.6, a small plus below 2, then a filled circle, with
                // radius 3 at zoom 3.
                painter.drawPoint(x, y);
            } else if (zoom < 2.0f) {
                painter.drawLine(x - 1, y, x + 1, y);
                painter.drawLine(x, y - 1, x, y + 1);
            } else {
                painter.drawEllipse(QPoint(x, y), radius, radius);
            }
        }
    }
    painter.restore();
}

void TGrid::SnapPoint(QPoint& point) const {
    // Uses the step without widening, so a point can snap between two drawn ones when the grid is
    // dense.
    const int sx = TwipsToPixelsX(spacing_.width() * frequency_.width());
    const int sy = TwipsToPixelsY(-(spacing_.height() * frequency_.height()));
    point.setX(SnapAxis(point.x(), origin_.x(), sx, 1));
    point.setY(SnapAxis(point.y(), origin_.y(), sy, 1));
}

void TGrid::SnapLabelPoint(QPoint& point) const {
    const CQuorviID32Doc* doc = GetActiveLabelDoc();
    // With no active document the grid is measured from (0, 0).
    SnapLabelPoint(point, doc ? doc->GetLabel().GetScreenPos() : QPoint());
}

void TGrid::SnapLabelPoint(QPoint& point, QPoint labelOrigin) const {
    const int stepX = spacing_.width() * frequency_.width();
    const int stepY = spacing_.height() * frequency_.height();
    point.setX(SnapAxis(point.x(), labelOrigin.x(), stepX, 1));
    // Label y grows upward: the grid lies below the origin.
    point.setY(SnapAxis(point.y(), labelOrigin.y(), stepY, -1));
}

void TGrid::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << quint32(display ? 1 : 0) << quint32(snap ? 1 : 0) << qint32(style);
        ar << qint32(spacing_.width()) << qint32(spacing_.height());
        ar << qint32(frequency_.width()) << qint32(frequency_.height());
        ar << quint32(colour);
        return;
    }
    quint32 displayFlag = 0;
    quint32 snapFlag = 0;
    qint32 storedStyle = 0;
    ar >> displayFlag >> snapFlag >> storedStyle;
    // Each pair is one 8-byte block: a short block ends the read with the end-of-file error.
    uchar block[8];
    ar.ReadExact(block, sizeof block);
    const qint32 storedSpacingX = qFromLittleEndian<qint32>(block);
    const qint32 storedSpacingY = qFromLittleEndian<qint32>(block + 4);
    ar.ReadExact(block, sizeof block);
    const qint32 storedFrequencyX = qFromLittleEndian<qint32>(block);
    const qint32 storedFrequencyY = qFromLittleEndian<qint32>(block + 4);
    // Each axis is judged separately, so one bad value does not discard the other.
    const int spacingX = InRange(storedSpacingX, 1, kMaxSpacingX) ? storedSpacingX : kDefaultSpacing;
    const int spacingY = InRange(storedSpacingY, 1, kMaxSpacingY) ? storedSpacingY : kDefaultSpacing;
    const int frequencyX = InRange(storedFrequencyX, 1, kMaxFrequency) ? storedFrequencyX : 1;
    const int frequencyY = InRange(storedFrequencyY, 1, kMaxFrequency) ? storedFrequencyY : 1;
    quint32 storedColour = 0;
    ar >> storedColour;
    // The fields change only after the last read, so a read that breaks off leaves the grid as it
    // was. The style is taken unchecked; Draw shows an unknown one as points.
    display = displayFlag != 0;
    snap = snapFlag != 0;
    style = storedStyle;
    spacing_ = QSize(spacingX, spacingY);
    frequency_ = QSize(frequencyX, frequencyY);
    colour = storedColour;
}
