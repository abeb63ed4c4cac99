// Quarter turns of the whole label: the page, the grid of labels and every object turn together, so
// that the page looks rotated. A turn one way undone by a turn the other way restores every field.

#include "qvd32/label/CQVDLabel.h"

#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CLabelObj.h"

namespace {

// A point in y-up coordinates of a box `width` x `height` (top-left at 0,0), turned with the box.
QPoint TurnPoint(QPoint p, int width, int height, bool clockwise) {
    return clockwise ? QPoint(height + p.y(), -p.x()) : QPoint(-p.y(), p.x() - width);
}

float TurnAngle(float deg, bool clockwise) {
    float r = clockwise ? deg - 90.0f : deg + 90.0f;
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

} // namespace

void CQVDLabel::Rotate(bool clockwise) {
    const CLabelLayout old = layout_;
    const QSize page = old.GetPageSize();
    const QSize label = old.GetLabelSize();
    const QSize margins = old.GetMargins();
    const QSize grid = old.GetNumAcrossDown();
    const QSize repeat = old.GetRepeatSize();
    const int across = std::max(1, grid.width());
    const int down = std::max(1, grid.height());

    CLabelLayout turned = old;
    turned.SetPageSize(page.transposed());
    turned.SetLabelSize(label.height(), label.width());
    turned.SetNumAcrossDown(down, across);
    turned.SetRepeatSize(repeat.height(), repeat.width());
    if (clockwise) {
        const int bottom = page.height() - margins.height() - ((down - 1) * repeat.height() + label.height());
        turned.SetMargins(bottom, margins.width());
    } else {
        const int right = page.width() - margins.width() - ((across - 1) * repeat.width() + label.width());
        turned.SetMargins(margins.height(), right);
    }
    layout_.AssignAll(turned);

    const auto turnObject = [&](CLabelObj& o) {
        if (LabelTree::IsGroup(o)) return;
        QPoint pivot;
        o.GetCenter(pivot);
        const QPoint target = TurnPoint(pivot, label.width(), label.height(), clockwise);
        const QPoint cell = o.GetLabel();
        o.SetLabel(clockwise ? QPoint(down - 1 - cell.y(), cell.x()) : QPoint(cell.y(), across - 1 - cell.x()));
        const QPoint origin = o.GetPosition() + (target - pivot);
        o.SetPosition(origin.x(), origin.y());
        o.SetRotation(TurnAngle(o.GetRotation(), clockwise));
    };
    for (auto& top : objects_) {
        LabelTree::ForEach(*top, turnObject);
        // Groups take their box from the turned members, innermost first.
        std::vector<CGroupedObject*> groups;
        LabelTree::ForEach(*top, [&](CLabelObj& o) {
            if (auto* g = dynamic_cast<CGroupedObject*>(&o)) groups.push_back(g);
        });
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
            (*it)->ReformGroup(&layout_);
    }
}
