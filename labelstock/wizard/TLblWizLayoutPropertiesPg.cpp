/*
 * Edits the distance from one label to the next, typed by hand or worked out by
 * CLayoutPg::AutoSeparate. Automatic spacing needs the values of the other pages too, so it
 * applies the whole wizard to a scratch label and takes the pitches from there. As on the label
 * page, lengths are kept in pageUnits and converted when the wizard's unit differs.
 */
#include "labelstock/wizard/TLblWizLayoutPropertiesPg.h"

#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "labelstock/wizard/WizardUnits.h"
#include "qvd32/label/CQVDLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

TLblWizLayoutPropertiesPg::TLblWizLayoutPropertiesPg(TLabelWizard* wizard)
    : TWizardPageBase(kTemplateId), wizard_(wizard) {
    SetCaption(tr("Layout Properties"));
}

void TLblWizLayoutPropertiesPg::CreateControls() {
    auto* grid = new QGridLayout(this);
    auto* note = new QLabel(tr("Horizontal and Vertical Pitch are the distances from the edge of one label to the "
                               "same edge on the next label."),
                            this);
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Horizontal Pitch:"), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_HORZ_PITCH), 1, 1);
    grid->addWidget(AddControl<QLabel>(1383), 1, 2);
    grid->addWidget(new QLabel(tr("Vertical Pitch:"), this), 2, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_VERT_PITCH), 2, 1);
    grid->addWidget(AddControl<QLabel>(1384), 2, 2);
    grid->addWidget(AddControl<QCheckBox>(IDC_AUTO_SPACING, tr("Automatic Spacing")), 3, 0, 1, 3);
    auto* autoNote = AddControl<QLabel>(IDC_AUTO_NOTE,
                                        tr("Check Automatic Spacing to evenly distribute the labels across the page."));
    autoNote->setWordWrap(true);
    grid->addWidget(autoNote, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    // Each edit makes the wizard apply its pages, which comes back to StoreLayoutProperties for
    // the new text.
    for (const int id : {int(IDC_HORZ_PITCH), int(IDC_VERT_PITCH)})
        OnNotify(id, fw::Notify::Change, [this] { wizard_->UpdatePreview(); });
    OnClicked(IDC_AUTO_SPACING, [this] { OnAutomaticSpacing(); });
}

// The repeat size is the pitch itself, edge to edge: labels 1440 twips wide with a gap of 720 have
// a repeat width of 2160, which loads as 1.5 in inches.
void TLblWizLayoutPropertiesPg::LoadLayoutProperties(const CLabelLayout& layout, int units) {
    pageUnits = units;
    horzPitch = TwipsToUnits(layout.GetRepeatSize().width(), labelwizard::UnitOf(units));
    vertPitch = TwipsToUnits(layout.GetRepeatSize().height(), labelwizard::UnitOf(units));
}

void TLblWizLayoutPropertiesPg::DoDataExchange(fw::DataExchange& dx) {
    // Filling the first box fires a change notice while the second still shows its old text; the
    // flag makes the store use the fields, so that old text cannot replace vertPitch.
    const QScopedValueRollback<bool> exchanging(exchanging_, true);
    const float max = labelwizard::CeilingOfInches(10000, pageUnits);
    fw::DDX_Text(dx, IDC_HORZ_PITCH, horzPitch);
    fw::DDV_MinMaxFloat(dx, horzPitch, 0.1f, max);
    fw::DDX_Text(dx, IDC_VERT_PITCH, vertPitch);
    // Checked in every unit: a pitch of nothing would stack every row on the first.
    fw::DDV_MinMaxFloat(dx, vertPitch, 0.1f, max);
}

// Asks the question by trying it: the wizard's current values go into a scratch label,
// AutoSeparate spaces that, and only its yes or no is kept. The page's controls and the real label
// are not given the result.
bool TLblWizLayoutPropertiesPg::CanAutoSpace() {
    CQVDLabel scratch;
    wizard_->Apply(scratch);
    return CLayoutPg::AutoSeparate(&scratch.GetLayout());
}

