#include "framework/ui/tracking/drag_detector.h"

#include <QApplication>
#include <cstdlib>

namespace fw {

DragDetector::DragDetector(int distance) : distance_(distance >= 0 ? distance : QApplication::startDragDistance()) {}

void DragDetector::Press(Point point) {
    press_ = point;
    dragging_ = false;
}

bool DragDetector::Move(Point point) {
    // The box reaches distance pixels either side of the press point, as the system's drag rectangle does.
    if (!dragging_ && (std::abs(point.x - press_.x) > distance_ || std::abs(point.y - press_.y) > distance_))
        dragging_ = true;
    return dragging_;
}

} // namespace fw
