/*
 * Searches and sorts the text of column 0, working on the item model so that combos and list
 * widgets share one implementation. Searches go through one wrapping loop that takes a match test,
 * and the selecting variants apply the row it returns. Sorted insertion finds its position by
 * binary search, so the list must already be in the same collation order. An index outside the
 * list means "no selection" to the SetCurSel overloads.
 */
#include "framework/ui/controls/list_helpers.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QComboBox>
#include <QListWidget>

namespace fw {

namespace {

// The loop visits start + 1 first and start itself last: with 5 rows and start 3 the order is 4,
// 0, 1, 2, 3. A start outside the list becomes -1, which gives 0 to 4. An empty model skips the
// loop, so the modulo never divides by zero.
template <class Match> int Find(const QAbstractItemModel* model, int start, Match match) {
    if (!model) return -1;
    const int count = model->rowCount();
    if (start < -1 || start >= count) start = -1;
    for (int n = 1; n <= count; ++n) {
        const int row = (start + n) % count;
        if (match(model->index(row, 0).data(Qt::DisplayRole).toString())) return row;
    }
    return -1;
}

QCollator CaseInsensitiveCollator() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The first index whose item sorts after text: new items go after equal ones.
int SortedPosition(const QAbstractItemModel* model, const QString& text) {
    const QCollator collator = CaseInsensitiveCollator();
    int low = 0;
    int high = model->rowCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        // The strict comparison sends equal items to the left half, which puts a new duplicate
        // after them.
        if (collator.compare(text, model->index(mid, 0).data(Qt::DisplayRole).toString()) < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

} // namespace

int FindStringExact(const QAbstractItemModel* model, const QString& text, int start) {
    return Find(model, start, [&](const QString& item) { return item.compare(text, Qt::CaseInsensitive) == 0; });
}

int FindStringExact(const QComboBox* combo, const QString& text, int start) {
    return FindStringExact(combo->model(), text, start);
}

int FindStringExact(const QListWidget* list, const QString& text, int start) {
    return FindStringExact(list->model(), text, start);
}

int FindStringPrefix(const QAbstractItemModel* model, const QString& text, int start) {
    return Find(model, start, [&](const QString& item) { return item.startsWith(text, Qt::CaseInsensitive); });
}

int SelectStringPrefix(QComboBox* combo, int start, const QString& text) {
    const int index = FindStringPrefix(combo->model(), text, start);
    if (index >= 0) combo->setCurrentIndex(index);
    return index;
}

int SelectStringPrefix(QListWidget* list, int start, const QString& text) {
    const int index = FindStringPrefix(list->model(), text, start);
    if (index >= 0) SetCurSel(list, index);
    return index;
}

int InsertSorted(QComboBox* combo, const QString& text, const QVariant& data) {
    const int index = SortedPosition(combo->model(), text);
    combo->insertItem(index, text, data);
    return index;
}

int InsertSorted(QListWidget* list, const QString& text, const QVariant& data) {
    const int index = SortedPosition(list->model(), text);
    // Created without a list as parent, because that constructor would append it; insertItem
    // places it and takes ownership.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(index, item);
    return index;
}

void SetCurSel(QComboBox* combo, int index) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    if (combo->currentIndex() < 0 && combo->isEditable()) combo->clearEditText();
}

void SetCurSel(QListWidget* list, int index) {
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // Selection and current row are separate states in Qt, so both are reset.
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

int GetCurSel(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // The current item can be unselected, and then it does not count as the selection.
    return item && item->isSelected() ? list->row(item) : -1;
}

} // namespace fw
