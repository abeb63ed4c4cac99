// The move drag of selected objects. It starts as an outline of the objects' common box that the caller
// applies when the button comes up; held still for a second first, it turns live: the objects follow the
// mouse, each step applied and recorded at once.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/drag/DragGeometry.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStrings.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

class CQuorviID32View::MoveTracker : public fw::Tracker {
public:
    MoveTracker(CQuorviID32View& view, QPoint snappedPress, const fw::Rect& accumulated,
                std::vector<CLabelObj*> objects)
        : view_(view), objects_(std::move(objects)), previous_(snappedPress), accumulated_(accumulated) {
        outline_ = accumulated_;
        outline_.Offset(-view_.scroll_.x(), -view_.scroll_.y());
    }

    // The outline as the drag starts, and the one-second timer of live mode.
    void Start() {
        frame_ = overlay().AddDragRect(outline_, 1, QBrush(Qt::white));
        StartTimer(int(kMoveTimerId), kMoveTimerMs);
    }

    bool live = false;
    bool moved = false;
    fw::Rect Outline() const { return outline_; }

protected:
    bool Track(fw::Point point) override {
        QPoint current(point.x, point.y);
        const bool scrolled = view_.AutoScrollMove(accumulated_, current, live);
        view_.OffsetMoveOutline(outline_, current, previous_, accumulated_);
        if (!live) {
            overlay().ReplaceDragRect(frame_, outline_);
        } else if (!scrolled) {
            // The plain outline of the switch to live mode goes with the first step.
            if (frame_) overlay().Remove(frame_);
            frame_ = 0;
            fw::Rect scrolledOutline = outline_;
            scrolledOutline.Offset(view_.scroll_.x(), view_.scroll_.y());
            SetScreenMappingDC();
            view_.MoveObjectsToRect(DragGeometry::ToRect(DragGeometry::PixelsToPageTwips(scrolledOutline, view_.zoom)),
                                    objects_);
        }
        previous_ = current;
        moved = true;
        return true;
    }

    void OnTimer(int id) override {
        if (id != int(kMoveTimerId) || moved || live) return;
        // Live from now on: the outline is drawn once, plainly in white, where the objects are.
        overlay().Remove(frame_);
        QPainterPath path;
        path.addRect(QRectF(outline_.left, outline_.top, outline_.Width(), outline_.Height()));
        frame_ = overlay().AddPath(path, fw::Overlay::Copy, QPen(Qt::white));
        live = true;
        KillTimer(id);
    }

private:
    CQuorviID32View& view_;
    std::vector<CLabelObj*> objects_;
    QPoint previous_;      // Q: the point of the last handled move (at first the snapped press)
    fw::Rect accumulated_; // A: scrolled pixels, every move and scroll, never snapped
    fw::Rect outline_;     // O: client pixels, snapped
    int frame_ = 0;
};

void CQuorviID32View::TrackMove(QPoint press, const fw::Rect& bounds, std::vector<CLabelObj*> objects,
                                std::function<void(int result, const fw::Rect& bounds)> onEnd) {
    QPoint snapped = press;
    SnapClientPoint(snapped);
    SetScreenMappingDC();
    const fw::Rect accumulated = DragGeometry::PageTwipsToPixels(DragGeometry::ToTwRect(bounds), zoom);

    auto tracker = std::make_unique<MoveTracker>(*this, snapped, accumulated, std::move(objects));
    MoveTracker* move = tracker.get();
    tracker->onEnd = [this, move, bounds, onEnd = std::move(onEnd)](const fw::TrackEnd&) {
        update();
        fw::Rect result = bounds;
        if (move->moved) {
            fw::Rect scrolledOutline = move->Outline();
            scrolledOutline.Offset(scroll_.x(), scroll_.y());
            SetScreenMappingDC();
            result = DragGeometry::ToRect(DragGeometry::PixelsToPageTwips(scrolledOutline, zoom));
        }
        const int code = move->live ? 2 : (move->moved ? 1 : 0);
        if (onEnd) onEnd(code, result);
    };
    BeginTracking(std::move(tracker), press, fw::HeldKeyFlags());
    move->Start();
}

bool CQuorviID32View::AutoScrollMove(fw::Rect& accumulated, QPoint& current, bool live) {
    (void)live; // the outline is an overlay: nothing needs erasing before the view scrolls
    const QPoint before = scroll_;
    const QSize client = GetClientSize();
    const QPoint limit(std::max(total_.width() - client.width(), 0), std::max(total_.height() - client.height(), 0));
    bool scrolled = false;
    if (current.x() < 0) {
        if (scroll_.x() == 0) {
            current.setX(0);
        } else {
            OnHScroll(kLineUp);
            scrolled = true;
        }
    } else if (current.x() > client.width()) {
        if (scroll_.x() < limit.x()) {
            OnHScroll(kLineDown);
            scrolled = true;
        } else {
            current.setX(client.width());
        }
    }
    if (current.y() < 0) {
        if (scroll_.y() == 0) {
            current.setY(0);
        } else {
            OnVScroll(kLineUp);
            scrolled = true;
        }
    } else if (current.y() > client.height()) {
        if (scroll_.y() < limit.y()) {
            OnVScroll(kLineDown);
            scrolled = true;
        } else {
            current.setY(client.height());
        }
    }
    if (!scrolled || scroll_ == before) return false;
    accumulated.Offset(scroll_.x() - before.x(), scroll_.y() - before.y());
    return true;
}

void CQuorviID32View::OffsetMoveOutline(fw::Rect& outline, QPoint current, QPoint previous, fw::Rect& accumulated) {
    accumulated.Offset(current.x() - previous.x(), current.y() - previous.y());
    outline = accumulated;
    outline.Offset(-scroll_.x(), -scroll_.y());
    outline.Normalize();
    SnapDragRect(outline, accumulated);
}

void CQuorviID32View::MoveObjectsToRect(const fw::Rect& target, const std::vector<CLabelObj*>& objects) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || objects.empty()) return;
    CQVDLabel& label = doc->GetLabel();
    const CLabelLayout& layout = label.GetLayout();
    const QString name = fw::Str(kIdsUndoMove);
    auto record = std::make_unique<TUndoMultiOp>(name);
    const QPoint shift = DragGeometry::CentreShift(layout.GetObjScrCoord(objects), DragGeometry::ToTwRect(target));
    for (CLabelObj* object : objects) {
        record->Add(TUndoProps::Snapshot(object, label, name));
        DragGeometry::MoveObject(*object, layout, shift);
    }
    SendRulers(kHintHorzMark, {kHiddenMark, nullptr});
    SendRulers(kHintVertMark, {kHiddenMark, nullptr});
    undoStack.Push(std::move(record));
    doc->SetModifiedFlag(true);
    update();
}
