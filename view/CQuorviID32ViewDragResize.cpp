// The handle drags of the one selected object: the frame drag that resizes it (or, with the Crop tool,
// crops a picture) and the drag of one end of a line. Each records one "Resize" step.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/object.h"
#include "framework/core/strings.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "view/drag/AngleConstraint.h"
#include "view/drag/DragGeometry.h"
#include "view/drag/ResizeDrag.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStrings.h"

namespace {

// A point in page twips to client pixels: to pixels, times the zoom, minus the scroll position.
fw::Point TwipsToClient(QPoint twips, float zoom, QPoint scroll) {
    fw::Point p = DragGeometry::PageTwipsToPixels(twips, zoom);
    // The scroll position is in zoomed pixels, so it comes off after the zoom: a point at pixel
    // 200 with the view scrolled by 50 shows at client 150.
    p.x -= scroll.x();
    p.y -= scroll.y();
    return p;
}

// A picture whose crop was switched off for the drag gets its crop and box back.
void RestoreCrop(CImage& image, const TwRect& box, bool cropped) {
    // The crop state goes first because the box was measured while that state was in force;
    // fitting the box before would size the picture in the wrong state.
    image.SetCropped(cropped);
    ResizeDrag::FitBoundingBox(image, box);
}

} // namespace

// ---- the frame drag ----

class CQuorviID32View::ResizeTracker : public fw::Tracker {
public:
    // The corners are read from the edges as given, before Normalize can swap any sides, so that
    // the handle number still means the same corner. Only the copy kept for drawing is normalised.
    ResizeTracker(CQuorviID32View& view, int handle, const fw::Rect& edges, bool alwaysSquare)
        : view_(view), handle_(handle), alwaysSquare_(alwaysSquare) {
        const ResizeDrag::Corners corners = ResizeDrag::HandleCorners(edges, handle);
        anchor_ = corners.anchor;
        other_ = corners.other;
        rect_ = edges;
        rect_.Normalize();
    }

    // Keeps the overlay's number for the frame, which Track needs to replace it; TrackResize
    // therefore calls this once, right after tracking begins.
    void Start() { frame_ = overlay().AddDragRect(rect_, 1, QBrush(Qt::white)); }
    fw::Rect Frame() const { return rect_; }

protected:
    // Works the frame out afresh from the anchor and the snapped mouse position on each move, so
    // no rounding adds up over a long drag.
    bool Track(fw::Point point) override {
        QPoint current(point.x, point.y);
        view_.SnapClientPoint(current);
        QPoint anchor(anchor_.x, anchor_.y);
        // Scrolling moves the page under the mouse, so the client positions kept from the start
        // must follow it. The anchor is read back from the call and the other corner is shifted by
        // the returned amount: scrolled down by 20, a corner at y 300 is now at 280.
        const QSize scrolled = view_.AutoScrollDrag(anchor, current);
        anchor_ = {anchor.x(), anchor.y()};
        other_.x -= scrolled.width();
        other_.y -= scrolled.height();
        SetScreenMappingDC();
        // Shift keeps the proportions only while it is held; an object that is always square
        // behaves as if it were held throughout.
        rect_ = ResizeDrag::ResizeRectByHandle(anchor_, {current.x(), current.y()}, handle_, other_,
                                               (moveFlags() & fw::MK_SHIFT) || alwaysSquare_, view_.zoom,
                                               view_.MaxObjectExtent());
        overlay().ReplaceDragRect(frame_, rect_);
        return true;
    }

private:
    CQuorviID32View& view_;
    int handle_;
    bool alwaysSquare_;
    fw::Point anchor_;
    fw::Point other_;
    fw::Rect rect_;
    int frame_ = 0;
};

