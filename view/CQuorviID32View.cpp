/*
 * Handles scrolling, coordinate conversion, hover tracking and window events for the label view.
 * Every scroll request ends in MoveScroll, which clamps the position, brings the scroll bars into
 * line and repaints if the position changed. The callers then tell the rulers through document
 * update hints, either as a distance or as the whole position. Mouse moves refresh the hover
 * state, the cursor and the ruler marks, while a resize adjusts the buffer, the zoom and the
 * scroll range in that order. The scroll position and zoom held here feed all the conversions
 * between client and label points.
 */
#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "view/zoom/ViewZoom.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

CQuorviID32View::CQuorviID32View(fw::Document* document, QWidget* parent)
    : fw::View(document, parent), fw::TimerHost(this) {
    // Every pixel comes from the buffer: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Without tracking, Qt sends move events only while a button is held, and the hover state and
    // ruler marks would stand still.
    setMouseTracking(true);
    setMinimumSize(0, 0);
    // The drop target of the toolbox's drags.
    setAcceptDrops(true);
    // The creation step: the unit mapping of the screen.
    SetScreenMappingDC();
    RegisterCommands();
}

CQuorviID32View::~CQuorviID32View() {
    OnDestroy();
}

// Null when there is no document or it is of another class, so callers have to check.
CQuorviID32Doc* CQuorviID32View::GetDocument() const {
    return dynamic_cast<CQuorviID32Doc*>(fw::View::GetDocument());
}

const TPreferences& CQuorviID32View::Prefs() const {
    return ::CurrentPreferences();
}

// ---- coordinates ----

void CQuorviID32View::ClientToLabel(QPoint& point) const {
    point = ViewZoom::ClientToLabel(point, scroll_, zoom);
}

void CQuorviID32View::ClientRectToLabel(QRect& rect) const {
    rect = ViewZoom::ClientRectToLabel(rect, scroll_, zoom);
}

// Depends on the current scroll position and zoom, so a client point kept across a scroll or zoom
// no longer matches its label point.
QPoint CQuorviID32View::LabelToClient(QPoint label) const {
    return ViewZoom::LabelToClient(label, scroll_, zoom);
}

// Filter bits: 1 bar code, 2 text, 4 rectangle, 8 rounded rectangle, 16 oval, 32 line, 64 image,
// 128 group, 256 rich text. A null object passes.
bool CQuorviID32View::IsObjectSelectable(const CLabelObj* object) const {
    if (!object) return true;
    const int mask = Prefs().selectionFilter;
    // Decided first and finally, because a bar code is also a text: with mask 2 it would otherwise
    // pass as one.
    if (dynamic_cast<const CBarCode*>(object)) return (mask & 1) != 0;
    if ((mask & 2) && dynamic_cast<const CText*>(object)) return true;
    if ((mask & 8) && dynamic_cast<const CRoundedRect*>(object)) return true;
    // Rounded rectangles are left out here so that bit 4 alone does not select them; they have bit
    // 8.
    if ((mask & 4) && dynamic_cast<const CRectangle*>(object) && !dynamic_cast<const CRoundedRect*>(object))
        return true;
    if ((mask & 16) && dynamic_cast<const COval*>(object)) return true;
    if ((mask & 32) && dynamic_cast<const CLine*>(object)) return true;
    if ((mask & 64) && dynamic_cast<const CImage*>(object)) return true;
    // A group needs its own bit and every member on an active layer. The members' kinds are not
    // checked against the filter, and an empty group passes.
    if (const auto* group = dynamic_cast<const CGroupedObject*>(object)) {
        if (!(mask & 128)) return false;
        const CQuorviID32Doc* doc = GetDocument();
        if (!doc) return true;
        const CLayers& layers = doc->GetLabel().GetLayers();
        for (const CLabelObj* member : group->GetAllObjects()) {
            if (!layers.IsActive(member->GetLayerID())) return false;
        }
        return true;
    }
    return (mask & 256) && dynamic_cast<const CRichText*>(object);
}

// ---- scrolling ----

void CQuorviID32View::SetScrollSizes(QSize total, QSize page, QSize line) {
    total_ = QSize(std::max(total.width(), 0), std::max(total.height(), 0));
    page_ = page;
    line_ = line;
    // The position stays inside the new range.
    MoveScroll(scroll_);
    UpdateScrollBars();
}

