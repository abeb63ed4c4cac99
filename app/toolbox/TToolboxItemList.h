#pragma once
// The items of the Default Objects and Custom Objects groups: a list whose items are dragged onto a label
// as copies. An item's drag carries its command id and, for a custom object, the object's name.

#include <QListWidget>

class TToolboxItemList : public QListWidget {
    Q_OBJECT
public:
    // Item data: the item id (the tool's command id, or 39043 for a custom object).
    static constexpr int kItemIdRole = Qt::UserRole;
    // The custom object's name as the library knows it (the caption may be under edit).
    static constexpr int kNameRole = Qt::UserRole + 1;

    explicit TToolboxItemList(QWidget* parent = nullptr);

    // Sizes the list to its items, so that the toolbox, not the list, scrolls.
    void FitHeight();
    // An item's caption is open for editing.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
