/*
 * Edits a serial number source's settings and shows live what the mask makes of the start value.
 * LoadFrom must run before the dialog opens and SaveTo after it closes; in between only the public
 * members change, moved to and from the controls by DoDataExchange. Edits of the mask or start
 * field run UpdateResult, which reads the controls back and lets a throwaway source format the
 * result. The filling_ flag keeps the two directions apart, so that writing the controls does not
 * count as typing.
 */
#include "datasources/CSerialNumberDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/label/CObjectFactory.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsMaxSerialValue = 101;
constexpr unsigned kIdsColumnMask = 39062;
constexpr unsigned kIdsColumnValue = 39063;
constexpr unsigned kIdsColumnDisplay = 39064;
constexpr unsigned kIdsPrinting80Labels = 39065;
constexpr unsigned kIdsSerialNumberCaption = 63101;
constexpr unsigned kIdsMaskLabel = 63102;
constexpr unsigned kIdsStartLabel = 63103;
constexpr unsigned kIdsIncrementLabel = 63104;
constexpr unsigned kIdsUseThisValue = 63105;
constexpr unsigned kIdsTimes = 63106;
constexpr unsigned kIdsExamples = 63107;
constexpr unsigned kIdsResult = 63108;

} // namespace

CSerialNumberDlg::CSerialNumberDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CSerialNumberDlg::LoadFrom(const CSerialNumber& source, int) {
    source.GetMask(mask, false);
    start = source.start;
    increment = source.increment;
    repeat = source.repeat;
}

void CSerialNumberDlg::SaveTo(CSerialNumber& source, int) const {
    source.SetMask(mask, false);
    source.start = start;
    source.increment = increment;
    source.repeat = repeat;
}

void CSerialNumberDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsSerialNumberCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsMaskLabel), this));
    layout->addWidget(AddControl<QLineEdit>(IDC_MASK));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(fw::Str(kIdsStartLabel), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_START), 0, 1, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsIncrementLabel), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_INCREMENT), 1, 1, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsUseThisValue), this), 2, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_REPEAT), 2, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsTimes), this), 2, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsResult), this), 3, 0);
    auto* result = AddControl<QLineEdit>(IDC_RESULT);
    result->setReadOnly(true);
    grid->addWidget(result, 3, 1, 1, 2);
    layout->addLayout(grid);

    auto* examples = new QGroupBox(fw::Str(kIdsExamples), this);
    auto* examplesLayout = new QVBoxLayout(examples);
    auto* list = new QTreeWidget(examples);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    examplesLayout->addWidget(list);
    // The list and the two buttons are not made by AddControl, so they are registered by hand;
    // FillExamples finds the list by this id.
    RegisterControl(IDC_EXAMPLES, list);
    layout->addWidget(examples);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    // Only these two fields start a trial: the increment and the repeat count do not affect the
    // first value.
    OnNotify(IDC_MASK, fw::Notify::Change, [this] { UpdateResult(); });
    OnNotify(IDC_START, fw::Notify::Change, [this] { UpdateResult(); });
}

bool CSerialNumberDlg::OnInitDialog() {
    // Writing the mask raises its change notice while the start field is still unfilled;
    // unguarded, UpdateResult would read that field back over the loaded start value.
    filling_ = true;
    UpdateData(false);
    filling_ = false;
    FillExamples();
    // Runs after the flag is cleared, since UpdateResult returns at once while it is set.
    UpdateResult();
    return true;
}

void CSerialNumberDlg::FillExamples() {
    auto* list = Item<QTreeWidget>(IDC_EXAMPLES);
    if (!list) return;
    list->clear();
    list->setHeaderLabels({fw::Str(kIdsColumnMask), fw::Str(kIdsColumnValue), fw::Str(kIdsColumnDisplay)});
    // Fixed examples of what masks do; they are not computed.
    const struct {
        QString mask, value, display;
    } rows[] = {
        {QStringLiteral("$###,###.##"), QStringLiteral("123456"), QStringLiteral("$1,234.56")},
        {QStringLiteral("00000000"), QStringLiteral("123456"), QStringLiteral("00123456")},
        {QStringLiteral("????????"), QStringLiteral("123456"), QStringLiteral("123456")},
        {QStringLiteral("00\"A0\"00000"), QStringLiteral("123456"), QStringLiteral("01A023456")},
        {QStringLiteral("###### of @"), fw::Str(kIdsPrinting80Labels), QStringLiteral("1 of 80")},
    };
    for (const auto& row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{row.mask, row.value, row.display}));
    // A third of the list each, and never narrower than the texts: before the dialog is shown the list's width
    // is not yet its final one, so a third alone cut the texts short.
    const int third = list->viewport()->width() / 3;
    // With a viewport of 300 a third is 100: a column sized to 70 is widened to 100, one sized to
    // 130 stays, and the last column takes what is left.
    for (int column : {0, 1}) {
        list->resizeColumnToContents(column);
        if (list->columnWidth(column) < third) list->setColumnWidth(column, third);
    }
    list->header()->setStretchLastSection(true);
}

void CSerialNumberDlg::DoDataExchange(fw::DataExchange& dx) {
    // The mask is exchanged first, so a new mask reaches the trial even when the start field after
    // it is not a number.
    fw::DDX_Text(dx, IDC_MASK, mask);
    // One pass serves both directions: towards the controls the local carries the member out and
    // the copy back changes nothing; from the controls it brings the typed number in.
    long long value = start;
    fw::DDX_Text(dx, IDC_START, value);
    start = value;
    value = increment;
    fw::DDX_Text(dx, IDC_INCREMENT, value);
    increment = value;
    unsigned count = repeat;
    fw::DDX_Text(dx, IDC_REPEAT, count);
    repeat = count;
}

void CSerialNumberDlg::UpdateResult() {
    if (filling_ || !IsCreated()) return;
    // A field that is not a number is reported; the trial goes on with the values read before it.
    UpdateData(true);
    // The trial has a source of its own, so the caller's source stays as it was until SaveTo.
    auto trial = CObjectFactory::CreateDataSource(kSourceSerialNumber);
    auto* serial = dynamic_cast<CSerialNumber*>(trial.get());
    if (!serial) return;
    serial->Create();
    serial->SetMask(mask, false);
    serial->start = start;
    serial->Refresh();
    filling_ = true;
    SetDlgItemText(IDC_RESULT, serial->GetCurrentData());
    filling_ = false;
}

// Eighteen digits give at most 999,999,999,999,999,999, which fits a signed 64-bit number, while
// nineteen could pass its limit of about 9.22e18. A text that is too long leaves the dialog open
// with the field untouched.
void CSerialNumberDlg::OnOK() {
    // Only the start value's length is checked here; the increment is left to the number check.
    if (GetDlgItemText(IDC_START).size() > kMaxStartChars) {
        fw::AfxMessageBox(kIdsMaxSerialValue, fw::MB_OK);
        return;
    }
    fw::Dialog::OnOK();
}
