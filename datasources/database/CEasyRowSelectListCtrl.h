#pragma once
// The record picker's grid: a report list on which a click picks one cell. The clicked cell's row is
// selected whole (drawn light grey with black text) and the parent hears of the cell; a click below the rows
// picks nothing. Double clicks do nothing, and a heading click names a column instead of sorting.

#include "app/controls/CListCtrlPlus.h"

#include <functional>

class CEasyRowSelectListCtrl : public CListCtrlPlus {
    Q_OBJECT
public:
    explicit CEasyRowSelectListCtrl(QWidget* parent = nullptr);

    // The cell the user picked last: row and column, -1 for none.
    int row = -1;
    int column = -1;

    // What a click on the cell does (row -1: a click on no row); tests and the mouse come through here.
    void OnLButtonDown(int clickedRow, int clickedColumn);
    // Told of every picked cell (row -1 for none).
    void SetCellSelectedHandler(std::function<void(int row, int column)> handler) {
        onCellSelected_ = std::move(handler);
    }
    void SetColumnClickHandler(std::function<void(int column)> handler) { onColumnClick_ = std::move(handler); }
    // Selects a row without telling the parent (-1 clears the selection).
    void ShowRowSelected(int selectedRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void(int, int)> onCellSelected_;
    std::function<void(int)> onColumnClick_;
};