void CQuorviID32View::ScrollToPosition(QPoint position) {
    if (MoveScroll(position)) SendRulersScrollPos();
}

// The range is the total size less the client size, and 0 where the label fits. Example: total
// 1000 and client 600 allow 0 to 400, so a request for 450 ends at 400. The lower limit of 0 on
// maxX and maxY also keeps std::clamp's bounds in order.
bool CQuorviID32View::MoveScroll(QPoint position) {
    const QSize client = GetClientSize();
    const int maxX = std::max(total_.width() - client.width(), 0);
    const int maxY = std::max(total_.height() - client.height(), 0);
    const QPoint clamped(std::clamp(position.x(), 0, maxX), std::clamp(position.y(), 0, maxY));
    const bool moved = clamped != scroll_;
    scroll_ = clamped;
    // Done even without a move, because the range may have changed with the client or total size.
    UpdateScrollBars();
    if (moved) {
        ApplyMarkupTransform();
        update();
    }
    return moved;
}

void CQuorviID32View::SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical) {
    hBar_ = horizontal;
    vBar_ = vertical;
    // A move of a bar scrolls like the window's own bar: the rulers get the difference.
    auto follow = [this](Qt::Orientation orientation, int value) {
        // UpdateScrollBars changes the bars from code, which also emits valueChanged. Without this
        // check, a value clamped by setRange would come back as a scroll request and overwrite
        // scroll_.
        if (syncingBars_) return;
        if (orientation == Qt::Horizontal)
            OnHScroll(kTrack, value);
        else
            OnVScroll(kTrack, value);
    };
    // With the view as context object, Qt drops the connection when the view is destroyed.
    if (hBar_) connect(hBar_, &QScrollBar::valueChanged, this, [follow](int v) { follow(Qt::Horizontal, v); });
    if (vBar_) connect(vBar_, &QScrollBar::valueChanged, this, [follow](int v) { follow(Qt::Vertical, v); });
    UpdateScrollBars();
}

void CQuorviID32View::UpdateScrollBars() {
    syncingBars_ = true;
    const QSize client = GetClientSize();
    if (hBar_) {
        // The range goes before the value, since a scroll bar clamps its value to its current
        // range: with an old range of 0 to 100, a position of 300 set first would end at 100.
        hBar_->setRange(0, std::max(total_.width() - client.width(), 0));
        hBar_->setPageStep(std::max(client.width(), 1));
        hBar_->setSingleStep(std::max(line_.width(), 1));
        hBar_->setValue(scroll_.x());
    }
    if (vBar_) {
        vBar_->setRange(0, std::max(total_.height() - client.height(), 0));
        vBar_->setPageStep(std::max(client.height(), 1));
        vBar_->setSingleStep(std::max(line_.height(), 1));
        vBar_->setValue(scroll_.y());
    }
    syncingBars_ = false;
}

void CQuorviID32View::OnHScroll(ScrollAction action, int trackPosition) {
    const int old = scroll_.x();
    const int page = std::max(GetClientSize().width(), 1);
    int x = old;
    switch (action) {
    case kLineUp:
        x -= line_.width();
        break;
    case kLineDown:
        x += line_.width();
        break;
    case kPageUp:
        x -= page;
        break;
    case kPageDown:
        x += page;
        break;
    case kTrack:
        x = trackPosition;
        break;
    }
    MoveScroll(QPoint(x, scroll_.y()));
    // The distance is taken after clamping, so the rulers shift exactly as far as the view did.
    // Example: from 395 with a line of 16 and a maximum of 400, x becomes 411, the view stops at
    // 400 and the rulers get 5.
    SendRulers(kHintScrollX, {scroll_.x() - old, nullptr});
}

