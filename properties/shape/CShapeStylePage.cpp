/*
 * Edits the look that all kinds of shape share and lets the user change the kind itself. Rotation,
 * pattern, colours and outline follow the usual path: merged from the shapes, exchanged with the
 * controls, and written back by ApplyToObject where the field holds a common value. The shape kind
 * takes another path: ApplyToObject does not write it, and OnShapeTypeChanged replaces the shapes
 * as soon as the combo changes. Colours use CColorCombo::kNoColor as their mixed marker, so that
 * value can't be applied as a real colour.
 */
#include "properties/shape/CShapeStylePage.h"

#include "app/controls/CColorCombo.h"
#include "app/controls/CFillPatternCombo.h"
#include "app/helpers/ColorPicking.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CShape.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kStrShapeRectangle = 32783;
constexpr unsigned kStrShapeRoundedRectangle = 32784;
constexpr unsigned kStrShapeEllipse = 32794;
constexpr unsigned kStrShapeLine = 32795;

// Passes kNoColor as the marker for shapes that disagree, the same value ApplyToObject tests
// before it sets a colour.
void MergeStyleColor(const CPropInterface& page, fw::ColorRef& field, fw::ColorRef value) {
    fw::mixed::Merge<fw::ColorRef>(page.IsLoaded(), field, value, CColorCombo::kNoColor);
}

} // namespace

CShapeStylePage::CShapeStylePage() : CPropInterface(IDD), rotation(fw::mixed::kFloat), outlineWidth(fw::mixed::kFloat) {
    pageId_ = kPageStyle;
    setWindowTitle(tr("Style"));
}

void CShapeStylePage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Shape Type:"), this), 0, 0);
    top->addWidget(AddControl<QComboBox>(IDC_SHAPE_TYPE), 0, 1);
    top->addWidget(new QLabel(tr("Rotation:"), this), 1, 0);
    top->addWidget(AddControl<QLineEdit>(IDC_ROTATION), 1, 1);
    top->addWidget(new QLabel(tr("degrees"), this), 1, 2);
    layout->addLayout(top);

    auto* fill = new QGroupBox(tr("Fill"), this);
    auto* fillGrid = new QGridLayout(fill);
    fillGrid->addWidget(new QLabel(tr("Pattern:"), fill), 0, 0);
    fillGrid->addWidget(AddControl<CFillPatternCombo>(IDC_FILL_PATTERN), 0, 1);
    fillGrid->addWidget(new QLabel(tr("Foreground:"), fill), 1, 0);
    fillGrid->addWidget(AddControl<CColorCombo>(IDC_FOREGROUND, 0), 1, 1);
    fillGrid->addWidget(AddControl<QPushButton>(IDC_FOREGROUND_MORE, tr("&Colors ...")), 1, 2);
    fillGrid->addWidget(new QLabel(tr("Background:"), fill), 2, 0);
    fillGrid->addWidget(AddControl<CColorCombo>(IDC_BACKGROUND, 1), 2, 1);
    fillGrid->addWidget(AddControl<QPushButton>(IDC_BACKGROUND_MORE, tr("C&olors ...")), 2, 2);
    layout->addWidget(fill);

    auto* outline = new QGroupBox(tr("Outline"), this);
    auto* outlineGrid = new QGridLayout(outline);
    outlineGrid->addWidget(new QLabel(tr("Color:"), outline), 0, 0);
    outlineGrid->addWidget(AddControl<CColorCombo>(IDC_OUTLINE_COLOR, 0), 0, 1);
    outlineGrid->addWidget(AddControl<QPushButton>(IDC_OUTLINE_MORE, tr("Co&lors ...")), 0, 2);
    outlineGrid->addWidget(new QLabel(tr("Width:"), outline), 1, 0);
    outlineGrid->addWidget(AddControl<QLineEdit>(IDC_OUTLINE_WIDTH), 1, 1);
    outlineGrid->addWidget(new QLabel(tr("points"), outline), 1, 2);
    layout->addWidget(outline);
    layout->addStretch(1);

    OnNotify(IDC_SHAPE_TYPE, fw::Notify::SelChange, [this] { OnShapeTypeChanged(); });
    OnClicked(IDC_FOREGROUND_MORE, [this] { PickDialogColor(foreground, *this); });
    OnClicked(IDC_BACKGROUND_MORE, [this] { PickDialogColor(background, *this); });
    OnClicked(IDC_OUTLINE_MORE, [this] { PickDialogColor(outlineColor, *this); });
}

