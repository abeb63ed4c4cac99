/*
 * Lets the user tick merge fields and choose what kind of label object they become. OnInitDialog
 * puts one row per name into the list and hides the field's index in the row's item data, and OnOK
 * collects the indexes of the ticked rows into chosen_. The combine option and the object type
 * travel through DoDataExchange, and GetObjectKind translates the type for the caller.
 */
#include "datasources/merge/CAddMergeFieldsDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/QvdTypes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsMustSelectOneField = 57715;
constexpr unsigned kIdsAddFieldsCaption = 91540;
constexpr unsigned kIdsAddFieldsColumn = 91541;
constexpr unsigned kIdsSelectAll = 91542;
constexpr unsigned kIdsUnselectAll = 91543;
constexpr unsigned kIdsToggleAll = 91544;
constexpr unsigned kIdsCombineFields = 91545;
constexpr unsigned kIdsFieldType = 91546;
constexpr unsigned kIdsAddAsText = 91547;
constexpr unsigned kIdsAddAsBarCode = 91548;
constexpr unsigned kIdsAddAsPicture = 91549;

} // namespace

CAddMergeFieldsDlg::CAddMergeFieldsDlg(const QStringList& names, const std::vector<quint16>& indexes, QWidget* parent)
    : fw::Dialog(IDD, parent), names_(names), indexes_(indexes) {}

// fieldType_ is the position in the radio group, not an object kind: 1 is bar code, 2 is picture,
// and 0 or any other value falls back to text.
quint16 CAddMergeFieldsDlg::GetObjectKind() const {
    switch (fieldType_) {
    case 1:
        return kKindBarCode;
    case 2:
        return kKindPicture;
    default:
        return kKindText;
    }
}

void CAddMergeFieldsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsAddFieldsCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsAddFieldsColumn), this));
    auto* list = AddControl<QListWidget>(IDC_FIELDS);
    layout->addWidget(list, 1);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(AddControl<QPushButton>(IDC_SELECT_ALL, fw::Str(kIdsSelectAll)));
    checkRow->addWidget(AddControl<QPushButton>(IDC_UNSELECT_ALL, fw::Str(kIdsUnselectAll)));
    checkRow->addWidget(AddControl<QPushButton>(IDC_TOGGLE_ALL, fw::Str(kIdsToggleAll)));
    layout->addLayout(checkRow);
    layout->addWidget(AddControl<QCheckBox>(IDC_COMBINE, fw::Str(kIdsCombineFields)));
    auto* typeBox = new QGroupBox(fw::Str(kIdsFieldType), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(AddControl<QRadioButton>(IDC_AS_TEXT, fw::Str(kIdsAddAsText)));
    typeLayout->addWidget(AddControl<QRadioButton>(IDC_AS_BAR_CODE, fw::Str(kIdsAddAsBarCode)));
    typeLayout->addWidget(AddControl<QRadioButton>(IDC_AS_PICTURE, fw::Str(kIdsAddAsPicture)));
    // The order of this list gives the numbers that GetObjectKind tests, so a new or moved button
    // needs a matching change there.
    RegisterRadioGroup(IDC_AS_TEXT, {IDC_AS_TEXT, IDC_AS_BAR_CODE, IDC_AS_PICTURE});
    layout->addWidget(typeBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnClicked(IDC_SELECT_ALL, [this] { SetAllChecks(1); });
    OnClicked(IDC_UNSELECT_ALL, [this] { SetAllChecks(0); });
    OnClicked(IDC_TOGGLE_ALL, [this] { SetAllChecks(2); });
}

bool CAddMergeFieldsDlg::OnInitDialog() {
    auto* list = Item<QListWidget>(IDC_FIELDS);
    for (int i = 0; i < names_.size(); ++i) {
        auto* item = new QListWidgetItem(names_[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The row carries the index from indexes_ because that may differ from its position. Names
        // beyond the end of indexes_ use their position instead: three names with indexes 4 and 7
        // get 4, 7 and 2.
        item->setData(Qt::UserRole, i < int(indexes_.size()) ? indexes_[size_t(i)] : i);
    }
    return fw::Dialog::OnInitDialog();
}

// 1 ticks the rows, 0 clears them, and 2 inverts each row by its own state, so a mixed selection
// stays mixed.
void CAddMergeFieldsDlg::SetAllChecks(int how) {
    auto* list = Item<QListWidget>(IDC_FIELDS);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool on = how == 2 ? item->checkState() != Qt::Checked : how == 1;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void CAddMergeFieldsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_COMBINE, combine_);
    fw::DDX_Radio(dx, IDC_AS_TEXT, fieldType_);
}

void CAddMergeFieldsDlg::OnOK() {
    // The option and type are read first, and a failed exchange leaves the dialog open with
    // chosen_ unchanged.
    if (!UpdateData(true)) return;
    auto* list = Item<QListWidget>(IDC_FIELDS);
    // OnOK can run again after the message below, so the earlier choice is dropped before
    // collecting. The indexes then follow the order of the list.
    chosen_.clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            chosen_.push_back(quint16(list->item(i)->data(Qt::UserRole).toUInt()));
    // With nothing ticked the dialog stays open after the message, so closing with fw::IDOK from
    // here means that chosen_ holds at least one index.
    if (chosen_.empty()) {
        fw::AfxMessageBox(kIdsMustSelectOneField, fw::MB_OK);
        return;
    }
    EndDialog(fw::IDOK);
}
