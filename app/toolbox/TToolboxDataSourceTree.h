#pragma once
// The toolbox's data-source tree: the label's connections as TDataSourceTree shows them, whose selected
// fields are dragged onto a label by their names, and whose context menu adds and removes connections.

#include "app/toolbox/ToolboxDragData.h"
#include "wizards/database/TDataSourceTree.h"

#include <functional>
#include <memory>

class TToolboxDataSourceTree : public TDataSourceTree {
    Q_OBJECT
public:
    explicit TToolboxDataSourceTree(QWidget* parent = nullptr);

    // The selected field rows as keys (connection, table, field), in tree order.
    std::vector<ToolboxDragData::Field> SelectedFields() const;
    // What a drag of the selected fields carries; null when no field is selected.
    std::unique_ptr<ToolboxMimeData> CreateDragData() const;

    // The toolbox answers the tree's two requests.
    std::function<void()> addDatabase;
    std::function<void(TDataSource*)> deleteDatabase;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
