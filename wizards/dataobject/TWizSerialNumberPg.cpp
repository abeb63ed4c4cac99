/*
 * Edits the settings of a serial number and previews its first value by running a temporary
 * CSerialNumber, so the real source changes only in SaveTo. LoadFrom copies the source into the
 * members, and OnInitDialog puts them into the controls and fills the rest of the page. Changes to
 * the mask or the start go to UpdatePreview, while leaving a number field goes to CheckNumberLeft,
 * which runs the full exchange. The checking_ flag is shared by these paths and keeps a running
 * exchange from setting off another check or a preview.
 */
#include "wizards/dataobject/TWizSerialNumberPg.h"

#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/label/CObjectFactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsSerialPgSerialCaption = 90472;
constexpr unsigned kIdsSerialPgMaskLabel = 63102;
constexpr unsigned kIdsSerialPgExamplesGroup = 63107;
constexpr unsigned kIdsSerialPgStartLabel = 63103;
constexpr unsigned kIdsSerialPgIncrementLabel = 63104;
constexpr unsigned kIdsSerialPgUseThisValue = 63105;
constexpr unsigned kIdsSerialPgTimes = 63106;
constexpr unsigned kIdsSerialPgResultLabel = 63108;
constexpr unsigned kIdsSerialPgColumnMask = 39062;
constexpr unsigned kIdsSerialPgColumnValue = 39063;
constexpr unsigned kIdsSerialPgColumnDisplay = 39064;
constexpr unsigned kIdsSerialPgPrinting80Labels = 39065;
} // namespace

TWizSerialNumberPg::TWizSerialNumberPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsSerialPgSerialCaption));
}

void TWizSerialNumberPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsSerialPgMaskLabel), this));
    layout->addWidget(AddControl<QLineEdit>(IDC_MASK));
    auto* examples = new QGroupBox(fw::Str(kIdsSerialPgExamplesGroup), this);
    auto* examplesLayout = new QVBoxLayout(examples);
    auto* list = new QTreeWidget(examples);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    examplesLayout->addWidget(list);
    // The list is built by hand to sit inside the group box, so it is registered here for
    // FillExamples to find it by id.
    RegisterControl(IDC_EXAMPLES, list);
    layout->addWidget(examples, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(fw::Str(kIdsSerialPgStartLabel), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_START), 0, 1, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsSerialPgIncrementLabel), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_INCREMENT), 1, 1, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsSerialPgUseThisValue), this), 2, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_REPEAT), 2, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsSerialPgTimes), this), 2, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsSerialPgResultLabel), this), 3, 0);
    auto* result = AddControl<QLineEdit>(IDC_RESULT);
    result->setReadOnly(true);
    grid->addWidget(result, 3, 1, 1, 2);
    layout->addLayout(grid);

    // Only the mask and the start refresh the preview, because the increment and the repeat count
    // do not enter into the first value.
    OnNotify(IDC_MASK, fw::Notify::Change, [this] { UpdatePreview(); });
    OnNotify(IDC_START, fw::Notify::Change, [this] { UpdatePreview(); });
    for (int id : {IDC_START, IDC_INCREMENT, IDC_REPEAT})
        connect(Item<QLineEdit>(id), &QLineEdit::editingFinished, this, [this] { CheckNumberLeft(); });
}

bool TWizSerialNumberPg::OnInitDialog() {
    // Filling the mask can report a change while the start field still holds its old text.
    // UpdatePreview would then read that text back into start before it is written out, so it is
    // held off until all fields are filled and is called once at the end.
    checking_ = true;
    UpdateData(false);
    checking_ = false;
    FillExamples();
    UpdatePreview();
    return true;
}

