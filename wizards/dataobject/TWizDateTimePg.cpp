/*
 * Lets the user pick the print format of a date and time source from a list that CDateTime fills.
 * The member format carries the choice between the source and the list, so LoadFrom and SaveTo
 * work whether or not the controls have been built. When no row is selected, format keeps its
 * earlier value.
 */
#include "wizards/dataobject/TWizDateTimePg.h"

#include "framework/core/strings.h"
#include "properties/data/CDataTypeList.h"
#include "qvd32/data/CDateTime.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsDateTimeCaption = 90470;
constexpr unsigned kIdsChooseFormat = 90471;
} // namespace

TWizDateTimePg::TWizDateTimePg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsDateTimeCaption));
}

void TWizDateTimePg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsChooseFormat), this));
    auto* list = AddControl<QListWidget>(IDC_FORMATS);
    for (const auto& entry : CDateTime::FillListBox()) {
        auto* item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.data);
    }
    layout->addWidget(list, 1);
    OnNotify(IDC_FORMATS, fw::Notify::SelChange, [this] { ReadSelection(); });
}

bool TWizDateTimePg::OnInitDialog() {
    // At -1 nothing has been loaded yet, so the list gets no preset row.
    if (format != -1) CDataTypeList::SelectItemData(*Item<QListWidget>(IDC_FORMATS), format);
    return true;
}

void TWizDateTimePg::ReadSelection() {
    const auto* list = Item<QListWidget>(IDC_FORMATS);
    if (const QListWidgetItem* item = list ? list->currentItem() : nullptr) format = item->data(Qt::UserRole).toInt();
}

bool TWizDateTimePg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH);
    return true;
}

void TWizDateTimePg::LoadFrom(CDataSource* source) {
    if (auto* date = dynamic_cast<CDateTime*>(source)) format = date->GetFormat();
    if (IsCreated()) OnInitDialog();
}

void TWizDateTimePg::SaveTo(CDataSource* source) {
    if (IsCreated()) ReadSelection();
    auto* date = dynamic_cast<CDateTime*>(source);
    // A format still at -1 leaves the source as it was; the cast to quint8 would turn it into 255.
    if (date && format >= 0) date->SetFormat(quint8(format), false);
}
