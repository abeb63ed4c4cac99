/*
 * Turns mouse positions around a centre into object angles. PointAngle gives the direction at the
 * press and at the current point, SteppedAngle turns their difference into a snapped angle, and
 * NormalizeAngle folds an angle into one turn.
 */
#include "view/drag/RotationDrag.h"

#include "app/helpers/Units.h"
#include "qvd32/objects/CGeom.h"

#include <cmath>

namespace RotationDrag {

// Keeps SteppedAngle from dividing by zero.
int SafeStep(int stepDegrees) {
    return stepDegrees < kMinStep ? kMinStep : stepDegrees;
}

std::optional<float> PointAngle(QPoint centre, QPoint p) {
    const float dx = float(p.x() - centre.x());
    const float dy = float(p.y() - centre.y());
    if (dx == 0.0f && dy == 0.0f) return std::nullopt;
    float angle = 0.0f;
    if (dx == 0.0f)
        angle = dy > 0.0f ? float(CGeom::PI / 2) : float(-CGeom::PI / 2);
    else
        angle = std::atan(dy / dx);
    const int quarter = CGeom::GetQuartile(centre, p);
    // The arc tangent cannot tell opposite directions apart: 10 left and 10 down gives -pi/4, and
    // adding pi makes it 3pi/4.
    if (quarter == 2 || quarter == 3) angle += float(CGeom::PI);
    return angle;
}

float SteppedAngle(float startDegrees, float pressAngle, float currentAngle, int stepDegrees) {
    const int step = SafeStep(stepDegrees);
    // The difference is subtracted because mouse angles grow clockwise with y down, while object
    // angles grow counter-clockwise.
    const float angle = startDegrees - (currentAngle - pressAngle) * 180.0f / float(CGeom::PI);
    // The whole angle is snapped, not the change: from 10 degrees with step 15, an unmoved mouse
    // already gives 15.
    return float(RoundToInt(angle / step) * step);
}

float NormalizeAngle(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    const double whole = std::trunc(double(degrees));
    const double fraction = double(degrees) - whole;
    // -30.5 splits into -30 and -0.5, and the negative sum then becomes 329.5.
    double result = std::fmod(whole, 360.0) + fraction;
    if (result < 0.0) result += 360.0;
    if (result == 0.0) result = 0.0; // no negative zero
    const float out = float(result);
    // A tiny negative fraction rounds up to 360 in single precision.
    return out >= 360.0f ? 0.0f : out;
}

} // namespace RotationDrag
