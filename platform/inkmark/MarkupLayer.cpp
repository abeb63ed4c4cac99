/*
 * Turns mouse events into strokes, comments, selections and moves, paints them, and takes changes
 * back step by step. HandleEvent passes an event to its handler, which maps the point into layer
 * coordinates and answers with an action code. tracking_ carries a gesture from press through
 * moves to release, where a whole stroke or move becomes a single history step. Adding, deleting,
 * moving and editing push steps onto history_; changing the selection does not. Undo pops the
 * latest step and reverses it, finding items by id because their places in items_ may have
 * shifted.
 */
#include "inkmark/MarkupLayer.h"

#include "inkmark/CommentEditor.h"
#include "inkmark/Inkmark.h"
#include "inkmark/MarkupFile.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Inkmark {

namespace {

constexpr QRgb kCommentFill = 0xFFFFF59Du;
constexpr QRgb kSelectionColour = 0xFF1E64C8u;

// Colours go through QColor::fromRgba because building a QColor straight from a QRgb drops the
// alpha, and a translucent stroke would come out opaque.
void DrawItem(QPainter& painter, const MarkupItem& item) {
    if (item.kind == MarkupItem::kStroke) {
        QPen pen{QColor::fromRgba(item.colour), qreal(item.width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A click without movement leaves a single point. A polyline needs two, so the point is
        // drawn by itself, and the round cap makes it a dot as wide as the pen.
        if (item.points.size() == 1)
            painter.drawPoint(item.points.front());
        else
            painter.drawPolyline(item.points.data(), int(item.points.size()));
        return;
    }
    const QRectF marker = item.Bounds();
    painter.setPen(QPen(QColor::fromRgba(item.colour), 1.0));
    painter.setBrush(QColor::fromRgba(kCommentFill));
    painter.drawRect(marker);
    painter.drawText(marker, Qt::AlignCenter, item.initials.left(3));
    if (!item.text.isEmpty()) {
        // The note starts 4 layer units right of the marker and wraps within 160. It lies outside
        // Bounds(), so the selection frame does not enclose it.
        const QRectF note(marker.topRight() + QPointF(4, 0), QSizeF(160, marker.height()));
        painter.drawText(note, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, item.text);
    }
}

} // namespace

void MarkupLayer::Draw(QPainter& painter) const {
    painter.save();
    // Combined with the transform the painter already has, not put in its place.
    painter.setTransform(transform_, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const MarkupItem& item : items_)
        DrawItem(painter, item);
    // A second pass, so that no item drawn later covers a selection frame.
    for (const MarkupItem& item : items_) {
        if (!item.selected) continue;
        QPen frame(QColor::fromRgba(kSelectionColour), 0.0, Qt::DashLine);
        // A cosmetic pen ignores the transform, so the frame keeps its thickness at any zoom.
        frame.setCosmetic(true);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.Bounds());
    }
    painter.restore();
}

int MarkupLayer::HandleEvent(QWidget* window, QEvent* event, int tool) {
    if (!event) return kNotTaken;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return OnPress(window, static_cast<QMouseEvent*>(event), tool);
    case QEvent::MouseMove:
        return OnMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return OnRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        return OnDoubleClick(window, static_cast<QMouseEvent*>(event), tool);
    default:
        return kNotTaken;
    }
}

int MarkupLayer::OnPress(QWidget* window, QMouseEvent* event, int tool) {
    // A press during a running gesture is left alone, so it cannot restart the stroke or move.
    if (event->button() != Qt::LeftButton || tracking_ != Tracking::kNone) return kNotTaken;
    const QPointF at = ToLayer(event->position());
    if (tool == kPenTool) {
        tracking_ = Tracking::kStroke;
        stroke_.assign(1, at);
        return kTracking;
    }
    if (tool == kCommentTool) {
        QString text;
        // A cancelled editor still counts as a handled press: kTracking is returned and neither
        // items nor history change.
        if (!EditCommentText(window, text)) return kTracking;
        AddComment(at, text);
        return kAdded;
    }
    if (tool != kPointerTool) return kNotTaken;
    MarkupItem* hit = ItemAt(at);
    if (!hit) {
        if (!AnySelected()) return kNotTaken;
        SelectAll(false);
        return kDeselected;
    }
    // Shift toggles the item and leaves the others as they are. A plain press on an unselected
    // item selects it alone, while one on an item already selected keeps the whole selection, so
    // that a group can be dragged by any of its members.
    if (event->modifiers() & Qt::ShiftModifier) {
        hit->selected = !hit->selected;
    } else if (!hit->selected) {
        SelectAll(false);
        hit->selected = true;
    }
    // A Shift press that has just deselected the item starts no move.
    if (hit->selected) {
        tracking_ = Tracking::kMove;
        trackStart_ = trackLast_ = at;
    }
    return kSelected;
}

