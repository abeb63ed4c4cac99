#pragma once
// A report list whose rows sort by a column when its heading is clicked: ascending first, descending on
// the next click of the same heading. Each list sorts its own rows, so several lists may live at once.
// Every row keeps the index at which it was added as its data (Qt::UserRole).

#include <QTreeWidget>

class CListCtrlPlus : public QTreeWidget {
    Q_OBJECT
public:
    explicit CListCtrlPlus(QWidget* parent = nullptr);

    // Removes every row and column, then adds one column per heading, each as wide as its heading plus 20
    // pixels. True.
    bool SetColumns(const QStringList& headings);
    // row equal to the row count adds a row (an empty text shows as one space); the last row's cell is set;
    // any other row is left alone. The column widens to fit the text. True when a cell changed.
    bool SetCellText(int row, int column, const QString& text);
    // 0 unsorted, n + 1 ascending on column n, -(n + 1) descending.
    int GetSortState() const { return sortState_; }
    // A click on column n's heading.
    void OnColumnClick(int column);

private:
    void SortRows();
    void WidenColumn(int column, const QString& text);

    int sortState_ = -1;
};
