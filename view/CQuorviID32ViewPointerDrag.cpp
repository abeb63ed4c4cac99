// What every drag of the view shares (snapping points and rectangles, the rubber rectangle, automatic
// scrolling at the edges, the cursor moved by the arrow keys, the tracking position in the status bar), the
// view's side of the drag trackers, and the two drags of the left button on empty space: the empty-area
// drag (creation rectangle, rubber band, zoom rectangle, or a click) and the line tool.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/status_bar.h"
#include "framework/ui/tracking/drag_detector.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CLine.h"
#include "view/drag/AngleConstraint.h"
#include "view/guides/TGuide.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kCursorPane = 59145;
// A click with these tools makes an object in a box of this many pixels from the press point.
constexpr int kClickCreationSize = 100;

// The answer is taken at the press and decides whether the anchor and the moving corner snap to
// guides and whether the frame's width is limited; FinishDragRect asks again to choose between
// creating and selecting.
bool IsCreatingTool(int tool) {
    switch (tool) {
    case ID_TOOL_BARCODE:
    case ID_TOOL_TEXT:
    case ID_TOOL_RICHTEXT:
    case ID_TOOL_RECTANGLE:
    case ID_TOOL_ROUNDRECT:
    case ID_TOOL_ELLIPSE:
    case ID_TOOL_LINE:
    case ID_TOOL_PICTURE:
        return true;
    default:
        return false;
    }
}

fw::Point ToPoint(QPoint p) {
    return {p.x(), p.y()};
}

QPoint ToQPoint(fw::Point p) {
    return {p.x, p.y};
}

// The smaller correction of two edges; a tie takes the second edge.
int PickCorrection(bool firstSnapped, int first, bool secondSnapped, int second) {
    // Corrections of -3 and 5 give -3, as the smaller move wins. An edge that did not snap has no
    // say, whatever its correction.
    if (firstSnapped && secondSnapped) return std::abs(first) < std::abs(second) ? first : second;
    if (firstSnapped) return first;
    if (secondSnapped) return second;
    return 0;
}

} // namespace

// ---- the view as the host of its drags ----

class CQuorviID32View::PointerTrackerHost : public fw::TrackerHost {
public:
    explicit PointerTrackerHost(CQuorviID32View& view) : view_(view) {}

    void ReportTrackingPosition(fw::Point client) override {
        // Stored in client pixels before the status bar is written, because CursorPosition returns
        // this value and the arrow keys step on from it.
        view_.cursorPosition_ = ToQPoint(client);
        view_.ReportCursorPosition(view_.ShowTrackingPosition(ToQPoint(client)));
    }
    void HideRulerMarks() override {
        view_.SendRulers(kHintHorzMark, {kHiddenMark, nullptr});
        view_.SendRulers(kHintVertMark, {kHiddenMark, nullptr});
    }
    void ShowRulerMarks(fw::Point raw) override {
        view_.SendRulers(kHintHorzMark, {raw.x, nullptr});
        view_.SendRulers(kHintVertMark, {raw.y, nullptr});
    }
    fw::Point ClampToClient(fw::Point p) const override {
        const QSize client = view_.GetClientSize();
        // The inner max keeps the upper bound from falling below 0 in a client area without size,
        // where std::clamp would be undefined. A client 800 pixels wide allows x from 0 to 799.
        return {std::clamp(p.x, 0, std::max(0, client.width() - 1)),
                std::clamp(p.y, 0, std::max(0, client.height() - 1))};
    }
    fw::Size KeyboardStepPixels() const override {
        // Hundredths of an inch; the y conversion of the label space points up, the cursor's down.
        const TPreferences& prefs = view_.Prefs();
        // There are 1440 twips to the inch, so a preference of 10 becomes 144 twips before it is
        // turned into pixels.
        const int x = RoundToInt(prefs.keyboardStepX / 100.0 * 1440.0);
        const int y = RoundToInt(prefs.keyboardStepY / 100.0 * 1440.0);
        // The y step is negated so that a positive preference gives a positive cy, which
        // AutoScrollOnKey adds for the Down key.
        return {TwipsToPixelsX(x), -TwipsToPixelsY(y)};
    }

private:
    CQuorviID32View& view_;
};

