/*
 * Edits the page mode, page size and margins, and is where the user changes the unit of the whole
 * wizard. It has no unit of its own: its lengths are in the wizard's unit, and OnUnitsChange
 * converts them together with that unit. Leaving by Next hands the page size to the label page as
 * the first label size. StorePageLayout writes the fields to a label in twips for previews and for
 * the final result.
 */
#include "labelstock/wizard/TLblWizPageLayoutPg.h"

#include "app/controls/FixedCombos.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "labelstock/wizard/TLblWizLabelLayoutPg.h"
#include "labelstock/wizard/WizardUnits.h"
#include "qvd32/label/CQVDLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

TLblWizPageLayoutPg::TLblWizPageLayoutPg(TLabelWizard* wizard) : TWizardPageBase(kTemplateId), wizard_(wizard) {
    SetCaption(tr("Page Properties"));
}

void TLblWizPageLayoutPg::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(AddControl<QRadioButton>(IDC_SINGLE_PAGE, tr("Single Page")), 0, 0, 1, 2);
    grid->addWidget(AddControl<QRadioButton>(IDC_MULTI_PAGE, tr("Multi Page")), 1, 0, 1, 2);
    // The order makes the group's index equal designMode: 0 for a single page, 1 for multi page.
    RegisterRadioGroup(IDC_SINGLE_PAGE, {IDC_SINGLE_PAGE, IDC_MULTI_PAGE});
    auto* note = new QLabel(tr("Multi-Page feature used for label formats containing more than one page such as "
                               "Inserts, Instructions for Use, Technical Data Sheets, and Manuals."),
                            this);
    note->setWordWrap(true);
    grid->addWidget(note, 2, 0, 1, 3);
    // Builds one line of the grid: a caption, an edit box with the id, and a label with unitId
    // that SetUnitsCaptions fills with the unit's abbreviation.
    const auto row = [&](int r, const QString& text, int id, int unitId) {
        grid->addWidget(new QLabel(text, this), r, 0);
        grid->addWidget(AddControl<QLineEdit>(id), r, 1);
        grid->addWidget(AddControl<QLabel>(unitId), r, 2);
    };
    row(3, tr("Width:"), IDC_PAGE_WIDTH, 1367);
    row(4, tr("Height:"), IDC_PAGE_HEIGHT, 1368);
    row(5, tr("Top:"), IDC_TOP, 1369);
    row(6, tr("Side:"), IDC_SIDE, 1371);
    grid->addWidget(new QLabel(tr("Units of Measure:"), this), 7, 0);
    grid->addWidget(units_ = AddControl<CUnitsCombo>(IDC_UNITS), 7, 1);
    grid->setRowStretch(8, 1);
    for (const int id : {int(IDC_PAGE_WIDTH), int(IDC_PAGE_HEIGHT), int(IDC_SIDE), int(IDC_TOP)})
        OnNotify(id, fw::Notify::Change, [this] { wizard_->UpdatePreview(); });
    OnClicked(IDC_SINGLE_PAGE, [this] { wizard_->UpdatePreview(); });
    OnClicked(IDC_MULTI_PAGE, [this] { wizard_->UpdatePreview(); });
    OnNotify(IDC_UNITS, fw::Notify::SelChange, [this] { OnUnitsChange(); });
}

void TLblWizPageLayoutPg::LoadPageLayout(const CQVDLabel& label, int units) {
    const CLabelLayout& layout = label.GetLayout();
    // The mode is not read from the layout but follows from the number of pages: 1 page gives 0, 2
    // or more give 1.
    designMode = label.GetNumPages() > 1 ? 1 : 0;
    pageWidth = TwipsToUnits(layout.GetPageSize().width(), labelwizard::UnitOf(units));
    pageHeight = TwipsToUnits(layout.GetPageSize().height(), labelwizard::UnitOf(units));
    // In the margins pair the height is the top margin and the width is the side margin.
    topMargin = TwipsToUnits(layout.GetMargins().height(), labelwizard::UnitOf(units));
    sideMargin = TwipsToUnits(layout.GetMargins().width(), labelwizard::UnitOf(units));
}

