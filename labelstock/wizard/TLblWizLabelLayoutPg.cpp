/*
 * Edits the label grid, shape, size and type, kept as fields with the lengths in pageUnits.
 * LoadLabelLayout fills the fields from a layout in twips and StoreLabelLayout goes the other way.
 * Storing also happens for each preview, so it first picks up what the controls show, unless an
 * exchange is running. The range checks are in DoDataExchange alone.
 */
#include "labelstock/wizard/TLblWizLabelLayoutPg.h"

#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "labelstock/sheet/CLabelTypeCombo.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "labelstock/wizard/WizardUnits.h"
#include "qvd32/label/CLabelLayout.h"
#include "wizards/base/TWizardBase.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

TLblWizLabelLayoutPg::TLblWizLabelLayoutPg(TLabelWizard* wizard) : TWizardPageBase(kTemplateId), wizard_(wizard) {
    SetCaption(tr("Label Layout"));
}

void TLblWizLabelLayoutPg::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Rows:"), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_ROWS), 0, 1);
    grid->addWidget(new QLabel(tr("Columns:"), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_COLUMNS), 1, 1);
    grid->addWidget(new QLabel(tr("1 row x 1 column is a single label"), this), 2, 0, 1, 3);
    grid->addWidget(AddControl<QRadioButton>(IDC_RECTANGLE, tr("Rectangle")), 3, 0);
    grid->addWidget(AddControl<QRadioButton>(IDC_ROUNDED, tr("Rounded Rectangle")), 3, 1);
    grid->addWidget(AddControl<QRadioButton>(IDC_ELLIPSE, tr("Ellipse")), 3, 2);
    // The order gives the group its index, 0 rectangle, 1 rounded, 2 ellipse, which is also the
    // shape number read from and written to the layout.
    RegisterRadioGroup(IDC_RECTANGLE, {IDC_RECTANGLE, IDC_ROUNDED, IDC_ELLIPSE});
    grid->addWidget(new QLabel(tr("Width:"), this), 4, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_WIDTH), 4, 1);
    grid->addWidget(AddControl<QLabel>(1367), 4, 2);
    grid->addWidget(new QLabel(tr("Height:"), this), 5, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_HEIGHT), 5, 1);
    grid->addWidget(AddControl<QLabel>(1368), 5, 2);
    grid->addWidget(new QLabel(tr("Label Type:"), this), 6, 0);
    grid->addWidget(type_ = AddControl<CLabelTypeCombo>(IDC_TYPE), 6, 1);
    grid->setRowStretch(7, 1);
    // A change leads through UpdatePreview and Apply back to StoreLabelLayout, which reads the new
    // text.
    for (const int id : {int(IDC_ROWS), int(IDC_COLUMNS), int(IDC_WIDTH), int(IDC_HEIGHT)})
        OnNotify(id, fw::Notify::Change, [this] { wizard_->UpdatePreview(); });
    for (const int id : {int(IDC_RECTANGLE), int(IDC_ROUNDED), int(IDC_ELLIPSE)})
        OnClicked(id, [this] { wizard_->UpdatePreview(); });
    // Keeps labelType up to date, as the data exchange never reads this combo. No selection (-1)
    // counts as type 0 and is shown as such.
    OnNotify(IDC_TYPE, fw::Notify::SelChange, [this] {
        labelType = type_->currentIndex() < 0 ? 0 : type_->currentIndex();
        type_->setCurrentIndex(labelType);
    });
}

void TLblWizLabelLayoutPg::LoadLabelLayout(const CLabelLayout& layout, int units) {
    // The size pair holds columns as its width and rows as its height: 2 across and 5 down gives
    // columns 2, rows 5.
    rows = layout.GetNumAcrossDown().height();
    columns = layout.GetNumAcrossDown().width();
    // A shape number outside 0 to 2 has no radio button, so shapeIndex keeps its former value.
    if (layout.GetLblShape() >= 0 && layout.GetLblShape() <= 2) shapeIndex = layout.GetLblShape();
    labelType = 0;
    // A twip is 1/1440 inch, so with inches as the unit 2880 twips load as 2.
    labelWidth = TwipsToUnits(layout.GetLabelSize().width(), labelwizard::UnitOf(units));
    labelHeight = TwipsToUnits(layout.GetLabelSize().height(), labelwizard::UnitOf(units));
    pageUnits = units;
}