fw::TrackerHost& CQuorviID32View::TrackingHost() {
    // Made on first use and kept for later drags; it holds a plain reference to the view, which
    // therefore has to outlive it.
    if (!trackingHost_) trackingHost_ = std::make_shared<PointerTrackerHost>(*this);
    return *trackingHost_;
}

// Takes over the tracker and starts it. The caller must have set onEnd already, since it is moved
// out here and wrapped in a callback that also releases the tracker. The press is in client
// pixels.
void CQuorviID32View::BeginTracking(std::unique_ptr<fw::Tracker> tracker, QPoint press, unsigned flags) {
    if (!tracker) return;
    if (tracker_) {
        // One drag at a time: a new one ends the old as a capture loss would.
        tracker_->CaptureLost();
    }
    // The pointer turns null when the view is destroyed, so a late change or end of the drag does
    // not touch the view's members through it.
    QPointer<CQuorviID32View> self(this);
    tracker->overlay().onChanged = [self](const QRegion& area) {
        if (self) self->update(area);
    };
    fw::Tracker* raw = tracker.get();
    auto then = std::move(tracker->onEnd);
    tracker->onEnd = [self, raw, then](const fw::TrackEnd& end) {
        std::unique_ptr<fw::Tracker> done;
        // The tracker leaves tracker_ before the caller's callback runs, so that callback can
        // begin another drag without ending this one again. The local keeps it alive meanwhile,
        // because the callbacks read results such as the frame out of it. The comparison leaves a
        // different, newer tracker in its place.
        if (self && self->tracker_.get() == raw) done = std::move(self->tracker_);
        if (self) self->spaceDown_ = false;
        if (then) then(end);
        // The tracker may still be on the call stack (its event filter or timer): it goes afterwards.
        if (done) done.release()->deleteLater();
    };
    // Stored before Begin, so the wrapped onEnd finds its tracker here even if the drag ends
    // straight away.
    tracker_ = std::move(tracker);
    tracker_->Begin(this, TrackingHost(), ToPoint(press), flags);
}

void CQuorviID32View::PaintTrackerOverlay(QPainter& painter) {
    if (!tracker_ || tracker_->overlay().IsEmpty()) return;
    const QImage* buffer = doubleBuffer.GetMemDC();
    // Limited to the window, so that the copy below is no larger than what can be seen.
    const QRect area = tracker_->overlay().Area().boundingRect() & rect();
    if (area.isEmpty()) return;
    if (!buffer || !buffer->rect().contains(area)) {
        // No picture to compose over (not painted yet): straight onto the window.
        tracker_->overlay().Paint(painter);
        return;
    }
    // Composed over a copy of the picture, so the raster operations act on the label's pixels.
    QImage part = buffer->copy(area);
    // The overlay's shapes are in client pixels while the copy starts at its own (0, 0); the
    // corner passed here relates the two.
    tracker_->overlay().ComposeInto(part, area.topLeft());
    painter.drawImage(area.topLeft(), part);
}

// ---- snapping ----

void CQuorviID32View::SnapClientPoint(QPoint& point, bool screen) {
    CQuorviID32Doc* doc = GetDocument();
    // Without a document the point goes back untouched, still in the coordinates it came in.
    if (!doc) return;
    if (screen) point = mapFromGlobal(point);
    QPoint p = point;
    ClientToLabel(p);
    bool xSnapped = false;
    bool ySnapped = false;
    doc->SnapPointToGuides(p, xSnapped, ySnapped);
    // The way back from label pixels multiplies by the zoom and then takes off the scroll: label x
    // 150 at zoom 2 with a scroll of 40 gives client x 260. This is done whether or not a guide
    // took the point, so at zoom 4 the result lies on a multiple of 4 less the scroll.
    point = QPoint(RoundToInt(p.x() * double(zoom)) - scroll_.x(), RoundToInt(p.y() * double(zoom)) - scroll_.y());
    if (screen) point = mapToGlobal(point);
}

