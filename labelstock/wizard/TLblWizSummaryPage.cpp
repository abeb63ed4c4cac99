/*
 * Shows the outcome of the earlier pages and can save it as a named layout. On entry and on Save
 * it applies the wizard to a scratch label, so the figures shown and the layout saved come from
 * the same path that Finish uses. Saving does not end the wizard and does not change the document.
 * The name box controls whether Save can be pressed.
 */
#include "labelstock/wizard/TLblWizSummaryPage.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "labelstock/wizard/WizardUnits.h"
#include "qvd32/label/CQVDLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr unsigned kStrMultiPage = 39054;
// The shape number is added to this id, so the three strings must stay consecutive and in shape
// order.
constexpr unsigned kStrFirstShape = 32792; // Rectangle, Rounded Rectangle, Ellipse

// Fixed notation with two places, so 8.5 shows as 8.50.
QString TwoDecimals(float value) {
    return QString::number(double(value), 'f', 2);
}
} // namespace

TLblWizSummaryPage::TLblWizSummaryPage(TLabelWizard* wizard) : TWizardPageBase(kTemplateId), wizard_(wizard) {
    SetCaption(tr("New Label Summary"));
}

void TLblWizSummaryPage::CreateControls() {
    auto* grid = new QGridLayout(this);
    const QStringList captions = {tr("Design Mode:"),    tr("Page Size:"),         tr("Page Margins:"),
                                  tr("Number of Rows:"), tr("Number of Columns:"), tr("Label Shape:"),
                                  tr("Label Size:")};
    // The value labels take consecutive ids from IDC_DESIGN_MODE, one for each caption. Moving a
    // caption without its id would put a value beside the wrong text.
    for (int row = 0; row < captions.size(); ++row) {
        grid->addWidget(new QLabel(captions[row], this), row, 0);
        grid->addWidget(AddControl<QLabel>(IDC_DESIGN_MODE + row), row, 1);
    }
    // Unit labels for the three rows that show lengths: page size, margins and label size.
    grid->addWidget(AddControl<QLabel>(1396), 1, 2);
    grid->addWidget(AddControl<QLabel>(1397), 2, 2);
    grid->addWidget(AddControl<QLabel>(1398), 6, 2);
    grid->addWidget(new QLabel(tr("Save Layout:"), this), 7, 0);
    grid->addWidget(new QLabel(tr("Enter a name for your layout"), this), 8, 0, 1, 3);
    grid->addWidget(AddControl<QLineEdit>(IDC_NAME), 9, 0, 1, 2);
    grid->addWidget(AddControl<QPushButton>(IDC_SAVE, tr("Save")), 9, 2);
    // Both messages share one grid cell and start hidden, so at most one may be shown at a time.
    grid->addWidget(AddControl<QLabel>(IDC_SAVE_SUCCESSFUL, tr("Save Successful")), 10, 0, 1, 3);
    grid->addWidget(AddControl<QLabel>(IDC_SAVE_FAILED, tr("Save Failed")), 10, 0, 1, 3);
    ShowItem(IDC_SAVE_SUCCESSFUL, false);
    ShowItem(IDC_SAVE_FAILED, false);
    grid->setRowStretch(11, 1);
    OnNotify(IDC_NAME, fw::Notify::Change, [this] { OnNameChange(); });
    OnClicked(IDC_SAVE, [this] { OnSave(); });
}

bool TLblWizSummaryPage::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH);
    CQVDLabel scratch;
    // Done at each visit, as the user may have gone back and changed something. The lengths shown
    // have been through twips and back, so they are those the label would really get.
    wizard_->Apply(scratch);
    const CLabelLayout& layout = scratch.GetLayout();
    const UnitKind unit = labelwizard::UnitOf(wizard_->GetUnits());
    const auto units = [unit](int twips) { return TwoDecimals(TwipsToUnits(twips, unit)); };
    SetDlgItemText(IDC_DESIGN_MODE, scratch.GetNumPages() > 1 ? fw::Str(kStrMultiPage) : tr("Single Page"));
    SetDlgItemText(IDC_PAGE_SIZE, QStringLiteral("%1 x %2").arg(units(layout.GetPageSize().width()),
                                                                units(layout.GetPageSize().height())));
    SetDlgItemText(IDC_MARGINS, QStringLiteral("top: %1  side: %2")
                                    .arg(units(layout.GetMargins().height()), units(layout.GetMargins().width())));
    // Height counts the rows and width the columns.
    SetDlgItemText(IDC_ROWS, QString::number(layout.GetNumAcrossDown().height()));
    SetDlgItemText(IDC_COLUMNS, QString::number(layout.GetNumAcrossDown().width()));
    // A shape outside 0 to 2 has no string here and leaves the text as it is; shape 2 uses string
    // 32794.
    if (layout.GetLblShape() >= 0 && layout.GetLblShape() <= 2)
        SetDlgItemText(IDC_SHAPE, fw::Str(kStrFirstShape + unsigned(layout.GetLblShape())));
    SetDlgItemText(IDC_LABEL_SIZE, QStringLiteral("%1 x %2").arg(units(layout.GetLabelSize().width()),
                                                                 units(layout.GetLabelSize().height())));
    QString abbreviation;
    GetUnitsAbbreviation(unit, abbreviation);
    for (const int id : {1396, 1397, 1398})
        SetDlgItemText(id, abbreviation);
    // Sets the Save button for the name already in the box, so it is disabled on entry when the
    // box is empty.
    OnNameChange();
    return TWizardPageBase::OnSetActive();
}

void TLblWizSummaryPage::OnNameChange() {
    layoutName = GetDlgItemText(IDC_NAME);
    EnableItem(IDC_SAVE, !layoutName.isEmpty());
}

void TLblWizSummaryPage::OnSave() {
    // Reads the name again, so the layout is saved under what the box shows now.
    OnNameChange();
    CQVDLabel scratch;
    wizard_->Apply(scratch);
    // Only the layout is handed over; the page mode, which Apply puts on the label, is not passed.
    const bool saved = CLayoutPg::SaveUserLayout(layoutName, &scratch.GetLayout(), this);
    // The two calls take opposite values, so a later save replaces the message of the one before.
    ShowItem(IDC_SAVE_SUCCESSFUL, saved);
    ShowItem(IDC_SAVE_FAILED, !saved);
}
