#pragma once
// The list semantics the program's combo and list boxes rely on, over QComboBox and QListWidget: exact and
// prefix search that ignore case and wrap around after a start item, sorted insertion that keeps item data,
// and -1 as "no selection". Item data lives in Qt::UserRole.

#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QComboBox;
class QListWidget;

namespace fw {

// Index of the first item whose text equals text (case-insensitive), searching from the item after start
// to the end and then from the top up to start (-1: the whole list from the top); -1 when none.
int FindStringExact(const QAbstractItemModel* model, const QString& text, int start = -1);
int FindStringExact(const QComboBox* combo, const QString& text, int start = -1);
int FindStringExact(const QListWidget* list, const QString& text, int start = -1);
// The same for the first item whose text starts with text.
int FindStringPrefix(const QAbstractItemModel* model, const QString& text, int start = -1);

// Selects the item FindStringPrefix finds and returns its index; -1 leaves the selection as it was.
int SelectStringPrefix(QComboBox* combo, int start, const QString& text);
int SelectStringPrefix(QListWidget* list, int start, const QString& text);

// Inserts in case-insensitive collation order, after items that compare equal; returns the new index.
int InsertSorted(QComboBox* combo, const QString& text, const QVariant& data = {});
int InsertSorted(QListWidget* list, const QString& text, const QVariant& data = {});

// -1 clears the selection (and an editable combo's text).
void SetCurSel(QComboBox* combo, int index);
void SetCurSel(QListWidget* list, int index);
// The selected row of a single-selection list, -1 when none is selected.
int GetCurSel(const QListWidget* list);

} // namespace fw