// Moves out without resizing it, by what the edges of probe need to reach a guide. Both rectangles
// are in zoomed pixels that still include the scroll, so the scroll comes off before an edge is
// treated as a client point.
void CQuorviID32View::SnapDragRect(fw::Rect& out, const fw::Rect& probe) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    // Each edge snaps on its own; the correction is in scrolled pixels.
    auto snapEdge = [&](QPoint client, bool horizontal, int edge, int& correction) {
        ClientToLabel(client);
        bool xSnapped = false;
        bool ySnapped = false;
        doc->SnapPointToGuides(client, xSnapped, ySnapped);
        const int snapped = horizontal ? client.x() : client.y();
        // With zoom 2, an edge at 300 that snaps to label pixel 152 gets 304 - 300 = 4. An
        // unsnapped edge may get a rounding remainder here, which PickCorrection ignores because
        // of the returned flag.
        correction = RoundToInt(snapped * double(zoom)) - edge;
        return horizontal ? xSnapped : ySnapped;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    // The 0 only fills the other coordinate; snapEdge reads back just the axis it was asked for.
    const bool l = snapEdge(QPoint(probe.left - scroll_.x(), 0), true, probe.left, left);
    const bool r = snapEdge(QPoint(probe.right - scroll_.x(), 0), true, probe.right, right);
    const bool t = snapEdge(QPoint(0, probe.top - scroll_.y()), false, probe.top, top);
    const bool b = snapEdge(QPoint(0, probe.bottom - scroll_.y()), false, probe.bottom, bottom);
    out.Offset(PickCorrection(l, left, r, right), PickCorrection(t, top, b, bottom));
}

// The counterpart of SnapDragRect for a rectangle already in label coordinates: no zoom or scroll
// enters, and the size stays as it was.
void CQuorviID32View::SnapRectOffset(fw::Rect& rect) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    QPoint first(rect.left, rect.top);
    QPoint second(rect.right, rect.bottom);
    doc->SnapLabelPointToGuides(first);
    doc->SnapLabelPointToGuides(second);
    // A difference of 0 is read as "not snapped", so the opposite edge then decides the shift
    // alone.
    const int dl = first.x() - rect.left;
    const int dr = second.x() - rect.right;
    const int dt = first.y() - rect.top;
    const int db = second.y() - rect.bottom;
    rect.Offset(PickCorrection(dl != 0, dl, dr != 0, dr), PickCorrection(dt != 0, dt, db != 0, db));
}

void CQuorviID32View::NormalizeDragRect(fw::Rect& out, QPoint anchor, QPoint current, bool limitWidth,
                                        bool square) const {
    // Sorted first, so width and height are not negative below, whichever way the user drags. The
    // anchor's position relative to the current point is asked again later to tell which edges may
    // move.
    out = {std::min(anchor.x(), current.x()), std::min(anchor.y(), current.y()), std::max(anchor.x(), current.x()),
           std::max(anchor.y(), current.y())};
    if (limitWidth) {
        const int extent = GetMaxObjectExtent();
        // The floor keeps the division below away from a zoom of 0.
        const double z = std::max(double(zoom), 1e-6);
        // The limit is in twips at zoom 1, so the frame's width is converted and divided by the
        // zoom before the comparison. An extent of 0 or less means no limit.
        if (extent > 0 && PixelsToTwipsX(out.Width()) / z > extent) {
            const int width = RoundToInt(TwipsToPixelsX(extent) * z);
            // The edge at the anchor stays and the one under the cursor is pulled in. With 500
            // pixels allowed, a drag from x 100 to 900 gives 100 to 600, and one from 900 to 100
            // gives 400 to 900.
            if (current.x() > anchor.x())
                out.right = out.left + width;
            else
                out.left = out.right - width;
        }
    }
    if (square) {
        // The longer side sets the size and the anchor's corner stays fixed. From (100, 100) to
        // (160, 130) the frame is 60 by 30, so the bottom moves to 160; dragged up to (160, 70)
        // instead, the top moves to 40.
        if (out.Height() > out.Width()) {
            if (anchor.x() > current.x())
                out.left = out.right - out.Height();
            else
                out.right = out.left + out.Height();
        } else {
            if (anchor.y() > current.y())
                out.top = out.bottom - out.Width();
            else
                out.bottom = out.top + out.Width();
        }
    }
}

// ---- automatic scrolling and the cursor keys ----