bool TLblWizLayoutPropertiesPg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_NEXT);
    SetUnitsCaptions();
    // The boxes must show the converted fields before CanAutoSpace, because its Apply reads the
    // boxes back into the fields.
    UpdateData(false);
    const bool fits = CanAutoSpace();
    EnableItem(IDC_AUTO_SPACING, fits);
    EnableItem(IDC_AUTO_NOTE, fits);
    // Page or label size may have changed since the last visit, so a ticked box gets fresh
    // pitches. With the box clear this only enables the two pitch boxes.
    if (fits) OnAutomaticSpacing();
    return TWizardPageBase::OnSetActive();
}

void TLblWizLayoutPropertiesPg::OnAutomaticSpacing() {
    const bool automatic = IsDlgButtonChecked(IDC_AUTO_SPACING) != 0;
    if (automatic) {
        CQVDLabel scratch;
        // Also brings this page to the wizard's unit through StoreLayoutProperties, so pageUnits
        // below is the current one.
        wizard_->Apply(scratch);
        // When the labels cannot be spaced, the pitches stay as they were.
        if (CLayoutPg::AutoSeparate(&scratch.GetLayout())) {
            horzPitch = TwipsToUnits(scratch.GetLayout().GetRepeatSize().width(), labelwizard::UnitOf(pageUnits));
            vertPitch = TwipsToUnits(scratch.GetLayout().GetRepeatSize().height(), labelwizard::UnitOf(pageUnits));
            // Shows the new pitches before the preview is asked for, since the preview's store
            // reads these boxes; the old text would otherwise undo the result.
            UpdateData(false);
            wizard_->UpdatePreview();
        }
    }
    // Calculated pitches are not for typing, so the boxes are open only while the tick is off.
    EnableItem(IDC_HORZ_PITCH, !automatic);
    EnableItem(IDC_VERT_PITCH, !automatic);
}

// Both pitches are converted from the old pageUnits before it is replaced; a second call with the
// same unit changes nothing.
void TLblWizLayoutPropertiesPg::ConvertToWizardUnits(int units) {
    if (units == pageUnits) return;
    horzPitch = ConvertUnits(horzPitch, labelwizard::UnitOf(pageUnits), labelwizard::UnitOf(units));
    vertPitch = ConvertUnits(vertPitch, labelwizard::UnitOf(pageUnits), labelwizard::UnitOf(units));
    pageUnits = units;
}

// Besides the two captions this converts the fields, so callers showing the fields need to run it
// first.
void TLblWizLayoutPropertiesPg::SetUnitsCaptions() {
    if (!wizard_) return;
    ConvertToWizardUnits(wizard_->GetUnits());
    QString abbreviation;
    GetUnitsAbbreviation(labelwizard::UnitOf(pageUnits), abbreviation);
    SetDlgItemText(1383, abbreviation);
    SetDlgItemText(1384, abbreviation);
}

void TLblWizLayoutPropertiesPg::StoreLayoutProperties(CLabelLayout& layout, int units) {
    ConvertToWizardUnits(units);
    if (IsCreated() && !exchanging_) {
        bool ok = false;
        // A box that does not parse as a number keeps the last good pitch, and no range check is
        // made here.
        if (const float value = GetDlgItemText(IDC_HORZ_PITCH).trimmed().toFloat(&ok); ok) horzPitch = value;
        if (const float value = GetDlgItemText(IDC_VERT_PITCH).trimmed().toFloat(&ok); ok) vertPitch = value;
    }
    // Horizontal pitch goes first. In inches, 1.5 across and 1 down are stored as 2160 and 1440
    // twips.
    layout.SetRepeatSize(UnitsToTwips(horzPitch, labelwizard::UnitOf(units)),
                         UnitsToTwips(vertPitch, labelwizard::UnitOf(units)));
}
