/*
 * Fills a list cell by cell, widens its columns to fit and reorders its items on a heading click.
 * SetColumns has to come first, since cells outside the column range are refused. SetCellText
 * addresses a row by its present position, while a click runs through OnColumnClick to SortRows,
 * which moves the rows; the index kept under Qt::UserRole travels with its item.
 */
#include "app/controls/CListCtrlPlus.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <vector>

namespace {

constexpr int kListColumnMargin = 20;

} // namespace

CListCtrlPlus::CListCtrlPlus(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false); // the list sorts itself, by its own rows
    // Has to follow setSortingEnabled(false), which also makes the headings unclickable.
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &CListCtrlPlus::OnColumnClick);
}

bool CListCtrlPlus::SetColumns(const QStringList& headings) {
    clear();
    setColumnCount(int(headings.size()));
    setHeaderLabels(headings);
    const QFontMetrics metrics(header()->font());
    for (int i = 0; i < int(headings.size()); ++i)
        setColumnWidth(i, metrics.horizontalAdvance(headings[i]) + kListColumnMargin);
    return true;
}

bool CListCtrlPlus::SetCellText(int row, int column, const QString& text) {
    const int count = topLevelItemCount();
    if (column < 0 || column >= columnCount()) return false;
    if (row == count) {
        auto* item = new QTreeWidgetItem(this);
        item->setData(0, Qt::UserRole, row);
        item->setText(column, text.isEmpty() ? QStringLiteral(" ") : text);
        WidenColumn(column, item->text(column));
        return true;
    }
    if (row != count - 1 || count == 0) return false;
    QTreeWidgetItem* item = topLevelItem(row);
    if (item->text(column) == text) return false;
    item->setText(column, text);
    WidenColumn(column, text);
    return true;
}

void CListCtrlPlus::WidenColumn(int column, const QString& text) {
    const int wanted = QFontMetrics(font()).horizontalAdvance(text) + kListColumnMargin;
    if (wanted > columnWidth(column)) setColumnWidth(column, wanted);
}

void CListCtrlPlus::OnColumnClick(int column) {
    // From the starting state of -1, a first click on column 0 gives 1 (ascending) and the next
    // gives -1. A click on column 2 then gives 3.
    sortState_ = (sortState_ != 0 && std::abs(sortState_) == column + 1) ? -sortState_ : column + 1;
    SortRows();
}

void CListCtrlPlus::SortRows() {
    if (sortState_ == 0) return;
    const int column = std::abs(sortState_) - 1;
    const bool descending = sortState_ < 0;
    std::vector<QTreeWidgetItem*> rows;
    // An item taken out belongs to this method until addTopLevelItem hands it back to the list.
    while (topLevelItemCount() > 0)
        rows.push_back(takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        // Compares text, not numbers, so "10" sorts before "9". Equal texts give false in both
        // directions, as stable_sort requires, and keep their order.
        const int order = a->text(column).compare(b->text(column), Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
    for (QTreeWidgetItem* row : rows)
        addTopLevelItem(row);
}