int MarkupLayer::OnMove(QMouseEvent* event) {
    if (tracking_ == Tracking::kNone) return kNotTaken;
    const QPointF at = ToLayer(event->position());
    if (tracking_ == Tracking::kStroke) {
        if (stroke_.empty() || stroke_.back() != at) stroke_.push_back(at);
        return kTracking;
    }
    // Moves are applied step by step from the last point, so the items follow the mouse.
    // trackStart_ stays put for the total that OnRelease records.
    const QPointF delta = at - trackLast_;
    trackLast_ = at;
    for (MarkupItem& item : items_)
        if (item.selected) item.Translate(delta);
    return kTracking;
}

int MarkupLayer::OnRelease(QMouseEvent* event) {
    if (tracking_ == Tracking::kNone || event->button() != Qt::LeftButton) return kNotTaken;
    const Tracking was = tracking_;
    // Reset before the branches, so every way out below ends the gesture.
    tracking_ = Tracking::kNone;
    if (was == Tracking::kStroke) {
        const QPointF at = ToLayer(event->position());
        if (stroke_.empty() || stroke_.back() != at) stroke_.push_back(at);
        std::vector<QPointF> points;
        // The swap also leaves stroke_ empty for the next gesture.
        points.swap(stroke_);
        return AddStroke(points, GetPenColor(), GetPenWidth()) ? kAdded : kTracking;
    }
    // The last move event may not have come: the release point ends the move.
    const QPointF at = ToLayer(event->position());
    // Only the part not yet applied is added, while the step records the whole way. Start (10,10),
    // last move (14,12), release (15,12): the items shift by (1,0) more, and the history gets
    // (5,2).
    const QPointF rest = at - trackLast_;
    for (MarkupItem& item : items_)
        if (item.selected) item.Translate(rest);
    const QPointF delta = at - trackStart_;
    // A press and release at the same point is a plain selection and must not leave an empty step
    // to undo.
    if (delta.isNull()) return kTracking;
    Step step;
    step.kind = Step::kMove;
    step.delta = delta;
    for (const MarkupItem& item : items_)
        if (item.selected) step.ids.push_back(item.id);
    history_.push_back(std::move(step));
    return kMoved;
}

int MarkupLayer::OnDoubleClick(QWidget* window, QMouseEvent* event, int tool) {
    if (event->button() != Qt::LeftButton || tool != kPointerTool) return kNotTaken;
    // Qt sends the double click in place of the second press. With tracking cleared, the release
    // that follows is not taken as the end of a move.
    tracking_ = Tracking::kNone;
    MarkupItem* hit = ItemAt(ToLayer(event->position()));
    if (!hit) return kNotTaken;
    if (hit->kind != MarkupItem::kComment) return kSelected;
    QString text = hit->text;
    if (!EditCommentText(window, text)) return kSelected;
    return SetCommentText(hit->id, text) ? kCommentEdited : kSelected;
}

// A transform without an inverse, such as a zero scale, passes the window point through unchanged.
QPointF MarkupLayer::ToLayer(QPointF windowPoint) const {
    bool invertible = false;
    const QTransform inverse = transform_.inverted(&invertible);
    return invertible ? inverse.map(windowPoint) : windowPoint;
}

qreal MarkupLayer::LayerTolerance() const {
    // The tolerance is meant in window pixels; the layer is scaled by the zoom.
    const qreal scale = std::max(std::hypot(transform_.m11(), transform_.m12()), 1e-6);
    return kHitTolerance / scale;
}

// Searches backwards because the last item is drawn on top. The pointer leads into items_ and is
// good only until that vector changes.
MarkupItem* MarkupLayer::ItemAt(QPointF layerPoint) {
    const qreal tolerance = LayerTolerance();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->HitTest(layerPoint, tolerance)) return &*it;
    return nullptr;
}

