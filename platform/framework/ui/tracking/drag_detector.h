#pragma once
// Tells a press from the start of a drag: the drag starts once the pointer leaves a small box around the
// press point (the platform's start-drag distance), and a release inside the box is a plain click.

#include "framework/core/gdi.h"

namespace fw {

class DragDetector {
public:
    // distance < 0: the platform's start-drag distance.
    explicit DragDetector(int distance = -1);

    void Press(Point point);
    // True once the pointer has left the box around the press point (and from then on).
    bool Move(Point point);
    bool Dragging() const { return dragging_; }
    int Distance() const { return distance_; }

private:
    int distance_;
    Point press_;
    bool dragging_ = false;
};

} // namespace fw
