/*
 * Edits the measuring unit, the ruler that guides come from and the guide snap distance. The
 * record's yes/no flag for the horizontal ruler becomes a radio index on the page, and the snap
 * distance is converted from twips to inches and back. DoDataExchange moves these members to and
 * from the controls.
 */
#include "app/preferences/CRulersGuidesPage.h"

#include "app/controls/FixedCombos.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
constexpr unsigned kIdsRulersGuidesCaption = 91803;
constexpr unsigned kIdsUnitsOfMeasure = 91850;
// The text for the vertical ruler is the next id, 91852.
constexpr unsigned kIdsFromHorizontal = 91851;
constexpr unsigned kIdsSnapWithin = 91853;
constexpr unsigned kIdsRulersInches = 91854;
} // namespace

CRulersGuidesPage::CRulersGuidesPage(QWidget* parent) : CPrefPage(IDD, kIdsRulersGuidesCaption, parent) {}

void CRulersGuidesPage::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(fw::Str(kIdsUnitsOfMeasure), this), 0, 0);
    grid->addWidget(AddControl<CUnitsCombo>(IDC_UNITS), 0, 1, 1, 2);
    grid->addWidget(AddControl<QRadioButton>(IDC_FROM_HORIZONTAL, fw::Str(kIdsFromHorizontal)), 1, 0, 1, 3);
    grid->addWidget(AddControl<QRadioButton>(IDC_FROM_VERTICAL, fw::Str(kIdsFromHorizontal + 1)), 2, 0, 1, 3);
    // The order in the group gives the index that DDX_Radio exchanges: 0 for the horizontal ruler,
    // 1 for the vertical one.
    RegisterRadioGroup(IDC_FROM_HORIZONTAL, {IDC_FROM_HORIZONTAL, IDC_FROM_VERTICAL});
    grid->addWidget(new QLabel(fw::Str(kIdsSnapWithin), this), 3, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_SNAP_DISTANCE), 3, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsRulersInches), this), 3, 2);
    grid->setRowStretch(4, 1);
}

void CRulersGuidesPage::DoDataExchange(fw::DataExchange& dx) {
    auto* combo = Item<CUnitsCombo>(IDC_UNITS);
    if (dx.m_bSaveAndValidate) {
        // A stored code the combo does not list (0 from an old file) stays as it was rather than become -1.
        if (combo->GetUnits() > 0) units = combo->GetUnits();
    } else {
        combo->SetUnits(units);
    }
    fw::DDX_Radio(dx, IDC_FROM_HORIZONTAL, guideRuler);
    fw::DDX_Text(dx, IDC_SNAP_DISTANCE, snapDistance);
}

void CRulersGuidesPage::LoadPreferences(const TPreferences& preferences) {
    units = int(preferences.units);
    // The flag and the index run opposite ways: a nonzero flag gives index 0, and a zero flag
    // gives 1.
    guideRuler = preferences.guidesFromHorizontalRuler ? 0 : 1;
    // The chosen unit plays no part here: 180 twips are 0.125 inches even when units says
    // otherwise.
    snapDistance = TwipsToUnits(preferences.guideSnapDistance, kUnitInches);
}

void CRulersGuidesPage::SavePreferences(TPreferences& preferences) {
    preferences.units = UnitKind(units);
    // Any index other than 0, including the initial -1, is stored as the vertical ruler.
    preferences.guidesFromHorizontalRuler = guideRuler == 0 ? 1 : 0;
    preferences.guideSnapDistance = UnitsToTwips(snapDistance, kUnitInches);
}