MarkupItem* MarkupLayer::FindItem(uint32_t id) {
    for (MarkupItem& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}

// One above the highest id in use. With items 1, 2 and 5 the next is 6, and it stays 6 after 5 is
// deleted, because the delete step still holds it; otherwise undoing the delete would meet a new
// item with the same id.
uint32_t MarkupLayer::NextId() const {
    uint32_t next = 1;
    for (const MarkupItem& item : items_)
        next = std::max(next, item.id + 1);
    // Ids of steps not yet taken back may name items of this page that are gone; never reuse them.
    for (const Step& step : history_) {
        for (uint32_t id : step.ids)
            next = std::max(next, id + 1);
        for (const auto& [index, item] : step.removed)
            next = std::max(next, item.id + 1);
    }
    return next;
}

QByteArray MarkupLayer::GetFileData() const {
    return MarkupFile::Write(items_);
}

// Ends any gesture first, as its items are about to be replaced. history_ is left alone.
bool MarkupLayer::SetFileData(const QByteArray& data) {
    tracking_ = Tracking::kNone;
    stroke_.clear();
    return MarkupFile::Read(data, items_);
}

void MarkupLayer::SelectAll(bool select) {
    for (MarkupItem& item : items_)
        item.selected = select;
}

bool MarkupLayer::AnySelected() const {
    return std::any_of(items_.begin(), items_.end(), [](const MarkupItem& item) { return item.selected; });
}

bool MarkupLayer::DeleteSelected() {
    Step step;
    step.kind = Step::kDelete;
    std::vector<MarkupItem> kept;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Items are copied, not moved, so items_ is still whole when nothing turns out to be
        // selected. The index is the place before the deletion, which Undo relies on.
        if (items_[i].selected)
            step.removed.emplace_back(i, items_[i]);
        else
            kept.push_back(items_[i]);
    }
    if (step.removed.empty()) return false;
    items_ = std::move(kept);
    history_.push_back(std::move(step));
    return true;
}

bool MarkupLayer::AddStroke(const std::vector<QPointF>& points, QColor colour, int width) {
    if (points.empty()) return false;
    MarkupItem item;
    item.kind = MarkupItem::kStroke;
    item.id = NextId();
    item.colour = colour.rgba();
    // At least 1, because Qt treats a pen of width 0 as a one-pixel line that ignores the zoom.
    item.width = float(std::max(width, 1));
    item.points = points;
    history_.push_back(Step{Step::kAdd, {item.id}, {}, {}, {}});
    items_.push_back(std::move(item));
    return true;
}

void MarkupLayer::AddComment(QPointF position, const QString& text) {
    MarkupItem item;
    item.kind = MarkupItem::kComment;
    item.id = NextId();
    item.colour = GetPenColor().rgba();
    item.position = position;
    GetCurUser(item.author, item.initials);
    item.text = text;
    history_.push_back(Step{Step::kAdd, {item.id}, {}, {}, {}});
    items_.push_back(std::move(item));
}

bool MarkupLayer::SetCommentText(uint32_t id, const QString& text) {
    MarkupItem* item = FindItem(id);
    // Unchanged text is refused, so confirming the editor without an edit adds no undo step.
    if (!item || item->kind != MarkupItem::kComment || item->text == text) return false;
    history_.push_back(Step{Step::kEdit, {id}, {}, {}, item->text});
    item->text = text;
    return true;
}

// The step is used up even when its items are no longer there; the result then is false.
bool MarkupLayer::Undo() {
    if (history_.empty()) return false;
    Step step = std::move(history_.back());
    history_.pop_back();
    tracking_ = Tracking::kNone;
    bool changed = false;
    switch (step.kind) {
    case Step::kAdd:
        for (uint32_t id : step.ids) {
            const auto it =
                std::find_if(items_.begin(), items_.end(), [id](const MarkupItem& i) { return i.id == id; });
            if (it == items_.end()) continue;
            items_.erase(it);
            changed = true;
        }
        break;
    case Step::kDelete:
        // Ascending former indices: each lands where it was once those before it are back.
        for (auto& [index, item] : step.removed) {
            if (FindItem(item.id)) continue;
            item.selected = false;
            items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), std::move(item));
            changed = true;
        }
        break;
    case Step::kMove:
        for (uint32_t id : step.ids) {
            if (MarkupItem* item = FindItem(id)) {
                item->Translate(-step.delta);
                changed = true;
            }
        }
        break;
    case Step::kEdit:
        if (MarkupItem* item = FindItem(step.ids.front()); item && item->kind == MarkupItem::kComment) {
            item->text = step.oldText;
            changed = true;
        }
        break;
    }
    return changed;
}

} // namespace Inkmark
