/*
 * Keeps a check mark in the state of the list's own items, so there is no second record to keep in
 * step; the bulk commands go through GetCheck and SetCheck row by row.
 */
#include "app/controls/CCheckedList.h"

CCheckedList::CCheckedList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int CCheckedList::AddItem(const QString& text, const QVariant& data) {
    auto* entry = new QListWidgetItem(text, this);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    entry->setData(Qt::UserRole, data);
    // The item was appended, so its index is the last one; this holds while the list is not
    // sorted.
    return count() - 1;
}

bool CCheckedList::GetCheck(int index) const {
    // item() gives null for an index out of range, which reads as unchecked here and is ignored in
    // SetCheck.
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void CCheckedList::SetCheck(int index, bool checked) {
    if (QListWidgetItem* entry = item(index)) entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CCheckedList::ToggleAll() {
    for (int i = 0; i < count(); ++i)
        SetCheck(i, !GetCheck(i));
}

void CCheckedList::SetAllChecks(bool checked) {
    for (int i = 0; i < count(); ++i)
        SetCheck(i, checked);
}