// Works like OnHScroll on the other axis. A page is the current client height, not the page size
// given to SetScrollSizes, and trackPosition counts only for kTrack.
void CQuorviID32View::OnVScroll(ScrollAction action, int trackPosition) {
    const int old = scroll_.y();
    const int page = std::max(GetClientSize().height(), 1);
    int y = old;
    switch (action) {
    case kLineUp:
        y -= line_.height();
        break;
    case kLineDown:
        y += line_.height();
        break;
    case kPageUp:
        y -= page;
        break;
    case kPageDown:
        y += page;
        break;
    case kTrack:
        y = trackPosition;
        break;
    }
    MoveScroll(QPoint(scroll_.x(), y));
    SendRulers(kHintScrollY, {scroll_.y() - old, nullptr});
}

bool CQuorviID32View::OnMouseWheel(int delta, int cursorY) {
    // The mark is hidden before the ruler shifts and set again at the cursor afterwards.
    SendRulers(kHintVertMark, {kHiddenMark, nullptr});
    OnVScroll(delta <= 0 ? kLineDown : kLineUp);
    SendRulers(kHintVertMark, {cursorY, nullptr});
    return true;
}

void CQuorviID32View::SendRulers(int hint, fw::UpdateHint data) {
    if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(this, hint, data);
}

void CQuorviID32View::SendRulersScrollPos() {
    QPoint position = scroll_;
    // The hint carries the address of a local copy, so a receiver must read it during the call and
    // not keep the pointer.
    SendRulers(kHintScrollPos, {0, &position});
}

void CQuorviID32View::NotifyRulersScroll() {
    SendRulersScrollPos();
}

void CQuorviID32View::OnUpdate(fw::View* sender, int hint, fw::UpdateHint data) {
    // Nonzero hints are for the rulers.
    if (hint != 0) return;
    fw::View::OnUpdate(sender, hint, data);
}

// ---- window events ----

void CQuorviID32View::paintEvent(QPaintEvent* event) {
    // Stored before OnDraw, which gets only the painter and not the event's rectangle.
    paintClip_ = event->rect();
    QPainter painter(this);
    OnDraw(painter);
    // Comes after OnDraw so that the outline of a running drag lies on top of the label.
    PaintTrackerOverlay(painter);
}

void CQuorviID32View::resizeEvent(QResizeEvent* event) {
    fw::View::resizeEvent(event);
    OnSize(event->size());
}

void CQuorviID32View::wheelEvent(QWheelEvent* event) {
    OnMouseWheel(event->angleDelta().y(), RoundToInt(event->position().y()));
    // An ignored wheel event would go on to the parent widget.
    event->accept();
}

void CQuorviID32View::mouseMoveEvent(QMouseEvent* event) {
    mouseLeaveRequested = true;
    const QPoint p = event->position().toPoint();
    cursorPosition_ = p;
    ReportCursorPosition(ShowTrackingPosition(p));
    // Both hover checks come before OnSetCursor, which picks the cursor from the hover state.
    ClassifyHandleHover(p);
    ClassifyGuideHover(p);
    OnSetCursor();
    SendRulers(kHintHorzMark, {p.x(), nullptr});
    SendRulers(kHintVertMark, {p.y(), nullptr});
    fw::View::mouseMoveEvent(event);
}

void CQuorviID32View::leaveEvent(QEvent* event) {
    OnMouseLeave();
    fw::View::leaveEvent(event);
}

void CQuorviID32View::OnMouseLeave() {
    mouseLeaveRequested = false;
    hoverState = 0;
    SendRulers(kHintHorzMark, {kHiddenMark, nullptr});
    SendRulers(kHintVertMark, {kHiddenMark, nullptr});
}

void CQuorviID32View::OnSize(QSize size) {
    if (doubleBuffer.IsCreated()) doubleBuffer.Resize(size.width(), size.height());
    // In a fitting mode the zoom follows the window size, so it is settled before the scroll sizes
    // are computed from it.
    if (zoomMode != 0) FitZoom();
    UpdateScrollSizes();
    if (CMainFrame* frame = CMainFrame::Instance()) {
        fw::ChildFrame* active = frame->MDIGetActive();
        // Only the active, maximised label window shows its page anew; other windows keep their
        // position. The null test on active matters because two null frames would compare equal.
        if (active && active == GetParentFrame() && active->isMaximized()) ShowPage();
    }
}

// Null as well when the active window's view is not a label view, since the cast then fails.
CQuorviID32View* GetActiveLabelView() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return nullptr;
    fw::ChildFrame* child = frame->MDIGetActive();
    return child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
}