// Takes a rectangle in page twips, lets the user drag its frame in client pixels and hands the
// result back in page twips. The object is only asked whether it must stay square and may be null.
void CQuorviID32View::TrackResize(QPoint press, const fw::Rect& rect, int handle, CLabelObj* object,
                                  std::function<void(bool changed, const fw::Rect& rect)> onEnd) {
    if (!(hoverState == 0 || (hoverState >= 3 && hoverState <= 6))) {
        // A refused drag still reports back, as unchanged, so that a caller that hid its object
        // beforehand can show it again.
        if (onEnd) onEnd(false, rect);
        return;
    }
    SetScreenMappingDC();
    // Edge by edge, so that the corners keep the names of the page-twips rectangle.
    const fw::Point topLeft = TwipsToClient({rect.left, rect.top}, zoom, scroll_);
    const fw::Point bottomRight = TwipsToClient({rect.right, rect.bottom}, zoom, scroll_);
    const fw::Rect edges{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    auto tracker = std::make_unique<ResizeTracker>(*this, handle, edges, object && ResizeDrag::IsAlwaysSquare(*object));
    // Ownership passes to BeginTracking below, so the callback and the Start call reach the
    // tracker through this plain pointer.
    ResizeTracker* resize = tracker.get();
    tracker->onEnd = [this, resize, press, onEnd = std::move(onEnd)](const fw::TrackEnd& end) {
        fw::Rect frame = resize->Frame();
        // Reverses the subtraction in TwipsToClient. The scroll position is read now and not
        // captured at the start, so any scrolling during the drag is counted.
        frame.Offset(scroll_.x(), scroll_.y());
        SetScreenMappingDC();
        const fw::Rect out = DragGeometry::ToRect(DragGeometry::PixelsToPageTwips(frame, zoom));
        update();
        // Released without a move: a plain click at the press point.
        if (!end.changed) SelectAtPoint(press, end.flags & fw::MK_CONTROL, end.flags & fw::MK_SHIFT, true);
        // Runs after a plain click too, with changed false, because the caller has its
        // preparations to take back either way.
        if (onEnd) onEnd(end.changed, out);
    };
    BeginTracking(std::move(tracker), press, fw::HeldKeyFlags());
    resize->Start();
}

// Hides the object, drops the selection and leaves the frame to TrackResize; the callback then
// applies the result and restores both.
void CQuorviID32View::DragResizeRect(CLabelObj* object, int handle, QPoint press) {
    CQuorviID32Doc* doc = GetDocument();
    CQVDLabel& label = doc->GetLabel();
    // Two copies with different uses: this one stays in the object's own label coordinates for
    // RestoreCrop, while the next is converted in place to page coordinates for the drag.
    const TwRect box = object->GetBoundingBox();
    TwRect page = box;
    label.GetLayout().GetObjScrCoord(object->GetLabel(), page);
    // Taken before anything changes; recorded only when the frame moved.
    auto snapshot =
        std::make_shared<std::unique_ptr<TUndoProps>>(TUndoProps::Snapshot(object, label, fw::Str(kIdsUndoResize)));
    object->SetVisible(false);

    auto* image =
        fw::IsExactly<CImage>(object) && GetCurrentTool() == ID_TOOL_CROP ? static_cast<CImage*>(object) : nullptr;
    // From here on a non-null image means a crop: it is set only for an exact CImage under the
    // Crop tool. A picture under another tool is resized like other objects.
    const bool wasCropped = image && image->IsCropped();
    if (image) {
        // The whole picture shows while the crop rectangle is dragged.
        object->SetVisible(true);
        image->SetCropped(false);
    }
    update();
    selection.Select(nullptr);

    // The callback looks the object up again by its ID instead of keeping the pointer, and does
    // nothing if the document or the object has gone by then.
    const int objectId = object->GetID();
    TrackResize(
        press, DragGeometry::ToRect(page), handle, object,
        [this, objectId, snapshot, box, cropping = image != nullptr, wasCropped](bool changed, const fw::Rect& rect) {
            CQuorviID32Doc* doc = GetDocument();
            if (!doc) return;
            CQVDLabel& label = doc->GetLabel();
            CLabelObj* object = label.GetObject(objectId);
            if (!object) return;
            CImage* image = cropping ? dynamic_cast<CImage*>(object) : nullptr;
            if (changed) {
                // The step was taken before the crop was switched off, so undo returns to the true
                // former state. It sits in a shared pointer because std::function needs a copyable
                // callback, and it is moved out here once.
                undoStack.Push(std::move(*snapshot));
                QPoint cell;
                TwRect target;
                label.GetLayout().GetObjLabelCoord(DragGeometry::ToTwRect(rect), cell, target, false);
                if (image) {
                    // A refused crop leaves the picture as it was (the step is recorded all the same).
                    if (!ResizeDrag::CropShownPicture(*image, target)) RestoreCrop(*image, box, wasCropped);
                } else {
                    ResizeDrag::FitBoundingBox(*object, target);
                    // The frame may have been dragged into another label of the page, so the
                    // object takes the cell that its new box was computed for.
                    object->SetLabel(cell);
                }
            } else if (image) {
                // Without a move the crop that was switched off for the drag must still be put
                // back; other objects were only hidden.
                RestoreCrop(*image, box, wasCropped);
            }
            object->SetVisible(true);
            update();
            selection.Select(object);
            doc->SetModifiedFlag(true);
        });
}

// ---- the line-end drag ----

class CQuorviID32View::LineEndTracker : public fw::Tracker {
public:
    // The anchor stays fixed for the whole drag; unlike the frame drag, this tracker does not ask
    // the view to scroll.
    LineEndTracker(CQuorviID32View& view, fw::Point anchor, fw::Point end) : view_(view), anchor_(anchor), end_(end) {}

    void Start() { line_ = overlay().AddLine(anchor_, end_, fw::Overlay::Not); }
    fw::Point Anchor() const { return anchor_; }
    fw::Point End() const { return end_; }

protected:
    bool Track(fw::Point point) override {
        QPoint current(point.x, point.y);
        view_.SnapClientPoint(current);
        fw::Point next{current.x(), current.y()};
        if (next == end_) return true;
        if (moveFlags() & fw::MK_SHIFT) {
            // The angle is applied after the snap and so wins over it: with Shift held the end may
            // lie off the snapped point.
            const QPoint constrained = ConstrainLineAngle(QPoint(anchor_.x, anchor_.y), current);
            next = {constrained.x(), constrained.y()};
        }
        overlay().ReplaceLine(line_, anchor_, next);
        end_ = next;
        return true;
    }

private:
    CQuorviID32View& view_;
    fw::Point anchor_;
    fw::Point end_;
    int line_ = 0;
};

// Takes both ends in page twips and returns them the same way, the fixed one first.
void CQuorviID32View::TrackLineEndpoint(QPoint anchor, QPoint moving,
                                        std::function<void(bool moved, QPoint anchor, QPoint moving)> onEnd) {
    SetScreenMappingDC();
    const fw::Point start = TwipsToClient(anchor, zoom, scroll_);
    const fw::Point end = TwipsToClient(moving, zoom, scroll_);
    auto tracker = std::make_unique<LineEndTracker>(*this, start, end);
    LineEndTracker* line = tracker.get();
    tracker->onEnd = [this, line, onEnd = std::move(onEnd)](const fw::TrackEnd& how) {
        SetScreenMappingDC();
        // The way back from TwipsToClient: ClientToLabel first, then pixels to twips.
        const auto toTwips = [this](fw::Point client) {
            QPoint p(client.x, client.y);
            ClientToLabel(p);
            fw::Point twips{p.x(), p.y()};
            PixelsToTwips(twips);
            return QPoint(twips.x, twips.y);
        };
        // The fixed end makes the round trip through whole pixels as well. At 96 pixels per inch
        // and zoom 1 a pixel is 15 twips, so 1000 twips comes back as 990 or 1005.
        const QPoint anchorTwips = toTwips(line->Anchor());
        const QPoint endTwips = toTwips(line->End());
        update();
        if (onEnd) onEnd(how.changed, anchorTwips, endTwips);
    };
    // The drag starts where the mouse pressed the handle.
    BeginTracking(std::move(tracker), CursorPosition(), fw::HeldKeyFlags());
    line->Start();
}

void CQuorviID32View::DragLineEnd(CLabelObj* object, int handle, QPoint press) {
    (void)press;
    // The cast is unchecked; DragResizeHandle calls this only after a dynamic_cast to CLine has
    // succeeded.
    auto* line = static_cast<CLine*>(object);
    CQuorviID32Doc* doc = GetDocument();
    CQVDLabel& label = doc->GetLabel();
    // The ends as they show: on a turned label the line is drawn turned about its middle.
    QPoint first, second;
    ResizeDrag::GetShownLineEnds(*line, first, second);
    QPoint firstPage = first, secondPage = second;
    label.GetLayout().GetObjScrCoord(line->GetLabel(), firstPage);
    label.GetLayout().GetObjScrCoord(line->GetLabel(), secondPage);
    line->SetVisible(false);
    update();
    // The bottom right handle stands for the second end; whichever other handle was hit moves the
    // first.
    const bool secondEnd = handle == TSelectList::kBottomRight;
    selection.Select(nullptr);

    const int objectId = line->GetID();
    // The end that stays is passed first. Dragging the first end therefore makes the old second
    // end the anchor, and the two change places when the line is written back.
    TrackLineEndpoint(secondEnd ? firstPage : secondPage, secondEnd ? secondPage : firstPage,
                      [this, objectId](bool moved, QPoint fixedPage, QPoint movingPage) {
                          CQuorviID32Doc* doc = GetDocument();
                          if (!doc) return;
                          CQVDLabel& label = doc->GetLabel();
                          auto* line = dynamic_cast<CLine*>(label.GetObject(objectId));
                          if (!line) return;
                          if (moved) {
                              // Must come before SetLabel and SetShownLineEnds, as the snapshot
                              // reads the line as it stands. It can wait until now because the
                              // line's ends are untouched during the drag.
                              undoStack.Push(TUndoProps::Snapshot(line, label, fw::Str(kIdsUndoResize)));
                              // Both ends in the cell of the end that stayed, so that a line that reaches
                              // into a neighbouring label keeps both its ends where they were dragged.
                              const CLabelLayout& layout = label.GetLayout();
                              QPoint cell, fixed, moving;
                              // This call finds the cell and the next one takes it as given, so
                              // their order matters.
                              layout.GetObjLabelCoord(fixedPage, cell, fixed, false);
                              layout.GetObjLabelCoord(movingPage, cell, moving, true);
                              line->SetLabel(cell);
                              ResizeDrag::SetShownLineEnds(*line, fixed, moving);
                              // The dragged end (now the second one) snaps to the guides and the grid.
                              QPoint snapped = movingPage;
                              // Snapping works on page coordinates, so it is done on a copy of the
                              // page point, which is then converted into the same cell again. The
                              // fixed end is not snapped.
                              doc->SnapLabelPointToGuides(snapped);
                              layout.GetObjLabelCoord(snapped, cell, moving, true);
                              ResizeDrag::SetShownLineEnds(*line, fixed, moving);
                          }
                          line->SetVisible(true);
                          selection.Select(line);
                          update();
                          doc->SetModifiedFlag(true);
                      });
}

// ---- the press ----

bool CQuorviID32View::DragResizeHandle(QPoint point) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    // These are hover states that TrackResize accepts too, so a drag let through here is not
    // refused there. The checks change nothing, and false leaves the press to the caller.
    if (hoverState < 3 || hoverState > 6 || selection.IsSheetOpen() || selection.GetCount() != 1) return false;
    CLabelObj* object = selection.GetFirst();
    // The drag frame is an upright rectangle, which matches the object's outline only at quarter
    // turns.
    if (!ResizeDrag::IsQuarterTurn(object->GetRotation())) return false;
    const auto* image = dynamic_cast<const CImage*>(object);
    if (image && GetCurrentTool() == ID_TOOL_CROP) {
        // Under the Crop tool a picture is asked whether it can be cropped, not whether it can be
        // resized.
        if (!image->IsCroppable()) return false;
    } else if (!object->CanResize()) {
        return false;
    }
    // Groups are turned away here even when CanResize allows them.
    if (dynamic_cast<const CGroupedObject*>(object)) return false;

    SetScreenMappingDC();
    // The hit test needs the converted point, while the drags below start from the client point,
    // so the conversion is made on a copy.
    QPoint unzoomed = point;
    ClientToLabel(unzoomed);
    CLabelObj* hit = nullptr;
    const int handle = selection.HitTestHandle({unzoomed.x(), unzoomed.y()}, zoom, doc->GetLabel(), &hit);
    // The hover state said a handle; a press that finds none is passed on.
    if (handle == TSelectList::kNoHandle) return false;
    // A line is changed by moving one end, not by fitting a box, so it takes its own path.
    if (dynamic_cast<CLine*>(object))
        DragLineEnd(object, handle, point);
    else
        DragResizeRect(object, handle, point);
    return true;
}