namespace {

// One axis of the edge rule: scroll a line where the position allows, else clamp to the edge.
template <class Scroll> void ScrollAxis(int& current, int clientEnd, int position, int limit, Scroll scroll) {
    // While scrolling is still possible the coordinate stays outside, so a further call with the
    // same point scrolls again. In a client 800 wide, x -12 at scroll 30 scrolls one line and
    // stays -12; at scroll 0 it becomes 0. The value 800 itself counts as inside.
    if (current < 0) {
        if (position != 0)
            scroll(CQuorviID32View::kLineUp);
        else
            current = 0;
    } else if (current > clientEnd) {
        if (position < limit)
            scroll(CQuorviID32View::kLineDown);
        else
            current = clientEnd;
    }
}

} // namespace

// Scrolls at most one line per axis when the current point is outside the client area, and returns
// the distance scrolled. Call it before building a frame, as it may change both points.
QSize CQuorviID32View::AutoScrollDrag(QPoint& anchor, QPoint& current) {
    // The overlay is state, not pixels on the window: nothing needs erasing before the scroll.
    const QPoint before = scroll_;
    const QSize client = GetClientSize();
    // A label smaller than the window has a limit of 0, so the point is clamped at the far edge
    // instead of scrolling.
    const QPoint limit(std::max(0, total_.width() - client.width()), std::max(0, total_.height() - client.height()));
    int x = current.x();
    int y = current.y();
    ScrollAxis(x, client.width(), scroll_.x(), limit.x(), [this](ScrollAction a) { OnHScroll(a); });
    ScrollAxis(y, client.height(), scroll_.y(), limit.y(), [this](ScrollAction a) { OnVScroll(a); });
    current = QPoint(x, y);
    // Measured from the real scroll position, so a step cut short at the end of the range is
    // counted at its true length.
    const QPoint delta = scroll_ - before;
    // The anchor is in client pixels but belongs to a point of the label, so it moves against the
    // scroll: when the scroll goes from 30 to 46, an anchor at 200 becomes 184.
    anchor -= delta;
    return QSize(delta.x(), delta.y());
}

void CQuorviID32View::AutoScrollLineTool(QPoint& anchor, QPoint& current) {
    AutoScrollDrag(anchor, current);
}

// Moves the cursor by one keyboard step and does not scroll itself; the result is clamped to the
// client area. Keys other than the four arrows leave the cursor alone.
void CQuorviID32View::AutoScrollOnKey(int key) {
    const fw::Size step = TrackingHost().KeyboardStepPixels();
    QPoint p = CursorPosition();
    switch (key) {
    case Qt::Key_Left:
        p.rx() -= step.cx;
        break;
    case Qt::Key_Right:
        p.rx() += step.cx;
        break;
    case Qt::Key_Up:
        p.ry() -= step.cy;
        break;
    case Qt::Key_Down:
        p.ry() += step.cy;
        break;
    default:
        return;
    }
    SetCursorPosition(ToQPoint(TrackingHost().ClampToClient(ToPoint(p))));
}

QPoint CQuorviID32View::CursorPosition() const {
    // A negative coordinate means there is no usable remembered position, and the system's pointer
    // is asked instead.
    if (cursorPosition_.x() >= 0 && cursorPosition_.y() >= 0) return cursorPosition_;
    return mapFromGlobal(QCursor::pos());
}

void CQuorviID32View::SetCursorPosition(QPoint client) {
    cursorPosition_ = client;
    // Only X11 lets a program move the pointer; elsewhere the remembered position stands in for it.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) QCursor::setPos(mapToGlobal(client));
}

// ---- the tracking position ----

QPoint CQuorviID32View::ShowTrackingPosition(QPoint client) const {
    const double z = std::max(double(zoom), 1e-6);
    QPoint raw;
    // Positions are shown relative to the layout's raw position; without a document the origin
    // stays (0, 0).
    if (const CQuorviID32Doc* doc = GetDocument()) raw = doc->GetLabel().GetLayout().GetRawPosition();
    // The scroll is added in pixels before the conversion, the zoom divided out after it, and the
    // origin taken off last, as it is in unzoomed twips. If the conversion gives 2880 at zoom 2
    // and the origin is 360, the result is 1080.
    return {RoundToInt(PixelsToTwipsX(client.x() + scroll_.x()) / z) - raw.x(),
            RoundToInt(PixelsToTwipsY(client.y() + scroll_.y()) / z) - raw.y()};
}

