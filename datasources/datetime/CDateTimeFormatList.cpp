#include "datasources/datetime/CDateTimeFormatList.h"

#include "qvd32/data/CDateTime.h"

CDateTimeFormatList::CDateTimeFormatList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (const ListItem& format : CDateTime::FillListBox()) {
        auto* item = new QListWidgetItem(format.text, this);
        item->setData(Qt::UserRole, format.data);
    }
    // Connected before the dialog's own notification, so the dialog reads the new code.
    connect(this, &QListWidget::currentRowChanged, this, &CDateTimeFormatList::TakeSelection);
}

void CDateTimeFormatList::SetCode(int code) {
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(Qt::UserRole).toInt() == code) {
            const QSignalBlocker quiet(this); // showing the code is not a pick
            setCurrentRow(row);
            code_ = code;
            return;
        }
}

void CDateTimeFormatList::TakeSelection(int row) {
    if (const QListWidgetItem* picked = item(row)) code_ = picked->data(Qt::UserRole).toInt();
}
