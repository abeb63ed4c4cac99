#include "app/toolbox/TToolboxDataSourceTree.h"

#include "app/toolbox/ToolboxStringIds.h"
#include "framework/core/strings.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>

namespace {
constexpr int kDataSourceTreeKindRole = Qt::UserRole + 1; // TDataSourceTree's row kind
} // namespace

TToolboxDataSourceTree::TToolboxDataSourceTree(QWidget* parent) : TDataSourceTree(parent) {
    setObjectName(QStringLiteral("DataSourceTree"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

std::vector<ToolboxDragData::Field> TToolboxDataSourceTree::SelectedFields() const {
    std::vector<ToolboxDragData::Field> fields;
    for (QTreeWidgetItemIterator it(const_cast<TToolboxDataSourceTree*>(this), QTreeWidgetItemIterator::Selected); *it;
         ++it) {
        const QTreeWidgetItem* item = *it;
        if (item->data(0, kDataSourceTreeKindRole).toInt() != kFieldItem || !item->parent() ||
            !item->parent()->parent())
            continue;
        fields.push_back({item->parent()->parent()->text(0), item->parent()->text(0), item->text(0)});
    }
    return fields;
}

void TToolboxDataSourceTree::startDrag(Qt::DropActions) {
    std::vector<ToolboxDragData::Field> fields = SelectedFields();
    if (fields.empty()) return;
    if (int(fields.size()) > ToolboxDragData::kMaxFields) fields.resize(ToolboxDragData::kMaxFields);
    auto* data = new ToolboxMimeData;
    data->setData(ToolboxDragData::kFieldsMimeType, ToolboxDragData::WriteFields(fields));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TToolboxDataSourceTree::contextMenuEvent(QContextMenuEvent* event) {
    if (!isEnabled() || !GetDataSources()) return;
    QTreeWidgetItem* item = itemAt(event->pos());
    TDataSource* source = item ? DataSourceOf(item) : nullptr;
    QMenu menu(this);
    QAction* add = menu.addAction(fw::Str(kIdsToolboxAddConnection));
    QAction* remove = menu.addAction(fw::Str(kIdsToolboxRemoveConnection));
    remove->setEnabled(source != nullptr);
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == add && addDatabase) addDatabase();
    if (chosen == remove && source && deleteDatabase) deleteDatabase(source);
}
