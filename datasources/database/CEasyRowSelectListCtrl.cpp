/*
 * Turns a left press into a cell pick: mousePressEvent finds the cell, OnLButtonDown stores it in
 * row and column, selects its row and calls the parent's handler. ShowRowSelected changes only the
 * selection, so a parent that restores a pick must set row and column itself.
 */
#include "datasources/database/CEasyRowSelectListCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>

CEasyRowSelectListCtrl::CEasyRowSelectListCtrl(QWidget* parent) : CListCtrlPlus(parent) {
    // A heading names the search column here; the rows keep the database's order.
    disconnect(header(), &QHeaderView::sectionClicked, this, &CListCtrlPlus::OnColumnClick);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int clicked) {
        if (onColumnClick_) onColumnClick_(clicked);
    });
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The inactive group gets the same colours, so the selected row looks unchanged when the focus
    // moves to another control.
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(200, 200, 200));
        colours.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(colours);
}

// The list's own signals are blocked meanwhile. A row number past the end finds no item and leaves
// nothing selected.
void CEasyRowSelectListCtrl::ShowRowSelected(int selectedRow) {
    const QSignalBlocker quiet(this);
    clearSelection();
    if (QTreeWidgetItem* item = selectedRow >= 0 ? topLevelItem(selectedRow) : nullptr) {
        item->setSelected(true);
        setCurrentItem(item);
    }
}

// Row and column are valid together or both -1, so a click beside the last column also counts as
// no pick. The handler is called in either case, which lets the parent clear its choice.
void CEasyRowSelectListCtrl::OnLButtonDown(int clickedRow, int clickedColumn) {
    if (clickedRow < 0 || clickedRow >= topLevelItemCount() || clickedColumn < 0 || clickedColumn >= columnCount()) {
        row = -1;
        column = -1;
        ShowRowSelected(-1);
    } else {
        row = clickedRow;
        column = clickedColumn;
        ShowRowSelected(row);
    }
    if (onCellSelected_) onCellSelected_(row, column);
}

// Left presses skip the base class, so the selection comes from OnLButtonDown alone; other buttons
// keep their usual handling.
void CEasyRowSelectListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return CListCtrlPlus::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    OnLButtonDown(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
    setFocus(Qt::MouseFocusReason);
}

void CEasyRowSelectListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
