#pragma once
// The angle arithmetic of the rotation handle drag, free of any window. Points are client pixels (y down);
// object angles are degrees, counter-clockwise on the label.

#include <QPoint>

#include <optional>

namespace RotationDrag {

// The smallest rotation step; a step preference below it (0 included) is taken as this.
inline constexpr int kMinStep = 1;
int SafeStep(int stepDegrees);

// The direction of p seen from the centre, radians, single precision: the arc tangent of dy / dx, plus pi
// left of the centre. None when p is the centre itself (it has no direction).
std::optional<float> PointAngle(QPoint centre, QPoint p);

// The object's angle when the mouse turned from pressAngle to currentAngle (radians), starting from
// startDegrees, as a whole multiple of the step.
float SteppedAngle(float startDegrees, float pressAngle, float currentAngle, int stepDegrees);

// Into [0, 360): the fraction kept, the whole degrees taken modulo 360.
float NormalizeAngle(float degrees);

} // namespace RotationDrag