void TLblWizLabelLayoutPg::DoDataExchange(fw::DataExchange& dx) {
    // Writing one control fires its change notice while the others still show old text. With
    // fields at 3 rows and 4 columns and controls at 1 and 1, writing the 3 would let the preview
    // read the old 1 back into columns.
    const QScopedValueRollback<bool> exchanging(exchanging_, true);
    if (dx.IsSaving()) TWizardBase::ValidateCountingNumber(dx, IDC_ROWS);
    fw::DDX_Text(dx, IDC_ROWS, rows);
    fw::DDV_MinMaxInt(dx, rows, 1, 100);
    if (dx.IsSaving()) TWizardBase::ValidateCountingNumber(dx, IDC_COLUMNS);
    fw::DDX_Text(dx, IDC_COLUMNS, columns);
    fw::DDV_MinMaxInt(dx, columns, 1, 100);
    fw::DDX_Radio(dx, IDC_RECTANGLE, shapeIndex);
    // The ceiling is stated in inches and fitted to the page's unit, while the lower limit is the
    // plain number 0.1 in whatever unit is current.
    const float max = labelwizard::CeilingOfInches(10000, pageUnits);
    fw::DDX_Text(dx, IDC_WIDTH, labelWidth);
    fw::DDV_MinMaxFloat(dx, labelWidth, 0.1f, max);
    fw::DDX_Text(dx, IDC_HEIGHT, labelHeight);
    fw::DDV_MinMaxFloat(dx, labelHeight, 0.1f, max);
    if (!dx.IsSaving()) type_->setCurrentIndex(labelType);
}

bool TLblWizLabelLayoutPg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_NEXT);
    // The order matters: this converts the fields to the wizard's unit, UpdateData then shows
    // them, and the preview reads the controls last. Showing the fields first would put old
    // numbers beside the new unit.
    SetUnitsCaptions();
    UpdateData(false);
    wizard_->UpdatePreview();
    return TWizardPageBase::OnSetActive();
}

void TLblWizLabelLayoutPg::ConvertToWizardUnits(int units) {
    // Equal units return at once, so repeated calls do not convert twice or add rounding.
    // pageUnits changes only after both lengths, because both conversions start from it.
    if (units == pageUnits) return;
    labelWidth = ConvertUnits(labelWidth, labelwizard::UnitOf(pageUnits), labelwizard::UnitOf(units));
    labelHeight = ConvertUnits(labelHeight, labelwizard::UnitOf(pageUnits), labelwizard::UnitOf(units));
    pageUnits = units;
}

void TLblWizLabelLayoutPg::SetUnitsCaptions() {
    if (!wizard_) return;
    ConvertToWizardUnits(wizard_->GetUnits());
    QString abbreviation;
    GetUnitsAbbreviation(labelwizard::UnitOf(pageUnits), abbreviation);
    SetDlgItemText(1367, abbreviation);
    SetDlgItemText(1368, abbreviation);
}

void TLblWizLabelLayoutPg::StoreLabelLayout(CLabelLayout& layout, int units) {
    ConvertToWizardUnits(units);
    // During an exchange, or before the controls exist, the fields are the valid source and are
    // stored as they are.
    if (IsCreated() && !exchanging_) {
        bool ok = false;
        // Text that does not parse, such as an empty box, leaves the field at its last good value.
        // The same holds for the other three numbers.
        if (const int value = GetDlgItemText(IDC_ROWS).trimmed().toInt(&ok); ok) rows = value;
        if (const int value = GetDlgItemText(IDC_COLUMNS).trimmed().toInt(&ok); ok) columns = value;
        // Relies on the three radio button ids being consecutive and in shape order.
        for (int index = 0; index < 3; ++index)
            if (IsDlgButtonChecked(IDC_RECTANGLE + index)) shapeIndex = index;
        if (const float value = GetDlgItemText(IDC_WIDTH).trimmed().toFloat(&ok); ok) labelWidth = value;
        if (const float value = GetDlgItemText(IDC_HEIGHT).trimmed().toFloat(&ok); ok) labelHeight = value;
    }
    // Columns go first, matching the width and height order used when loading.
    layout.SetNumAcrossDown(columns, rows);
    layout.SetLblShape(shapeIndex);
    layout.SetLabelSize(UnitsToTwips(labelWidth, labelwizard::UnitOf(units)),
                        UnitsToTwips(labelHeight, labelwizard::UnitOf(units)));
    layout.SetLabelType(labelType);
}