void CQuorviID32View::ReportCursorPosition(QPoint twips) {
    fw::App* app = fw::App::Instance();
    fw::MainFrame* frame = app ? app->GetMainWnd() : nullptr;
    fw::StatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    // Application, main frame, status bar and pane may each be absent; the position is then simply
    // not shown.
    if (!bar) return;
    const int pane = bar->CommandToIndex(kCursorPane);
    if (pane < 0) return;
    const CQuorviID32Doc* doc = GetDocument();
    const UnitKind units = doc ? UnitKind(doc->GetUnits()) : 0;
    QString abbreviation;
    if (units != 0) GetUnitsAbbreviation(units, abbreviation);
    // A unit of 0 shows the numbers in inches with no abbreviation behind them.
    const UnitKind shown = units != 0 ? units : kUnitInches;
    // One abbreviation fills both %2 places, so the argument order matters. The y value is negated
    // to grow downward: 720 and -1440 twips in inches read 0.50 and 1.00.
    bar->SetPaneText(pane, QStringLiteral("X: %1%2 Y: %3%2")
                               .arg(double(TwipsToUnits(twips.x(), shown)), 0, 'f', 2)
                               .arg(abbreviation)
                               .arg(double(-TwipsToUnits(twips.y(), shown)), 0, 'f', 2));
}

// ---- the empty-area drag ----

// Before the pointer leaves the start-drag box the press may still be a click; afterwards a frame follows
// the cursor: snapped for creation, limited in width and made square by Shift.
class CQuorviID32View::EmptyAreaTracker : public fw::Tracker {
public:
    EmptyAreaTracker(CQuorviID32View& view, bool creating) : view_(view), creating_(creating) {}

    // The frame in client pixels as last drawn; the end callback of DragEmptyArea reads it as the
    // result.
    fw::Rect frame;
    // The fixed corner in client pixels. It shifts whenever the view scrolls, so it can differ
    // from the press point by the end.
    QPoint anchor;

protected:
    bool Track(fw::Point point) override {
        QPoint current = ToQPoint(point);
        if (!detector_.Dragging()) {
            // The same press point is given again on each move until the drag has begun, so the
            // distance is measured from the press and not from the previous move.
            detector_.Press(pressPoint());
            if (!detector_.Move(point)) return false;
        }
        // Snapping comes first, then scrolling, which may clamp the point and shift the anchor;
        // the frame is built last, from the adjusted pair.
        if (creating_) view_.SnapClientPoint(current);
        view_.AutoScrollDrag(anchor, current);
        const bool shift = (moveFlags() & fw::MK_SHIFT) != 0;
        view_.NormalizeDragRect(frame, anchor, current, creating_, shift);
        const QBrush brush = creating_ ? QBrush(Qt::white) : fw::Overlay::HalftoneBrush();
        // A handle of 0 means no shape has been added yet; later moves replace that one shape
        // instead of piling up new ones.
        if (handle_ == 0)
            handle_ = overlay().AddDragRect(frame, 1, brush);
        else
            overlay().ReplaceDragRect(handle_, frame);
        return true;
    }

private:
    CQuorviID32View& view_;
    bool creating_;
    fw::DragDetector detector_;
    int handle_ = 0;
};

// Seeds the tracker with an empty frame at the start point. The press itself is passed on
// unsnapped, so the start-drag box and a selecting click work from where the button really went
// down.
void CQuorviID32View::DragEmptyArea(QPoint point, bool ctrl, bool shift) {
    if (hoverState != 0) return;
    const int tool = GetCurrentTool();
    const bool creating = IsCreatingTool(tool);
    QPoint start = point;
    if (creating) SnapClientPoint(start);
    auto tracker = std::make_unique<EmptyAreaTracker>(*this, creating);
    tracker->anchor = start;
    tracker->frame = {start.x(), start.y(), start.x(), start.y()};
    EmptyAreaTracker* raw = tracker.get();
    // The raw pointer is good here because BeginTracking keeps the tracker until after this
    // callback.
    tracker->onEnd = [this, raw, point, creating](const fw::TrackEnd& end) {
        EndEmptyAreaDrag(point, creating, raw->frame, end);
    };
    unsigned flags = 0;
    if (ctrl) flags |= fw::MK_CONTROL;
    if (shift) flags |= fw::MK_SHIFT;
    BeginTracking(std::move(tracker), point, flags);
}

