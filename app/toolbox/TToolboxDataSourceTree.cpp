/*
 * Turns the tree's selected field rows into a drag payload and its context menu into requests to
 * the owner. Qt calls startDrag, which gets its data from CreateDragData, which in turn gathers
 * the rows through SelectedFields and has ToolboxDragData write them as text. The tree changes no
 * connection itself: contextMenuEvent hands that work to the two callbacks, and an unset callback
 * makes its command do nothing.
 */
#include "app/toolbox/TToolboxDataSourceTree.h"

#include "app/toolbox/ToolboxPopup.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "framework/core/strings.h"

#include <QContextMenuEvent>
#include <QDrag>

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
    // The iterator takes a non-const tree, hence the cast; the loop only reads.
    for (QTreeWidgetItemIterator it(const_cast<TToolboxDataSourceTree*>(this), QTreeWidgetItemIterator::Selected); *it;
         ++it) {
        const QTreeWidgetItem* item = *it;
        // Extended selection can also mix in rows of other kinds. A field's key needs its table
        // (parent) and its connection (grandparent), so a row lacking either is skipped.
        if (item->data(0, kDataSourceTreeKindRole).toInt() != kFieldItem || !item->parent() ||
            !item->parent()->parent())
            continue;
        fields.push_back({item->parent()->parent()->text(0), item->parent()->text(0), item->text(0)});
    }
    return fields;
}

std::unique_ptr<ToolboxMimeData> TToolboxDataSourceTree::CreateDragData() const {
    std::vector<ToolboxDragData::Field> fields = SelectedFields();
    if (fields.empty()) return nullptr;
    // ReadFields refuses a payload of more than kMaxFields lines, so a larger selection is cut
    // instead: of 1200 selected fields the first 1000 in tree order are carried.
    if (int(fields.size()) > ToolboxDragData::kMaxFields) fields.resize(ToolboxDragData::kMaxFields);
    auto data = std::make_unique<ToolboxMimeData>();
    data->setData(ToolboxDragData::kFieldsMimeType, ToolboxDragData::WriteFields(fields));
    return data;
}

void TToolboxDataSourceTree::startDrag(Qt::DropActions) {
    std::unique_ptr<ToolboxMimeData> data = CreateDragData();
    if (!data) return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, so the pointer must be released here.
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TToolboxDataSourceTree::contextMenuEvent(QContextMenuEvent* event) {
    if (!isEnabled() || !GetDataSources()) return;
    QTreeWidgetItem* item = itemAt(event->pos());
    TDataSource* source = item ? DataSourceOf(item) : nullptr;
    // Over blank space there is no source, so only the add command is enabled.
    const int chosen = TrackToolboxPopup(
        {{int(kIdsToolboxAddConnection), true}, {int(kIdsToolboxRemoveConnection), source != nullptr}},
        event->globalPos());
    if (chosen == int(kIdsToolboxAddConnection) && addDatabase) addDatabase();
    if (chosen == int(kIdsToolboxRemoveConnection) && source && deleteDatabase) deleteDatabase(source);
}
