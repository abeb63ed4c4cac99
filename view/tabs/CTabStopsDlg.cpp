/*
 * Edits tab stops in inches while the label keeps them in twips (1440 to the inch). The caller
 * runs LoadTabs before the dialog and StoreTabs after it; OnInitDialog converts the twips into
 * list items and OnOK converts the items back. In between the list itself is the working copy,
 * with each exact position held in the item's user data. Cancelling therefore leaves tabsTwips as
 * it was loaded.
 */
#include "view/tabs/CTabStopsDlg.h"

#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/label/CTextTabs.h"
#include "view/tabs/TabStopsStringIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The hundredths the list compares positions by, rounded half away from zero.
long HundredthsOfInch(float inches) {
    // For example 1.004 and 1.0 both give 100 and count as the same position, while 0.125 gives
    // 13.
    return std::lround(double(inches) * 100.0);
}

// The number at the start of the text, as the position box reads it: no number gives 0.
float LeadingNumber(const QString& text) {
    // Text after the number is ignored: "1.5in" gives 1.5, ".5" gives 0.5 and "1,5" gives 1, since
    // only a dot separates decimals. "in 2" does not start with a number and gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}

} // namespace

CTabStopsDlg::CTabStopsDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CTabStopsDlg::LoadTabs(const CTextTabs& tabs) {
    defaultTabTwips = tabs.GetDefTabWidth();
    tabsTwips = tabs.GetTabs();
}

void CTabStopsDlg::StoreTabs(CTextTabs& tabs) const {
    // A default distance of zero or less is not stored, so the label keeps the one it has.
    if (defaultTabInches > 0.0f) tabs.SetDefTabWidth(UnitsToTwips(defaultTabInches, kUnitInches));
    tabs.SetTabs(tabsTwips);
}

void CTabStopsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsTabStopsCaption));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(fw::Str(kIdsTabStopPosition), this), 0, 0, 1, 2);
    grid->addWidget(AddControl<QLineEdit>(IDC_POSITION, this), 1, 0);
    grid->addWidget(AddControl<QPushButton>(IDC_SET, fw::Str(kIdsTabStopSet), this), 1, 1);
    list_ = AddControl<QListWidget>(IDC_TABS, this);
    grid->addWidget(list_, 2, 0, 3, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_CLEAR, fw::Str(kIdsTabStopClear), this), 2, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_CLEAR_ALL, fw::Str(kIdsTabStopClearAll), this), 3, 1);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(new QLabel(fw::Str(kIdsTabStopDefault), this));
    defaults->addWidget(AddControl<QLineEdit>(IDC_DEFAULT, this));
    defaults->addWidget(new QLabel(fw::Str(kIdsTabStopInches), this));
    layout->addLayout(grid);
    layout->addLayout(defaults);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnClicked(IDC_SET, [this] { OnSet(); });
    OnClicked(IDC_CLEAR, [this] { OnClear(); });
    OnClicked(IDC_CLEAR_ALL, [this] {
        list_->clear();
        UpdateButtons();
    });
    // Clear depends on the selected row, so each change of selection refreshes the buttons.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(Item<QLineEdit>(IDC_POSITION), &QLineEdit::textChanged, this,
            [this](const QString& text) { EnableItem(IDC_SET, !text.isEmpty()); });
}

// Needs list_ from CreateControls. Stops of 720 and 1440 twips appear as 0.50 and 1.00, with the
// first one selected so that Clear has a row to work on.
bool CTabStopsDlg::OnInitDialog() {
    defaultTabInches = TwipsToUnits(defaultTabTwips, kUnitInches);
    lastPosition = defaultTabInches;
    for (int twips : tabsTwips)
        AddTab(TwipsToUnits(twips, kUnitInches));
    if (list_->count() > 0) list_->setCurrentRow(0);
    UpdateButtons();
    // The textChanged handler runs only once the text changes, so Set has to be disabled by hand
    // for the empty position box.
    EnableItem(IDC_SET, false);
    return fw::Dialog::OnInitDialog();
}

void CTabStopsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_DEFAULT, defaultTabInches);
}

void CTabStopsDlg::AddTab(float inches) {
    // In ascending order of position (a list sorted as text would put 10.00 before 2.00).
    int row = 0;
    // Compares the stored floats and stops at the first position that is not smaller: 1.5 added to
    // 1.00 and 2.00 goes in at row 1.
    while (row < list_->count() && list_->item(row)->data(Qt::UserRole).toFloat() < inches)
        ++row;
    auto* item = new QListWidgetItem(QString::asprintf("%.2f", double(inches)));
    // The exact value is kept beside the two-decimal text, so 1.234 shows as 1.23 but is converted
    // to twips as 1.234.
    item->setData(Qt::UserRole, inches);
    list_->insertItem(row, item);
}

bool CTabStopsDlg::IsDuplicateTab(float inches) const {
    for (int row = 0; row < list_->count(); ++row)
        if (HundredthsOfInch(list_->item(row)->data(Qt::UserRole).toFloat()) == HundredthsOfInch(inches)) return true;
    return false;
}

void CTabStopsDlg::OnSet() {
    if (!UpdateData(true)) return;
    const float position = LeadingNumber(GetDlgItemText(IDC_POSITION));
    // Recorded before the check below, so it also holds a position that was refused.
    lastPosition = position;
    // Nothing at or left of the edge, and no stop twice.
    if (position <= 0.0f || IsDuplicateTab(position)) return;
    AddTab(position);
    UpdateButtons();
}

void CTabStopsDlg::OnClear() {
    const int row = list_->currentRow();
    if (row < 0) return;
    // takeItem hands the item over to the caller, so it is deleted here. The buttons are refreshed
    // afterwards, when the count no longer includes it.
    delete list_->takeItem(row);
    UpdateButtons();
}

void CTabStopsDlg::UpdateButtons() {
    EnableItem(IDC_CLEAR, list_->count() > 0 && list_->currentRow() >= 0);
    EnableItem(IDC_CLEAR_ALL, list_->count() > 0);
}

void CTabStopsDlg::OnOK() {
    if (!UpdateData(true)) return;
    // A default of zero or less leaves the loaded twips unchanged.
    if (defaultTabInches > 0.0f) defaultTabTwips = UnitsToTwips(defaultTabInches, kUnitInches);
    tabsTwips.clear();
    // Rows are already in ascending order, so tabsTwips comes out sorted without a further step.
    for (int row = 0; row < list_->count(); ++row)
        tabsTwips.push_back(UnitsToTwips(list_->item(row)->data(Qt::UserRole).toFloat(), kUnitInches));
    EndDialog(fw::IDOK);
}