void CQuorviID32View::EndEmptyAreaDrag(QPoint press, bool creating, const fw::Rect& frame, const fw::TrackEnd& end) {
    if (end.changed) {
        FinishDragRect(frame, (end.flags & fw::MK_SHIFT) != 0);
        return;
    }
    const int tool = GetCurrentTool();
    // These three tools create on a plain click; the remaining creating tools make an object here
    // only from a drag.
    if (tool == ID_TOOL_TEXT || tool == ID_TOOL_BARCODE || tool == ID_TOOL_PICTURE) {
        QPoint start = press;
        if (creating) SnapClientPoint(start);
        // QRect's width and height are the exclusive edges' distance here, as in ClientRectToLabel.
        QRect client(start, QSize(kClickCreationSize, kClickCreationSize));
        ClientRectToLabel(client);
        fw::Rect rect{client.x(), client.y(), client.x() + client.width(), client.y() + client.height()};
        // Raised around the creation alone, so that a box made by a later drag is not taken for a
        // click.
        clickCreation = true;
        CLabelObj* object = CreateFromRect(rect, false, true);
        PutOnAnnotationLayer(object);
        clickCreation = false;
    } else if (IsSelectingTool(tool)) {
        // Uses the unsnapped press, and the modifier keys as the end of the drag reports them.
        SelectAtPoint(press, (end.flags & fw::MK_CONTROL) != 0, (end.flags & fw::MK_SHIFT) != 0, true);
    }
}

// Applies a finished frame, in client pixels, according to the current tool: zoom, create or
// select.
void CQuorviID32View::FinishDragRect(fw::Rect rect, bool shift) {
    (void)shift;
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    const int tool = GetCurrentTool();
    const bool hasArea = rect.Width() != 0 && rect.Height() != 0;
    if (tool == ID_TOOL_ZOOM) {
        // A frame without width or height does not zoom, and zoomMode then keeps its value.
        if (!hasArea) return;
        QRect client(rect.left, rect.top, rect.Width(), rect.Height());
        ClientRectToLabel(client);
        ZoomToRect(client);
        zoomMode = 0;
        return;
    }
    if (IsCreatingTool(tool)) {
        QRect client(rect.left, rect.top, rect.Width(), rect.Height());
        ClientRectToLabel(client);
        fw::Rect labelRect{client.x(), client.y(), client.x() + client.width(), client.y() + client.height()};
        CLabelObj* object = CreateFromRect(labelRect, true, true);
        PutOnAnnotationLayer(object);
        if (object) {
            // The new box snaps to the guides by its upper-left and lower-right corners.
            CLabelLayout& layout = doc->GetLabel().GetLayout();
            const TwRect box = object->GetBoundingBox().NormalizedYUp();
            QPoint corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
            // Snapping needs label-wide coordinates, so the corners leave their label cell here,
            // snap, and are split below into a cell and coordinates relative to it. Each corner
            // snaps by itself, so the box can change its size as well as its place.
            layout.GetObjScrCoord(object->GetLabel(), corners, 2);
            doc->SnapLabelPointToGuides(corners[0]);
            doc->SnapLabelPointToGuides(corners[1]);
            QPoint cell;
            QPoint relative[2];
            layout.GetObjLabelCoord(corners, 2, cell, relative);
            // The cell goes along with the rectangle, because the new coordinates are relative to
            // that cell and would place the object wrongly in the old one.
            object->SetLabel(cell);
            object->SetRect(TwRect{relative[0].x(), relative[0].y(), relative[1].x(), relative[1].y()});
            update();
        }
        return;
    }
    if (!IsSelectingTool(tool)) return;
    // The rubber band: every object in (or, by the preference, touching) the rectangle that passes the filter
    // changes its selection state.
    if (!hasArea) {
        // Gives a flat band some extent: 200, 50 to 200, 90 becomes 200, 50 to 201, 91.
        ++rect.right;
        ++rect.bottom;
    }
    QPoint topLeft(rect.left, rect.top);
    QPoint bottomRight(rect.right, rect.bottom);
    // Takes scroll and zoom out first, so the twips below are unzoomed label units.
    ClientToLabel(topLeft);
    ClientToLabel(bottomRight);
    const TwRect area{PixelsToTwipsX(topLeft.x()), PixelsToTwipsY(topLeft.y()), PixelsToTwipsX(bottomRight.x()),
                      PixelsToTwipsY(bottomRight.y())};
    const std::vector<CLabelObj*> found = doc->GetLabel().Select(area, Prefs().selectIntersecting != 0);
    std::vector<CLabelObj*> selectable;
    if (FilterSelectable(found, selectable)) selection.ToggleList(selectable);
    update();
}

