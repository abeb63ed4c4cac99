/*
 * Edits the length, style, dash and space of one or several lines. LoadFromObject merges each line
 * into the fields, DoDataExchange carries the fields to and from the controls, and ApplyToObject
 * writes back those that do not hold a mixed marker. The length is shown in the document's units,
 * dash and space in points, while the lines themselves store twips. A change of style, dash or
 * space also goes through RefreshPreview, which reads the controls into the same fields and then
 * has the sheet write its values into the preview's own line.
 */
#include "properties/shape/CLineOptionsPage.h"

#include "app/AppAccessors.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/value_combo.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "properties/shape/CLinePreview.h"
#include "qvd32/objects/CLine.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr unsigned kStrLineSolid = 57403;
constexpr unsigned kStrLineDashed = 57405;
constexpr int kLineUnitsCaption = 1235;

// Solid (0) or dashed (1); keeps its byte, 0xFF while the lines disagree.
class CLineStyleCombo : public fw::ValueCombo<uint8_t> {
public:
    CLineStyleCombo() : fw::ValueCombo<uint8_t>({{fw::Str(kStrLineSolid), 0}, {fw::Str(kStrLineDashed), 1}}) {}
};

void DDX_LineStyleCombo(fw::DataExchange& dx, int id, uint8_t& style) {
    auto* combo = dynamic_cast<CLineStyleCombo*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (dx.m_bSaveAndValidate) {
        // No selection is how the combo shows lines that disagree, so it reads back as 0xFF and
        // not as one of the two styles.
        style = combo->currentIndex() < 0 ? uint8_t(0xFF) : combo->Value();
    } else {
        combo->SetValue(style);
        // 0xFF matches neither entry, so the selection is cleared explicitly; otherwise the combo
        // could show a style that the lines do not share.
        if (style == 0xFF) combo->setCurrentIndex(-1);
    }
}

} // namespace

CLineOptionsPage::CLineOptionsPage()
    : CPropInterface(IDD), length(fw::mixed::kFloat), dash(fw::mixed::kFloat), space(fw::mixed::kFloat) {
    pageId_ = kPageShapeOptions;
    setWindowTitle(tr("Line Options"));
}

// Only the length depends on these units. Without a current document the page works in inches.
int CLineOptionsPage::DocumentUnits() {
    const CQuorviID32Doc* document = GetCurrentDocument();
    return document ? document->GetUnits() : int(kUnitInches);
}

CLinePreview* CLineOptionsPage::GetPreview() const {
    return Item<CLinePreview>(IDC_PREVIEW);
}

void CLineOptionsPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Line Length:"), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_LENGTH), 0, 1);
    grid->addWidget(AddControl<QLabel>(kLineUnitsCaption), 0, 2);
    grid->addWidget(new QLabel(tr("Style:"), this), 1, 0);
    grid->addWidget(AddControl<CLineStyleCombo>(IDC_STYLE), 1, 1);
    grid->addWidget(new QLabel(tr("Dash Length:"), this), 2, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_DASH), 2, 1);
    grid->addWidget(new QLabel(tr("points"), this), 2, 2);
    grid->addWidget(new QLabel(tr("Space Length:"), this), 3, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_SPACE), 3, 1);
    grid->addWidget(new QLabel(tr("points"), this), 3, 2);
    layout->addLayout(grid);
    layout->addWidget(AddControl<CLinePreview>(IDC_PREVIEW));
    layout->addStretch(1);
    // The length has no handler because the preview spans its window whatever the length is.
    OnNotify(IDC_STYLE, fw::Notify::SelChange, [this] { RefreshPreview(); });
    OnNotify(IDC_DASH, fw::Notify::Change, [this] { RefreshPreview(); });
    OnNotify(IDC_SPACE, fw::Notify::Change, [this] { RefreshPreview(); });
}

bool CLineOptionsPage::OnInitDialog() {
    UpdateData(false);
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    SetDlgItemText(kLineUnitsCaption, units);
    if (IsReadOnly()) EnableItem(IDC_LENGTH, false);
    ShowPreview();
    return true;
}

