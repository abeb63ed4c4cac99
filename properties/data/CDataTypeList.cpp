/*
 * Builds the list of source kinds from one table, filtered by mode, and keeps the chosen kind
 * beside the selection. The kind travels as item data because filtering shifts the rows, so a row
 * number says nothing about it. User picks reach kind_ through the row-changed signal, while
 * SetKind stores it directly with signals blocked.
 */
#include "properties/data/CDataTypeList.h"

#include "framework/core/strings.h"
#include "qvd32/QvdTypes.h"

namespace {

struct DataTypeItem {
    unsigned textId; // 0: the literal "Formula", which is the same in every language
    int kind;
    bool inPictureMode;
    bool inConstantOnlyMode;
};

// Table order is row order. Picture mode keeps four of the six entries, constant-only mode just
// the first.
constexpr DataTypeItem kDataTypeItems[] = {
    {57411, kSourceConstant, true, true},  {57412, kSourceSerialNumber, false, false},
    {57413, kSourceLink, true, false},     {57414, kSourceDateTime, false, false},
    {57689, kSourceDatabase, true, false}, {0, kSourceFormula, true, false},
};

} // namespace

CDataTypeList::CDataTypeList(DataTypeListMode mode, QWidget* parent) : QListWidget(parent), mode_(mode) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Filled before the connect, so that nothing done to the current row here can overwrite the
    // initial kind_.
    FillItems();
    // Connected before the dialog wires its own notification, so the parent reads the new kind.
    connect(this, &QListWidget::currentRowChanged, this, &CDataTypeList::TakeSelection);
}

void CDataTypeList::FillItems() {
    for (const DataTypeItem& entry : kDataTypeItems) {
        if (mode_ == kDataTypesPicture && !entry.inPictureMode) continue;
        if (mode_ == kDataTypesConstantOnly && !entry.inConstantOnlyMode) continue;
        auto* item = new QListWidgetItem(entry.textId ? fw::Str(entry.textId) : QStringLiteral("Formula"), this);
        item->setData(Qt::UserRole, entry.kind);
    }
}

void CDataTypeList::SetKind(int kind) {
    kind_ = kind;
    const QSignalBlocker quiet(this); // showing the kind is not a pick
    SelectItemData(*this, kind);
}

bool CDataTypeList::SelectItemData(QListWidget& list, int value) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toInt() == value) {
            list.setCurrentRow(row);
            return true;
        }
    return false;
}

void CDataTypeList::TakeSelection(int row) {
    // A row of -1, when the selection is cleared, has no item, and the last kind stays.
    if (const QListWidgetItem* picked = item(row)) kind_ = picked->data(Qt::UserRole).toInt();
}