// ---- the line tool ----

class CQuorviID32View::LineToolTracker : public fw::Tracker {
public:
    explicit LineToolTracker(CQuorviID32View& view) : view_(view) {}

    // Both ends are in client pixels; start shifts when the view scrolls, so the pair must be read
    // from the tracker at the end and not from the press.
    QPoint start;
    QPoint end;

protected:
    bool Track(fw::Point point) override {
        QPoint current = ToQPoint(point);
        view_.SnapClientPoint(current);
        // With Shift the angle constraint replaces automatic scrolling. It works on the snapped
        // point and has the last word, so the end may leave the guide it snapped to.
        if (moveFlags() & fw::MK_SHIFT)
            current = ConstrainLineAngle(start, current);
        else
            view_.AutoScrollLineTool(start, current);
        end = current;
        if (handle_ == 0)
            handle_ = overlay().AddLine(ToPoint(start), ToPoint(end), fw::Overlay::Not);
        else
            overlay().ReplaceLine(handle_, ToPoint(start), ToPoint(end));
        return true;
    }

private:
    CQuorviID32View& view_;
    int handle_ = 0;
};

void CQuorviID32View::OnLineToolDrag(QPoint point) {
    if (hoverState != 0) return;
    QPoint start = point;
    SnapClientPoint(start);
    auto tracker = std::make_unique<LineToolTracker>(*this);
    tracker->start = start;
    tracker->end = start;
    LineToolTracker* raw = tracker.get();
    tracker->onEnd = [this, raw, point](const fw::TrackEnd& how) {
        // Without a change the press counts as a click and selects at the unsnapped point, so the
        // line tool can also pick objects.
        if (!how.changed) {
            SelectAtPoint(point, (how.flags & fw::MK_CONTROL) != 0, (how.flags & fw::MK_SHIFT) != 0, true);
            return;
        }
        EndLineToolDrag(raw->start, raw->end, how);
    };
    BeginTracking(std::move(tracker), point, 0);
}

void CQuorviID32View::EndLineToolDrag(QPoint start, QPoint end, const fw::TrackEnd&) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    // Converted with the scroll as it is now, which is right because AutoScrollDrag kept the start
    // in step with it.
    ClientToLabel(start);
    ClientToLabel(end);
    CLabelObj* object = CreateFromLine(start, end, true);
    PutOnAnnotationLayer(object);
    auto* line = dynamic_cast<CLine*>(object);
    // The cast gives null both when nothing was created and when the object is not a line; there
    // are no ends to snap then.
    if (!line) return;
    // Both ends snap to the guides.
    CLabelLayout& layout = doc->GetLabel().GetLayout();
    QPoint ends[2];
    line->GetEndPoints(ends[0], ends[1]);
    // As in FinishDragRect, the ends go to label-wide coordinates to snap and come back relative
    // to one common cell, so both can be stored in the same object.
    for (QPoint& p : ends) {
        layout.GetObjScrCoord(line->GetLabel(), p);
        doc->SnapLabelPointToGuides(p);
    }
    QPoint cell;
    QPoint relative[2];
    layout.GetObjLabelCoord(ends, 2, cell, relative);
    line->SetLabel(cell);
    line->SetEndPoints(relative[0], relative[1]);
    update();
}

// ---- the guide drag ----

// The guide follows the pointer without snapping or scrolling, by the pointer's movement in twips at the zoom;
// leaving the window ends the drag at once and deletes the guide.
class CQuorviID32View::GuideTracker : public fw::Tracker {
public:
    GuideTracker(CQuorviID32View& view, TGuide& guide, int start) : view_(view), guide_(guide) { position = start; }

