/*
 * Adds the corner ellipse's width and height to the shared box page. The overrides for setup,
 * exchange, loading and applying each run the base version first and then do the same step for the
 * two corner fields. Corners are shown in the document's units and stored in twips, and a field
 * still at its mixed marker is not written back.
 */
#include "properties/shape/CRoundRectOptionsPage.h"

#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CRoundedRect.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kCornerWidthCaption = 1238;
constexpr int kCornerHeightCaption = 1239;
} // namespace

CRoundRectOptionsPage::CRoundRectOptionsPage()
    : CBoxOptionsPage(IDD, tr("Rounded Rectangle Options"), 1236, 1237, false), cornerWidth(fw::mixed::kFloat),
      cornerHeight(fw::mixed::kFloat) {}

// Rows 0 and 1 of the grid passed in are left to the base page; a new row here has to start at 4.
void CRoundRectOptionsPage::AddExtraControls(QGridLayout& grid) {
    grid.addWidget(new QLabel(tr("Corner Width:"), this), 2, 0);
    grid.addWidget(AddControl<QLineEdit>(IDC_CORNER_WIDTH), 2, 1);
    grid.addWidget(AddControl<QLabel>(kCornerWidthCaption), 2, 2);
    grid.addWidget(new QLabel(tr("Corner Height:"), this), 3, 0);
    grid.addWidget(AddControl<QLineEdit>(IDC_CORNER_HEIGHT), 3, 1);
    grid.addWidget(AddControl<QLabel>(kCornerHeightCaption), 3, 2);
}

bool CRoundRectOptionsPage::OnInitDialog() {
    CBoxOptionsPage::OnInitDialog();
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    SetDlgItemText(kCornerWidthCaption, units);
    SetDlgItemText(kCornerHeightCaption, units);
    return true;
}

void CRoundRectOptionsPage::DoDataExchange(fw::DataExchange& dx) {
    CBoxOptionsPage::DoDataExchange(dx);
    DDX_MixedFloat(dx, IDC_CORNER_WIDTH, cornerWidth);
    // The corners share the ceiling of the box itself, so both limits follow MaxExtent together.
    DDV_MixedMinMaxFloat(dx, cornerWidth, 0.0f, MaxExtent());
    DDX_MixedFloat(dx, IDC_CORNER_HEIGHT, cornerHeight);
    DDV_MixedMinMaxFloat(dx, cornerHeight, 0.0f, MaxExtent());
}

void CRoundRectOptionsPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    CBoxOptionsPage::LoadFromObject(object, toDefaults);
    auto* rounded = dynamic_cast<CRoundedRect*>(object);
    // An object of another class has already had the base page's handling above; only the corner
    // fields are skipped for it.
    if (!rounded) return;
    const UnitKind units = UnitKind(DocumentUnits());
    // With inches, a corner of 500 twips is 0.34722 and is merged and shown as 0.347.
    MergeFloatValue(*this, cornerWidth, RoundToDecimals(TwipsToUnits(rounded->cornerWidth, units), 3));
    MergeFloatValue(*this, cornerHeight, RoundToDecimals(TwipsToUnits(rounded->cornerHeight, units), 3));
}

void CRoundRectOptionsPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    CBoxOptionsPage::ApplyToObject(object, toDefaults);
    auto* rounded = dynamic_cast<CRoundedRect*>(object);
    if (!rounded) return;
    const UnitKind units = UnitKind(DocumentUnits());
    if (cornerWidth != fw::mixed::kFloat) rounded->cornerWidth = UnitsToTwips(cornerWidth, units);
    if (cornerHeight != fw::mixed::kFloat) rounded->cornerHeight = UnitsToTwips(cornerHeight, units);
}
