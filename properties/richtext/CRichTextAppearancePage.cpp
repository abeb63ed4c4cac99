/*
 * Edits size, text fitting, font size limits, vertical alignment and rotation for one or more rich
 * text objects. LoadFromObject merges each object into the fields, DoDataExchange moves them to
 * and from the controls and checks them, and ApplyToObject writes back those that hold a definite
 * value. Lengths live in document units inside the page and in twips inside the objects. The radio
 * groups and the rotation combo work by index, so the order in which CreateControls adds their
 * entries fixes what the stored numbers mean.
 */
#include "properties/richtext/CRichTextAppearancePage.h"

#include "app/AppAccessors.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CRichText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kRichWidthCaption = 1230;
constexpr int kRichHeightCaption = 1231;
constexpr float kRichMinFontLow = 0.0f;
constexpr float kRichMinFontHigh = 1000.0f;
constexpr float kRichMaxFontLow = 2.0f;
constexpr float kRichMaxFontHigh = 12000.0f;
constexpr int kRichFallbackExtent = 1440000;

// The rotation combo: None, 90, 180 and 270 degrees. Another angle selects nothing and stays as it is.
void DDX_RightAngleCombo(fw::DataExchange& dx, int id, float& angle) {
    auto* combo = dynamic_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (dx.m_bSaveAndValidate) {
        // Index 3 gives 270. With nothing selected the index is -1 and the angle passed in is left
        // untouched.
        if (combo->currentIndex() >= 0) angle = float(combo->currentIndex() * 90);
        return;
    }
    // Keeps the combo from signalling a change while the page is merely filling it.
    const QSignalBlocker quiet(combo);
    int index = -1;
    // Only exact matches count: 45 leaves the index at -1, and so does 360, which is not folded to
    // 0.
    for (int i = 0; i < 4; ++i)
        if (angle == float(i * 90)) index = i;
    combo->setCurrentIndex(index);
}

// Folds any value other than 1 or 2 to 0, the first button of a group: 2 stays 2, while 7 and -1
// become 0.
int FitOrAlignIndex(int value) {
    return value == 1 || value == 2 ? value : 0;
}

} // namespace

// The floats start at the mixed marker, which ApplyToObject takes as leave alone.
CRichTextAppearancePage::CRichTextAppearancePage()
    : CPropInterface(IDD), width(fw::mixed::kFloat), height(fw::mixed::kFloat), minFontSize(fw::mixed::kFloat),
      maxFontSize(fw::mixed::kFloat), rotation(fw::mixed::kFloat) {
    pageId_ = kPageAppearance;
    setWindowTitle(tr("Appearance"));
}

int CRichTextAppearancePage::DocumentUnits() {
    const CQuorviID32Doc* document = GetCurrentDocument();
    // Inches serve as the unit when no document is current.
    return document ? document->GetUnits() : int(kUnitInches);
}

void CRichTextAppearancePage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* size = new QGroupBox(tr("Size"), this);
    auto* grid = new QGridLayout(size);
    grid->addWidget(new QLabel(tr("Width:"), size), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_WIDTH), 0, 1);
    // This text only holds the place; OnInitDialog replaces both captions with the abbreviation of
    // the document's unit.
    grid->addWidget(AddControl<QLabel>(kRichWidthCaption, tr("inches")), 0, 2);
    grid->addWidget(new QLabel(tr("Height:"), size), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_HEIGHT), 1, 1);
    grid->addWidget(AddControl<QLabel>(kRichHeightCaption, tr("inches")), 1, 2);
    layout->addWidget(size);

    auto* fitting = new QGroupBox(tr("Fit Text"), this);
    auto* fitGrid = new QGridLayout(fitting);
    fitGrid->addWidget(AddControl<QRadioButton>(IDC_FIT_NONE, tr("None")), 0, 0);
    fitGrid->addWidget(AddControl<QRadioButton>(IDC_FIT_LINE, tr("To Line")), 0, 1);
    fitGrid->addWidget(AddControl<QRadioButton>(IDC_FIT_BOX, tr("To Box")), 0, 2);
    RegisterRadioGroup(IDC_FIT_NONE, {IDC_FIT_NONE, IDC_FIT_LINE, IDC_FIT_BOX});
    fitGrid->addWidget(new QLabel(tr("Minimum Font Size:"), fitting), 1, 0);
    fitGrid->addWidget(AddControl<QLineEdit>(IDC_MIN_FONT), 1, 1);
    fitGrid->addWidget(new QLabel(tr("Maximum Font Size:"), fitting), 2, 0);
    fitGrid->addWidget(AddControl<QLineEdit>(IDC_MAX_FONT), 2, 1);
    layout->addWidget(fitting);

    auto* vertical = new QGroupBox(tr("Vertical Alignment"), this);
    auto* row = new QHBoxLayout(vertical);
    row->addWidget(AddControl<QRadioButton>(IDC_TOP, tr("Top")));
    row->addWidget(AddControl<QRadioButton>(IDC_CENTER, tr("Center")));
    row->addWidget(AddControl<QRadioButton>(IDC_BOTTOM, tr("Bottom")));
    // As above, Top, Center and Bottom become 0, 1 and 2 in vertAlign.
    RegisterRadioGroup(IDC_TOP, {IDC_TOP, IDC_CENTER, IDC_BOTTOM});
    layout->addWidget(vertical);

    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(new QLabel(tr("Rotation:"), this));
    auto* angles = AddControl<QComboBox>(IDC_ROTATION);
    angles->addItems({tr("None"), tr("90 Degrees"), tr("180 Degrees"), tr("270 Degrees")});
    // Qt selects the first entry when items are added to an empty combo. Clearing it keeps None
    // from looking like a choice before the real angle is loaded.
    angles->setCurrentIndex(-1);
    rotationRow->addWidget(angles);
    rotationRow->addStretch(1);
    layout->addLayout(rotationRow);
    layout->addStretch(1);
}

