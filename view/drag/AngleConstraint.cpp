/*
 * Snaps the end point of a dragged line to one of a few directions. LineAngleDegrees measures tilt
 * alone and gives the same value for left and right, so ConstrainLineAngle takes the side from the
 * x coordinates before choosing the turn for RotateAbout.
 */
#include "view/drag/AngleConstraint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns p about centre by degrees (counter-clockwise on the screen for positive angles, as the engine's
// geometry turns with y downward).
QPoint RotateAbout(QPoint centre, QPoint p, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {centre.x() + int(std::lround(dx * c - dy * s)), centre.y() + int(std::lround(dx * s + dy * c))};
}

} // namespace

double LineAngleDegrees(QPoint start, QPoint end) {
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 0.0;
    // Rounding could push the ratio just past 1, where asin returns NaN.
    return std::asin(std::clamp(dy / length, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

QPoint ConstrainLineAngle(QPoint start, QPoint end) {
    if (start == end) return end;
    const double a = LineAngleDegrees(start, end);
    const double magnitude = std::fabs(a);
    if (magnitude < 30.0) return {end.x(), start.y()};
    if (magnitude > 75.0) return {start.x(), end.y()};
    const bool right = end.x() > start.x();
    double turn = 0.0;
    // On the left a positive turn lessens the tilt, so the signs swap. From (0, 0), the end (80,
    // 60) turns by about 8.13 degrees to (71, 71), and (-80, 60) by -8.13 to (-71, 71).
    if (a > 0)
        turn = right ? 45.0 - a : a - 45.0;
    else
        turn = right ? -45.0 - a : a + 45.0;
    return RotateAbout(start, end, turn);
}
