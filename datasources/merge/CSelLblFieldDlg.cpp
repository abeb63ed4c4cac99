/*
 * Fills a sorted list with the label's fields and turns the picked row into a data-source id. The
 * id travels with the item as user data, so neither sorting nor equal texts can mix up the choice.
 * SetLabel has to come before the dialog runs, since the list is filled once, at initialization.
 */
#include "datasources/merge/CSelLblFieldDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/label/CQVDLabel.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsInvalidSelection = 32809;
constexpr unsigned kIdsSelectFieldCaption = 91570;
constexpr unsigned kIdsFieldListLabel = 91571;

} // namespace

CSelLblFieldDlg::CSelLblFieldDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CSelLblFieldDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsSelectFieldCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsFieldListLabel), this));
    auto* list = AddControl<QListWidget>(IDC_FIELD_LIST);
    list->setSortingEnabled(true);
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

bool CSelLblFieldDlg::OnInitDialog() {
    auto* list = Item<QListWidget>(IDC_FIELD_LIST);
    // Without a label the list stays empty, so OK is refused and the id stays -1.
    if (label_)
        for (const CQVDLabel::ListItem& field : label_->FillMergeFieldsList(exclude_)) {
            auto* item = new QListWidgetItem(field.text, list);
            item->setData(Qt::UserRole, field.data);
        }
    return fw::Dialog::OnInitDialog();
}

void CSelLblFieldDlg::OnOK() {
    const QListWidgetItem* picked = Item<QListWidget>(IDC_FIELD_LIST)->currentItem();
    // A list can have a current item that is not selected, for example after it merely took the
    // focus, so both are checked. The dialog stays open on refusal.
    if (!picked || !picked->isSelected()) {
        fw::AfxMessageBox(kIdsInvalidSelection, fw::MB_OK);
        return;
    }
    chosenId_ = picked->data(Qt::UserRole).toInt();
    EndDialog(fw::IDOK);
}