void TWizSerialNumberPg::FillExamples() {
    auto* list = Item<QTreeWidget>(IDC_EXAMPLES);
    // LoadFrom can run OnInitDialog again, and without clearing the examples would be listed
    // twice.
    list->clear();
    list->setHeaderLabels(
        {fw::Str(kIdsSerialPgColumnMask), fw::Str(kIdsSerialPgColumnValue), fw::Str(kIdsSerialPgColumnDisplay)});
    // Fixed examples of what masks do; they are not computed.
    const QString rows[][3] = {
        {QStringLiteral("$###,###.##"), QStringLiteral("123456"), QStringLiteral("$1,234.56")},
        {QStringLiteral("00000000"), QStringLiteral("123456"), QStringLiteral("00123456")},
        {QStringLiteral("????????"), QStringLiteral("123456"), QStringLiteral("123456")},
        {QStringLiteral("00\"A0\"00000"), QStringLiteral("123456"), QStringLiteral("01A023456")},
        {QStringLiteral("###### of @"), fw::Str(kIdsSerialPgPrinting80Labels), QStringLiteral("1 of 80")},
    };
    for (const auto& row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{row[0], row[1], row[2]}));
    // A third of the width each, and never narrower than the examples themselves.
    const int third = list->viewport()->width() / 3;
    // Only the first two columns are sized; the last stretches over what is left. In a view 300
    // wide, contents of 130 and 70 give columns of 130 and 100, leaving 70 for the last.
    for (int column : {0, 1}) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, std::max(third, list->columnWidth(column)));
    }
    list->header()->setStretchLastSection(true);
}

void TWizSerialNumberPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_MASK, mask);
    fw::DDX_Text(dx, IDC_START, start);
    fw::DDX_Text(dx, IDC_INCREMENT, increment);
    fw::DDX_Text(dx, IDC_REPEAT, repeat);
}

// Leaving any one of the number fields transfers and checks all four values, not just the one
// left. A page that is not visible is not checked.
void TWizSerialNumberPg::CheckNumberLeft() {
    // The message box takes the focus, which leaves the field once more: one check at a time.
    if (checking_ || !isVisible()) return;
    checking_ = true;
    UpdateData(true);
    checking_ = false;
}

void TWizSerialNumberPg::UpdatePreview() {
    if (checking_ || !IsCreated()) return;
    // Read without a message: a number being typed ("-") keeps the value read before.
    mask = GetDlgItemText(IDC_MASK);
    if (const std::optional<int64_t> typed = fw::ParseInteger(GetDlgItemText(IDC_START))) start = *typed;
    // The trial source belongs to this call and is gone when it returns. If no serial number can
    // be made, the result field keeps its old text.
    auto trial = CObjectFactory::CreateDataSource(kSourceSerialNumber);
    auto* serial = dynamic_cast<CSerialNumber*>(trial.get());
    if (!serial) return;
    serial->Create();
    serial->SetMask(mask, false);
    serial->start = start;
    serial->Refresh();
    SetDlgItemText(IDC_RESULT, serial->GetCurrentData());
}

bool TWizSerialNumberPg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH);
    return true;
}

void TWizSerialNumberPg::LoadFrom(CDataSource* source) {
    auto* serial = dynamic_cast<CSerialNumber*>(source);
    if (!serial) return;
    mask = serial->GetMask();
    start = serial->start;
    increment = serial->increment;
    repeat = serial->repeat;
    // The whole initialisation runs again, not just the transfer, so that the preview follows the
    // newly loaded values.
    if (IsCreated()) OnInitDialog();
}

void TWizSerialNumberPg::SaveTo(CDataSource* source) {
    // The controls are read before the source's type is tested, so the members are current even
    // when the source is no serial number and nothing is written to it.
    if (IsCreated()) UpdateData(true);
    auto* serial = dynamic_cast<CSerialNumber*>(source);
    if (!serial) return;
    serial->SetMask(mask, false);
    serial->start = start;
    serial->increment = increment;
    serial->repeat = repeat;
    // Comes last so that the source's current data is worked out from all the new settings.
    serial->Refresh();
}
