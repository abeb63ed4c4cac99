#pragma once
// Shift while dragging a line snaps its angle: the end point is turned about the start point onto the
// horizontal, the 45-degree diagonal of its quadrant (keeping the length) or the vertical. Points are
// client pixels with y growing downward. Shared by the line tool and the line-end drags.

#include <QPoint>

// The angle of the line from start to end in degrees, from asin(dy / length): -90 to 90, 0 for a line of no
// length.
double LineAngleDegrees(QPoint start, QPoint end);

// Below 30 degrees the line becomes horizontal (the end takes the start's y), from 30 to 75 degrees it is
// turned onto the diagonal, above that it becomes vertical (the end takes the start's x). A line of no
// length stays as it is.
QPoint ConstrainLineAngle(QPoint start, QPoint end);
