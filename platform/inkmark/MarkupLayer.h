#pragma once
// The markup of one window: its items, the transform from layer pixels to the window's pixels, the
// mouse tracking of the markup tools, and the history of undoable actions. The history names items by
// id, so it survives the page's markup being saved and loaded again around a page switch.

#include "inkmark/MarkupItem.h"

#include <QByteArray>
#include <QColor>
#include <QTransform>

#include <vector>

class QEvent;
class QMouseEvent;
class QPainter;
class QWidget;

namespace Inkmark {

class MarkupLayer {
public:
    // Hit tolerance around items, in window pixels.
    static constexpr qreal kHitTolerance = 3.0;

    void SetTransform(const QTransform& transform) { transform_ = transform; }
    const QTransform& GetTransform() const { return transform_; }

    void Draw(QPainter& painter) const;
    // tool: the current markup tool; returns an Action.
    int HandleEvent(QWidget* window, QEvent* event, int tool);

    QByteArray GetFileData() const;
    bool SetFileData(const QByteArray& data);

    void SelectAll(bool select);
    bool AnySelected() const;
    bool DeleteSelected();
    bool HasMarkup() const { return !items_.empty(); }
    bool Undo();

    // Undoable edits (the mouse handling uses them as well). AddStroke: false for no points.
    bool AddStroke(const std::vector<QPointF>& points, QColor colour, int width);
    void AddComment(QPointF position, const QString& text);
    bool SetCommentText(uint32_t id, const QString& text);

    const std::vector<MarkupItem>& GetItems() const { return items_; }
    int GetHistorySize() const { return int(history_.size()); }

private:
    struct Step {
        enum Kind { kAdd, kDelete, kMove, kEdit } kind = kAdd;
        std::vector<uint32_t> ids;                          // kAdd, kMove, kEdit
        std::vector<std::pair<size_t, MarkupItem>> removed; // kDelete: former index and item
        QPointF delta;                                      // kMove
        QString oldText;                                    // kEdit
    };
    enum class Tracking { kNone, kStroke, kMove };

    int OnPress(QWidget* window, QMouseEvent* event, int tool);
    int OnMove(QMouseEvent* event);
    int OnRelease(QMouseEvent* event);
    int OnDoubleClick(QWidget* window, QMouseEvent* event, int tool);
    QPointF ToLayer(QPointF windowPoint) const;
    qreal LayerTolerance() const;
    // The topmost item at a layer point, or null.
    MarkupItem* ItemAt(QPointF layerPoint);
    MarkupItem* FindItem(uint32_t id);
    uint32_t NextId() const;
    void EditComment(QWidget* window, MarkupItem& item);

    std::vector<MarkupItem> items_; // drawing order, topmost last
    QTransform transform_;
    std::vector<Step> history_;

    Tracking tracking_ = Tracking::kNone;
    std::vector<QPointF> stroke_;
    QPointF trackStart_;
    QPointF trackLast_;
};

} // namespace Inkmark