bool CRichTextAppearancePage::OnInitDialog() {
    UpdateData(false);
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    SetDlgItemText(kRichWidthCaption, units);
    SetDlgItemText(kRichHeightCaption, units);
    return true;
}

void CRichTextAppearancePage::DoDataExchange(fw::DataExchange& dx) {
    // Without a document (no page to measure) a box may reach 1000 inches.
    const int extent = GetMaxObjectExtent() > 0 ? GetMaxObjectExtent() : kRichFallbackExtent;
    // The limit is in twips and the fields in document units, so it is converted before the
    // checks: 1440000 twips are 1000 inches.
    const float maxExtent = TwipsToUnits(extent, UnitKind(DocumentUnits()));
    DDX_MixedFloat(dx, IDC_WIDTH, width);
    DDV_MixedMinMaxFloat(dx, width, 0.0f, maxExtent);
    DDX_MixedFloat(dx, IDC_HEIGHT, height);
    DDV_MixedMinMaxFloat(dx, height, 0.0f, maxExtent);
    DDX_MixedFloat(dx, IDC_MIN_FONT, minFontSize);
    DDV_MixedMinMaxFloat(dx, minFontSize, kRichMinFontLow, kRichMinFontHigh);
    DDX_MixedFloat(dx, IDC_MAX_FONT, maxFontSize);
    DDV_MixedMinMaxFloat(dx, maxFontSize, kRichMaxFontLow, kRichMaxFontHigh);
    // Compared only when both limits are known, as a mixed one has no single number to set against
    // the other. A minimum of 12 with a maximum of 10 is refused; equal values pass.
    if (minFontSize != fw::mixed::kFloat && maxFontSize != fw::mixed::kFloat && minFontSize > maxFontSize) {
        fw::AfxMessageBox(fw::Msg{kMsgMaxBelowMin, fw::Str(kMsgMaxBelowMin)}, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        dx.Fail();
    }
    // A radio group is exchanged as a whole under the id of its first button.
    fw::DDX_Radio(dx, IDC_FIT_NONE, fit);
    fw::DDX_Radio(dx, IDC_TOP, vertAlign);
    DDX_RightAngleCombo(dx, IDC_ROTATION, rotation);
}

void CRichTextAppearancePage::LoadFromObject(CLabelObj* object, bool) {
    auto* rich = dynamic_cast<CRichText*>(object);
    if (!rich) return;
    const UnitKind units = UnitKind(DocumentUnits());
    const QSize box = rich->GetSize();
    MergeFloatValue(*this, width, RoundToDecimals(TwipsToUnits(box.width(), units), 3));
    // The sign of the height is direction, not size, so it is dropped here and put back from each
    // object in ApplyToObject.
    MergeFloatValue(*this, height, RoundToDecimals(TwipsToUnits(std::abs(box.height()), units), 3));
    // Folded before merging, so objects with 0 and an unknown value count as agreeing on 0 instead
    // of showing as mixed.
    MergeIntValue(*this, vertAlign, FitOrAlignIndex(rich->GetVertAlign()));
    MergeIntValue(*this, fit, FitOrAlignIndex(rich->GetFitTo()));
    MergeFloatValue(*this, minFontSize, float(rich->GetMinFontSize()));
    MergeFloatValue(*this, maxFontSize, float(rich->GetMaxFontSize()));
    MergeFloatValue(*this, rotation, rich->GetRotation());
}

void CRichTextAppearancePage::ApplyToObject(CLabelObj* object, bool) {
    auto* rich = dynamic_cast<CRichText*>(object);
    if (!rich) return;
    const UnitKind units = UnitKind(DocumentUnits());
    const QSize own = rich->GetSize();
    // A mixed side falls back to the object's own twips, so it passes through without conversion
    // or rounding.
    const int cx = width == fw::mixed::kFloat ? own.width() : UnitsToTwips(width, units);
    int cy = own.height();
    // The object keeps the direction it had: an entry of 2 inches becomes -2880 for a box whose
    // height was negative and 2880 for one whose height was positive.
    if (height != fw::mixed::kFloat) cy = own.height() < 0 ? -UnitsToTwips(height, units) : UnitsToTwips(height, units);
    rich->SetSize(cx, cy, false);
    // The range test also drops the mixed state, as only the three button indexes may reach the
    // object.
    if (vertAlign >= 0 && vertAlign <= 2) rich->SetVertAlign(vertAlign, false);
    if (fit >= 0 && fit <= 2) rich->SetFitTo(fit, false);
    // The object stores whole sizes, so a typed 10.5 becomes 11. The exchange has already refused
    // negative numbers, which would turn into huge ones as quint32.
    if (minFontSize != fw::mixed::kFloat) rich->SetMinFontSize(quint32(std::lround(minFontSize)), false);
    if (maxFontSize != fw::mixed::kFloat) rich->SetMaxFontSize(quint32(std::lround(maxFontSize)), false);
    if (rotation != fw::mixed::kFloat) rich->SetRotation(rotation, false);
}
