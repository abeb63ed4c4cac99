/*
 * Shows draggable items at full height and starts copy drags from them. startDrag packs the
 * current item's id and name with ToolboxDragData and takes the drag picture from the matching
 * tool cursor. FitHeight has to be called again after items are added or removed, because the
 * fixed height doesn't follow them.
 */
#include "app/toolbox/TToolboxItemList.h"

#include "app/frame/ToolCursors.h"
#include "app/toolbox/ToolboxDragData.h"

#include <QDrag>

namespace {
// The custom object's drag cursor has no tool of its own; the pointer's copy cursor stands in.
std::optional<QCursor> ToolboxItemCursor(int id) {
    if (id == ToolboxDragData::kComponentItemId) return std::nullopt;
    return GetToolCursorFor(id);
}
} // namespace

TToolboxItemList::TToolboxItemList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TToolboxItemList::FitHeight() {
    // Rows count for at least 18 pixels: without a frame, three rows of 16 give 4 + 3 * 18 = 58.
    // An empty list comes to 4 and is raised to 24.
    int height = 2 * frameWidth() + 4;
    for (int i = 0; i < count(); ++i)
        height += qMax(sizeHintForRow(i), 18);
    setFixedHeight(qMax(height, 24));
}

void TToolboxItemList::startDrag(Qt::DropActions) {
    QListWidgetItem* item = currentItem();
    if (!item || !isEnabled() || !(item->flags() & Qt::ItemIsDragEnabled)) return;
    // The name comes from its own role, not from the caption; WriteItem uses it only for a custom
    // object.
    const ToolboxDragData::Item key{item->data(kItemIdRole).toInt(), item->data(kNameRole).toString()};
    auto* data = new ToolboxMimeData;
    data->setData(ToolboxDragData::kItemMimeType, ToolboxDragData::WriteItem(key));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (const std::optional<QCursor> cursor = ToolboxItemCursor(key.id))
        drag->setDragCursor(cursor->pixmap(), Qt::CopyAction);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