void CLineOptionsPage::DoDataExchange(fw::DataExchange& dx) {
    DDX_LineStyleCombo(dx, IDC_STYLE, style);
    DDX_MixedFloat(dx, IDC_LENGTH, length);
    DDV_MixedMinMaxFloat(dx, length, 0.0f, kMaxLength);
    DDX_MixedFloat(dx, IDC_DASH, dash);
    DDV_MixedMinMaxFloat(dx, dash, 0.0f, kMaxDashSpace);
    DDX_MixedFloat(dx, IDC_SPACE, space);
    DDV_MixedMinMaxFloat(dx, space, 0.0f, kMaxDashSpace);
}

void CLineOptionsPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    auto* line = dynamic_cast<CLine*>(object);
    if (!line) return;
    const UnitKind units = UnitKind(DocumentUnits());
    // Rounding comes before the merge, so the lines are compared by the figures the user sees.
    // With inches, 2000 twips / 1440 = 1.38889, which becomes 1.389.
    MergeFloatValue(*this, length, RoundToDecimals(TwipsToUnits(line->GetLength(toDefaults), units), 3));
    // Dash and space ignore the document's units: at 20 twips to the point, 50 twips show as 2.5.
    MergeFloatValue(*this, dash, RoundToDecimals(TwipsToUnits(line->dashLength, kUnitPoints), 3));
    MergeFloatValue(*this, space, RoundToDecimals(TwipsToUnits(line->spaceLength, kUnitPoints), 3));
    MergeByteValue(*this, style, line->style);
}

void CLineOptionsPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* line = dynamic_cast<CLine*>(object);
    if (!line) return;
    // The marker test keeps lines that disagreed on a value at their own values unless the user
    // entered a common one.
    if (length != fw::mixed::kFloat) line->SetLength(UnitsToTwips(length, UnitKind(DocumentUnits())), toDefaults);
    if (dash != fw::mixed::kFloat) line->dashLength = UnitsToTwips(dash, kUnitPoints);
    if (space != fw::mixed::kFloat) line->spaceLength = UnitsToTwips(space, kUnitPoints);
    if (style != fw::mixed::kByte) line->style = style;
}

// The fields of other pages may have changed while this one was hidden, so the preview is filled
// again on every show.
void CLineOptionsPage::showEvent(QShowEvent* event) {
    CPropInterface::showEvent(event);
    ShowPreview();
}

void CLineOptionsPage::ShowPreview() {
    if (CLinePreview* preview = GetPreview()) {
        // The enabled state is set first because the next line and paintEvent both decide by it.
        // With two or more lines there is no single set of values to draw.
        preview->setEnabled(GetObjects().size() == 1);
        if (preview->isEnabled() && GetSheet()) GetSheet()->OnPreviewObject(&preview->GetLine(), nullptr);
        preview->update();
    }
}

void CLineOptionsPage::RefreshPreview() {
    CLinePreview* preview = GetPreview();
    if (!preview || !preview->isEnabled() || !IsCreated()) return;
    // Read back without messages: a half-typed or out-of-range value is not worth one while typing, so the
    // preview keeps the last good value until OK checks the boxes.
    const auto readQuietly = [this](int id, float& field, float maxValue) {
        bool ok = false;
        const float value = GetDlgItemText(id).trimmed().toFloat(&ok);
        // An empty box or "12x" makes toFloat fail, "nan" fails both comparisons and "inf" the
        // upper one. After "12" and then "12x" the field therefore stays at 12.
        if (ok && value >= 0.0f && value <= maxValue) field = value;
    };
    readQuietly(IDC_DASH, dash, kMaxDashSpace);
    readQuietly(IDC_SPACE, space, kMaxDashSpace);
    // With nothing selected the style keeps its last value.
    if (auto* combo = Item<CLineStyleCombo>(IDC_STYLE); combo && combo->currentIndex() >= 0) style = combo->Value();
    if (GetSheet()) GetSheet()->OnPreviewObject(&preview->GetLine(), nullptr);
    preview->update();
}