void TLblWizPageLayoutPg::DoDataExchange(fw::DataExchange& dx) {
    // Each box filled here fires a change notice; with the flag set, the store behind the preview
    // does not read boxes that still hold old text.
    const QScopedValueRollback<bool> exchanging(exchanging_, true);
    // Up to 1000 inches in the wizard's unit. Margins may be 0, but a page side must be at least 1
    // of whatever unit is current.
    const float max = labelwizard::CeilingOfInches(1000, wizard_->GetUnits());
    fw::DDX_Text(dx, IDC_TOP, topMargin);
    fw::DDV_MinMaxFloat(dx, topMargin, 0, max);
    fw::DDX_Radio(dx, IDC_SINGLE_PAGE, designMode);
    fw::DDX_Text(dx, IDC_PAGE_WIDTH, pageWidth);
    fw::DDV_MinMaxFloat(dx, pageWidth, 1.0f, max);
    fw::DDX_Text(dx, IDC_PAGE_HEIGHT, pageHeight);
    fw::DDV_MinMaxFloat(dx, pageHeight, 1.0f, max);
    fw::DDX_Text(dx, IDC_SIDE, sideMargin);
    fw::DDV_MinMaxFloat(dx, sideMargin, 0, max);
}

bool TLblWizPageLayoutPg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_NEXT);
    // The combo is set from the wizard, which holds the unit.
    units_->SetUnits(wizard_->GetUnits());
    return TWizardPageBase::OnSetActive();
}

void TLblWizPageLayoutPg::OnUnitsChange() {
    const int newUnits = units_->GetUnits();
    const int oldUnits = wizard_->GetUnits();
    // Nothing to convert when the unit is the same, and a value below 1 is not a unit. The old
    // unit is read above because SetUnits on the wizard overwrites it.
    if (newUnits == oldUnits || newUnits < 1) return;
    // Comes before UpdateData, whose exchange takes its limits from the wizard's unit. The other
    // pages convert their own lengths when they are next stored or shown.
    wizard_->SetUnits(newUnits);
    for (float* length : {&pageWidth, &pageHeight, &topMargin, &sideMargin})
        *length = ConvertUnits(*length, labelwizard::UnitOf(oldUnits), labelwizard::UnitOf(newUnits));
    SetUnits(newUnits);
    UpdateData(false);
}

void TLblWizPageLayoutPg::SetUnitsCaptions() {
    QString abbreviation;
    GetUnitsAbbreviation(labelwizard::UnitOf(wizard_->GetUnits()), abbreviation);
    for (const int id : {1367, 1368, 1369, 1371})
        SetDlgItemText(id, abbreviation);
}

// Runs on each Next, so coming back to this page and going on again sets the label size to the
// page size once more.
int TLblWizPageLayoutPg::OnWizardNext() {
    // A new label starts as one label filling the page.
    wizard_->LabelLayoutPage().labelWidth = pageWidth;
    wizard_->LabelLayoutPage().labelHeight = pageHeight;
    // Goes with the two sizes, which are already in the wizard's unit; with an older unit left
    // here the label page would convert them a second time.
    wizard_->LabelLayoutPage().pageUnits = wizard_->GetUnits();
    return 0;
}

// Does no conversion of its fields, unlike the two pages after it, so units must be the unit they
// are already in, the wizard's.
void TLblWizPageLayoutPg::StorePageLayout(CQVDLabel& label, int units) {
    if (IsCreated() && !exchanging_) {
        designMode = IsDlgButtonChecked(IDC_SINGLE_PAGE) ? 0 : 1;
        // Reads one box into its field; text that is no number leaves the field at its last good
        // value.
        const auto parse = [this](int id, float& field) {
            bool ok = false;
            const float value = GetDlgItemText(id).trimmed().toFloat(&ok);
            if (ok) field = value;
        };
        parse(IDC_PAGE_WIDTH, pageWidth);
        parse(IDC_PAGE_HEIGHT, pageHeight);
        parse(IDC_TOP, topMargin);
        parse(IDC_SIDE, sideMargin);
    }
    CLayoutPg::SetPageMode(label, designMode == 1, nullptr);
    label.GetLayout().SetPageSize(
        {UnitsToTwips(pageWidth, labelwizard::UnitOf(units)), UnitsToTwips(pageHeight, labelwizard::UnitOf(units))});
    // Side comes before top, as in the pair read by LoadPageLayout: a side of 0.25 inch and a top
    // of 0.5 are passed as 360 and 720.
    label.GetLayout().SetMargins(UnitsToTwips(sideMargin, labelwizard::UnitOf(units)),
                                 UnitsToTwips(topMargin, labelwizard::UnitOf(units)));
}