bool CShapeStylePage::OnInitDialog() {
    if (auto* combo = Item<QComboBox>(IDC_SHAPE_TYPE)) {
        combo->clear();
        // Each entry carries its kind as item data, so the exchange goes by kind and the order of
        // the rows is free to change.
        combo->addItem(fw::Str(kStrShapeRectangle), int(kShapeRectangle));
        combo->addItem(fw::Str(kStrShapeRoundedRectangle), int(kShapeRoundedRectangle));
        combo->addItem(fw::Str(kStrShapeEllipse), int(kShapeEllipse));
        combo->addItem(fw::Str(kStrShapeLine), int(kShapeLine));
        // Qt selects the first entry by itself when an empty combo is filled. Clearing that keeps
        // "rectangle" from showing as chosen when the shapes are of different kinds.
        combo->setCurrentIndex(-1);
    }
    // This has to follow the filling of the combo, since before it there is no entry to select for
    // shapeKind.
    UpdateData(false);
    // The type is locked on a read-only sheet because changing it replaces the shapes at once,
    // without waiting for OK.
    if (IsReadOnly()) EnableItem(IDC_SHAPE_TYPE, false);
    return true;
}

void CShapeStylePage::DoDataExchange(fw::DataExchange& dx) {
    // The kind is exchanged before the other fields, so OnShapeTypeChanged has it even if the
    // width check further down refuses its box.
    DDX_ItemDataCombo(dx, IDC_SHAPE_TYPE, shapeKind);
    DDX_ColorCombo(dx, IDC_FOREGROUND, foreground);
    DDX_ColorCombo(dx, IDC_BACKGROUND, background);
    DDX_FillPatternCombo(dx, IDC_FILL_PATTERN, fillPattern);
    DDX_ColorCombo(dx, IDC_OUTLINE_COLOR, outlineColor);
    DDX_MixedFloat(dx, IDC_ROTATION, rotation);
    // Every width the user enters is checked, also over shapes that disagreed on theirs: the engine is never
    // given a width outside the range.
    DDX_MixedFloat(dx, IDC_OUTLINE_WIDTH, outlineWidth);
    // The check runs on saving only, so a shape whose stored width lies outside 0.25 to 100 points
    // can still be shown.
    if (dx.m_bSaveAndValidate) DDV_MixedMinMaxFloat(dx, outlineWidth, kMinOutlineWidth, kMaxOutlineWidth);
}

void CShapeStylePage::LoadFromObject(CLabelObj* object, bool) {
    auto* shape = dynamic_cast<CShape*>(object);
    if (!shape) return;
    MergeFloatValue(*this, rotation, shape->GetRotation());
    MergeByteValue(*this, fillPattern, shape->fillPattern);
    MergeStyleColor(*this, foreground, shape->color);
    MergeStyleColor(*this, background, shape->bkColor);
    MergeIntValue(*this, shapeKind, GetShapeKind(shape));
    // The outline is always in points, whatever the document's units: a pen of 15 twips shows as
    // 0.75.
    MergeFloatValue(*this, outlineWidth, float(TwipsToUnits(shape->penWidth, kUnitPoints)));
    MergeStyleColor(*this, outlineColor, shape->penColor);
}

// Works through the shape's setters, passing toDefaults on to each. A field that still holds its
// marker is skipped, so shapes that differ in, say, colour keep their own colours while a new
// rotation reaches all of them.
void CShapeStylePage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* shape = dynamic_cast<CShape*>(object);
    if (!shape) return;
    if (rotation != fw::mixed::kFloat) shape->SetRotation(rotation, toDefaults);
    if (fillPattern != fw::mixed::kByte) shape->SetFillPattern(fillPattern, toDefaults);
    if (foreground != CColorCombo::kNoColor) shape->SetColor(foreground, toDefaults);
    if (background != CColorCombo::kNoColor) shape->SetBkColor(background, toDefaults);
    // The width is capped once more here, so a field that did not come through the check still
    // gives at most 100 points, or 2000 twips.
    if (outlineWidth != fw::mixed::kFloat)
        shape->SetPenWidth(UnitsToTwips(std::min(outlineWidth, kMaxOutlineWidth), kUnitPoints), toDefaults);
    if (outlineColor != CColorCombo::kNoColor) shape->SetPenColor(outlineColor, toDefaults);
}

void CShapeStylePage::OnShapeTypeChanged() {
    // Reads every control and not just the combo, so that edits made before the type change are in
    // the fields when the shapes are replaced.
    UpdateData(true);
    // The -1 of an empty selection falls outside the range and replaces nothing. The test relies
    // on the ellipse and rectangle kinds lying between the line and the rounded rectangle.
    if (shapeKind >= kShapeLine && shapeKind <= kShapeRoundedRectangle) ReplaceShapes(shapeKind);
}