    int position = 0; // twips, as the guide stores it
    // Set when the pointer goes outside; it tells the end callback to remove the guide instead of
    // storing its position.
    bool left = false;

    // Draws the guide across the whole client area. DragGuide calls it once before the drag
    // starts, so the line shows without waiting for a move.
    void ShowLine() {
        const fw::Point from = guide_.vertical ? fw::Point{DeviceAt(), 0} : fw::Point{0, DeviceAt()};
        const QSize client = view_.GetClientSize();
        const fw::Point to =
            guide_.vertical ? fw::Point{DeviceAt(), client.height()} : fw::Point{client.width(), DeviceAt()};
        if (handle_ == 0)
            handle_ = overlay().AddLine(from, to, fw::Overlay::NotXorPen, QPen(Qt::black, 0));
        else
            overlay().ReplaceLine(handle_, from, to);
    }

protected:
    bool Track(fw::Point point) override {
        const QSize client = view_.GetClientSize();
        if (point.x < 0 || point.y < 0 || point.x >= client.width() || point.y >= client.height()) {
            // Must be set before ButtonUp, which ends the drag and so runs the callback that reads
            // it. The tracker outlives that call, as BeginTracking defers its deletion, so
            // returning from here is still valid.
            left = true;
            ButtonUp(point, moveFlags());
            return true;
        }
        const double z = std::max(double(view_.zoom), 1e-6);
        // The first movement is measured from the press, later ones from the previous point.
        const fw::Point last = previous_.value_or(pressPoint());
        // The movement is divided by the zoom: one worth 30 twips on the screen shifts the guide
        // by 15 at zoom 2.
        const int d = guide_.vertical ? RoundToInt(PixelsToTwipsX(point.x - last.x) / z)
                                      : RoundToInt(PixelsToTwipsY(point.y - last.y) / z);
        previous_ = point;
        if (d != 0) {
            position += d;
            ShowLine();
        }
        return true;
    }

private:
    int DeviceAt() const {
        // DeviceCoordinate works from the guide's own field, which holds -1 during the drag. The
        // dragged position is lent to it for the one call and the -1 put back, so the guide stays
        // hidden from the normal drawing.
        const int saved = guide_.position;
        guide_.position = position;
        const int at = guide_.DeviceCoordinate(view_.zoom, view_.labelOrigin);
        guide_.position = saved;
        return at - (guide_.vertical ? view_.scroll_.x() : view_.scroll_.y());
    }

    CQuorviID32View& view_;
    TGuide& guide_;
    std::optional<fw::Point> previous_;
    int handle_ = 0;
};

// Returns false when no drag was started, and then does not call after. A null guide is looked up
// under the point.
bool CQuorviID32View::DragGuide(QPoint point, TGuide* guide, std::function<void()> after) {
    if (hoverState != 1 && hoverState != 2) return false;
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    if (!guide) guide = doc->HitTestGuides(point, scroll_, zoom, true);
    if (!guide) return false;
    // Saved before the field is overwritten, as the tracker starts from it.
    const int position = guide->position;
    // While dragged the guide is not drawn with the others: the overlay shows it.
    guide->position = -1;
    // This merely schedules a repaint, so the line added below is already in the overlay when the
    // view is painted.
    update();
    auto tracker = std::make_unique<GuideTracker>(*this, *guide, position);
    tracker->ShowLine();
    GuideTracker* raw = tracker.get();
    // The document may go away during the drag, and its guide with it; the pointer is tested
    // before the guide is touched again.
    QPointer<CQuorviID32Doc> document(doc);
    tracker->onEnd = [this, raw, guide, document, after](const fw::TrackEnd&) {
        if (document) {
            if (raw->left) {
                // The guide pointer must not be used after this call.
                document->RemoveGuide(guide);
            } else {
                guide->position = raw->position;
                if (document->GetGuidePlacementMode() == 1) StepGuidesFrom(*guide);
            }
            document->SetModifiedFlag(true);
        }
        // Back to 0, since DragEmptyArea and OnLineToolDrag refuse to start at another value.
        hoverState = 0;
        update();
        if (after) after();
    };
    BeginTracking(std::move(tracker), point, 0);
    return true;
}
